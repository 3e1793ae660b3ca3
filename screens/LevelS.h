#pragma once
// The sniper level select; the router hands it the clicks of game state 9.
#include "engine/core/Component.h"

class LevelS : public engine::Component {
    ZK_COMPONENT(LevelS, engine::Component)
public:
    static engine::Handle<LevelS> levelScript;  // published when created

    static void bind(engine::ClassBinder<LevelS>& b) { b.method("LevelBtnResponse", &LevelS::LevelBtnResponse); }
    void onCreate() override { levelScript = this; }

    // The router's click handler; reads BtnClick::btnname.
    void LevelBtnResponse() {}
};

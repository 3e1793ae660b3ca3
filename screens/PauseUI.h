#pragma once
// The pause screen of a level; the router hands it the clicks of game state 12.
#include "engine/core/Component.h"

class PauseUI : public engine::Component {
    ZK_COMPONENT(PauseUI, engine::Component)
public:
    static engine::Handle<PauseUI> pauseUIScript;  // published when created

    static void bind(engine::ClassBinder<PauseUI>& b) { b.method("PauseBtnResponse", &PauseUI::PauseBtnResponse); }
    void onCreate() override { pauseUIScript = this; }

    // The router's click handler; reads BtnClick::btnname.
    void PauseBtnResponse() {}
};

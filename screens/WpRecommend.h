#pragma once
// The weapon recommendation panel; the router hands it the clicks of game state 43.
#include "engine/core/Component.h"

class WpRecommend : public engine::Component {
    ZK_COMPONENT(WpRecommend, engine::Component)
public:
    static engine::Handle<WpRecommend> wpRecommendScript;  // published when it starts
    // The owned main and sub gun before a trial, restored by the level end;
    // GUNS::NULL until a trial sets them.
    static int preMainGun;
    static int preSubGun;

    static void bind(engine::ClassBinder<WpRecommend>& b) { b.method("WpRecommendBtnResponse", &WpRecommend::WpRecommendBtnResponse); }
    void onStart() override { wpRecommendScript = this; }

    // The router's click handler; reads BtnClick::btnname.
    void WpRecommendBtnResponse() {}
    // A uniformly random gun 0 to 7 that is not owned, or -1 when all are
    // (the grenade slot is never offered).
    static int ShowRandowGun();
};

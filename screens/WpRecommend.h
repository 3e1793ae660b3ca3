#pragma once
// The weapon recommendation panel; the router hands it the clicks of game state 43.
#include "engine/core/Component.h"

class WpRecommend : public engine::Component {
    ZK_COMPONENT(WpRecommend, engine::Component)
public:
    static engine::Handle<WpRecommend> wpRecommendScript;  // published when it starts

    static void bind(engine::ClassBinder<WpRecommend>& b) { b.method("WpRecommendBtnResponse", &WpRecommend::WpRecommendBtnResponse); }
    void onStart() override { wpRecommendScript = this; }

    // The router's click handler; reads BtnClick::btnname.
    void WpRecommendBtnResponse() {}
};

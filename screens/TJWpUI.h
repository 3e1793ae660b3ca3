#pragma once
// The level's try-a-weapon panel that sells one gun for coins. Only its
// entry point stands so far.
#include "engine/core/Component.h"

class TJWpUI : public engine::Component {
    ZK_COMPONENT(TJWpUI, engine::Component)
public:
    static engine::Handle<TJWpUI> tJWpUIScript;  // published when created

    void onCreate() override { tJWpUIScript = this; }
    void ShowRecommandWp(int /*twp*/) {}
};

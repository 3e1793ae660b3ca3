#pragma once
// The customer-service panel of the mode screen set (game state 20).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class KeFu : public engine::Component {
    ZK_COMPONENT(KeFu, engine::Component)
public:
    static engine::Handle<KeFu> keFuScript;  // published when it starts

    void onStart() override { keFuScript = this; }
    void ShowKeFu() {}
};

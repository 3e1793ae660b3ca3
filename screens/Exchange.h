#pragma once
// The exchange-code panel of the mode screen set (game state 21).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class Exchange : public engine::Component {
    ZK_COMPONENT(Exchange, engine::Component)
public:
    static engine::Handle<Exchange> exchangeScript;  // published when it starts

    void onStart() override { exchangeScript = this; }
    void ShowExchange() {}
};

#pragma once
// The coin-pack panel of the mode screen set (game state 15).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class ShopCoinsUI : public engine::Component {
    ZK_COMPONENT(ShopCoinsUI, engine::Component)
public:
    static engine::Handle<ShopCoinsUI> shopCoinsUIScript;  // published when it starts

    void onStart() override { shopCoinsUIScript = this; }
    void ShowShopCoins() {}
};

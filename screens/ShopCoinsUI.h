#pragma once
// The coin-pack panel of the mode screen set (game state 15). The packs sell
// nothing here ("buy" does nothing); "Close" returns to the state it was
// opened from and then offers the new-player gift. Its handler is bound to
// its buttons behind the router.
#include "engine/core/Component.h"

class ShopCoinsUI : public engine::Component {
    ZK_COMPONENT(ShopCoinsUI, engine::Component)
public:
    static engine::Handle<ShopCoinsUI> shopCoinsUIScript;  // published when it starts

    engine::Handle<engine::Object> shopCoinsUI;  // the panel's root
    int preState = 0;

    static void bind(engine::ClassBinder<ShopCoinsUI>& b);
    void onStart() override;

    void ShowShopCoins();
    // Reads BtnClick::btnname.
    void ShopCoinsBtnResponse();
    // After a coin grant: the display in a level, the top bar in the menu. Nothing calls it yet.
    void ShopCoinsRet();
};

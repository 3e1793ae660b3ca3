/*
 * Opens and closes one dialog panel through screenui, which is handed preState in both directions,
 * and refreshes the coin display that suits the screen in use.
 */
#include "screens/ShopCoinsUI.h"

#include "engine/core/ProcessState.h"
#include "game/GameState.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/ModeScreen.h"
#include "screens/NewPGiftUI.h"
#include "screens/PlayUI.h"
#include "screens/ScreenUi.h"

engine::Handle<ShopCoinsUI> ShopCoinsUI::shopCoinsUIScript;

ZK_PROCESS_STATE_VALUES(ShopCoinsUI, ShopCoinsUI::shopCoinsUIScript);

void ShopCoinsUI::bind(engine::ClassBinder<ShopCoinsUI>& b) {
    b.field("shopCoinsUI", &ShopCoinsUI::shopCoinsUI);
    b.method("ShowShopCoins", &ShopCoinsUI::ShowShopCoins);
    b.method("ShopCoinsBtnResponse", &ShopCoinsUI::ShopCoinsBtnResponse);
    b.method("ShopCoinsRet", &ShopCoinsUI::ShopCoinsRet);
}

void ShopCoinsUI::onStart() {
    shopCoinsUIScript = this;
    screenui::show(shopCoinsUI, false);
}

void ShopCoinsUI::ShowShopCoins() { screenui::openDialog(preState, GameState::SHOPCOINS, shopCoinsUI); }

void ShopCoinsUI::ShopCoinsBtnResponse() {
    // Clicks under other names, the packs' included, end here without effect.
    if (BtnClick::btnname != "Close") return;
    screenui::closeDialog(preState, shopCoinsUI);
    // The dialog is closed before the gift panel is asked for; a dead handle skips the gift.
    if (NewPGiftUI* gift = NewPGiftUI::newpGiftUIScript.get()) gift->ShowNewPGiftUI(true);
}

void ShopCoinsUI::ShopCoinsRet() {
    // A live PlayUI wins over the menu bar: just one of the two is refreshed.
    if (PlayUI* hud = PlayUI::playUIScript.get()) hud->updatePlayData();
    else CommonUI::Refresh();
}

ZK_REGISTER_COMPONENT(ShopCoinsUI)

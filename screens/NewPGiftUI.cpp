/*
 * Opens and closes the gift panel as a dialog and holds the code that grants the gift. The
 * profile's bGift1 flag ties the parts together: it keeps the panel from opening again and makes
 * onFrame hide the advertising object. preState carries the state to return to from opening to
 * closing.
 */
#include "screens/NewPGiftUI.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Tween.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/GameStringR.h"
#include "game/PlayerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/GiftUI.h"
#include "screens/ModeScreen.h"
#include "screens/PlayUI.h"
#include "screens/ScreenUi.h"

engine::Handle<NewPGiftUI> NewPGiftUI::newpGiftUIScript;

ZK_PROCESS_STATE_VALUES(NewPGiftUI, NewPGiftUI::newpGiftUIScript);

namespace {
constexpr int kGiftCoins = 5000;
}  // namespace

void NewPGiftUI::bind(engine::ClassBinder<NewPGiftUI>& b) {
    b.field("newpGiftUI", &NewPGiftUI::newpGiftUI);
    b.field("newpGiftScale", &NewPGiftUI::newpGiftScale);
    b.field("libaoObj", &NewPGiftUI::libaoObj);
    b.method("ShowNewPGiftUI", &NewPGiftUI::ShowNewPGiftUI);
    b.method("NewPGiftBtnResponse", &NewPGiftUI::NewPGiftBtnResponse);
    b.method("getNewPGiftRet", &NewPGiftUI::getNewPGiftRet);
}

void NewPGiftUI::onStart() {
    newpGiftUIScript = this;
    screenui::show(newpGiftUI, false);
}

void NewPGiftUI::onFrame() {
    const PlayerR* p = ModeScreen::player();
    // Checked each frame until the flag is seen, which also covers a profile that already held the
    // gift at the start. Clearing bShowLiBao then ends the work.
    if (!bShowLiBao || !p || !p->bGift1) return;
    screenui::show(libaoObj, false);
    bShowLiBao = false;
}

void NewPGiftUI::ShowNewPGiftUI(bool bShow) {
    if (!bShow) {
        screenui::closeDialog(preState, newpGiftUI);
        return;
    }
    // Only opening is refused; closing above works whether or not the gift is held.
    if (const PlayerR* p = ModeScreen::player(); p && p->bGift1) return;
    screenui::openDialog(preState, GameState::NEWPGIFT, newpGiftUI);
    ModeScreen::replay(newpGiftScale);
}

void NewPGiftUI::NewPGiftBtnResponse() {
    if (BtnClick::btnname == "Close") ShowNewPGiftUI(false);
}

void NewPGiftUI::getNewPGiftRet() {
    PlayerR* p = ModeScreen::player();
    if (!p) return;
    screenui::show(libaoObj, false);
    // The gift's flag and its goods land in one save.
    SavePrefs::Transaction gift;
    p->setGift1(true);
    if (WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(GUNS::AWP) : nullptr) {
        // Made active before it is equipped: OverUI takes a selected gun that is not active for a
        // lent one and swaps it out when the level ends.
        w->setActive(true, false);
        GameR::weaponManager->EquipeGun(GUNS::AWP);
        p->setCurSelectedGun(GUNS::AWP);
    }
    // Added to the balance, so 1200 coins become 6200.
    p->setCoins(p->getCoins() + kGiftCoins);
    GiftUI::grantItems(0);
    // Committed before the message, so success is announced after the gift's changes are complete.
    gift.commit();
    screenui::message(std::string(GameStringR::GET_GIFT1_SUCCESS));
    ShowNewPGiftUI(false);
    GameR::gameState = preState;
    // With a heads-up display present, its figures are updated and the new gun is taken in hand at
    // once; elsewhere the shared interface is refreshed instead.
    if (PlayUI* hud = PlayUI::playUIScript.get()) {
        hud->updatePlayData();
        if (GameR::weaponManager) GameR::weaponManager->SwitchWeapon(GUNS::AWP);
    } else {
        CommonUI::Refresh();
    }
}

ZK_REGISTER_COMPONENT(NewPGiftUI)

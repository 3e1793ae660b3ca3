/*
 * Offers the gift once per process at a start and also on request, as long as given() finds no
 * trace of it, and closes back to the earlier state. given() is the shared gate: it stops the
 * panel from opening and makes onFrame hide the advertising objects. The grant sets the very
 * things given() looks at, the profile flag and the guns, so it also ends the offers.
 */
#include "screens/GiftUI.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Tween.h"
#include "game/GameR.h"
#include "game/GameStringR.h"
#include "game/PlayerR.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"

engine::Handle<GiftUI> GiftUI::giftUIScript;
bool GiftUI::bStartOffered = false;

ZK_PROCESS_STATE_VALUES(GiftUI, GiftUI::giftUIScript, GiftUI::bStartOffered);

namespace {

constexpr int kGiftCoins = 20000;
constexpr int kGrenades = 10;
constexpr int kGloves = 5;
constexpr int kMedkits = 10;
constexpr int kDecoys = 10;

// Adds to what is owned: 3 medkits and a gift of 10 make 13.
void add(PropR* item, int count) {
    if (item) item->setCount(item->count + count, false);
}

}  // namespace

void GiftUI::bind(engine::ClassBinder<GiftUI>& b) {
    b.field("giftUI", &GiftUI::giftUI);
    b.field("giftScale", &GiftUI::giftScale);
    b.field("gift3_gun1", &GiftUI::gift3_gun1);
    b.field("gift3_gun2", &GiftUI::gift3_gun2);
    b.field("gift3_gun3", &GiftUI::gift3_gun3);
    b.field("gift3_gun4", &GiftUI::gift3_gun4);
    b.field("liBaoObj", &GiftUI::liBaoObj);
    b.method("ShowGiftUI", &GiftUI::ShowGiftUI);
    b.method("GiftBtnResponse", &GiftUI::GiftBtnResponse);
    b.method("getGiftRet3", &GiftUI::getGiftRet3);
}

void GiftUI::onStart() {
    giftUIScript = this;
    screenui::show(giftUI, false);
    if (GameR::gameState == GameState::MODE || bStartOffered) return;
    // Set even if ShowGiftUI then declines, so the start offer is used up either way; a start in
    // MODE leaves it unused for a later one.
    bStartOffered = true;
    ShowGiftUI();
}

bool GiftUI::given() const {
    const PlayerR* p = ModeScreen::player();
    if (p && p->bGift3) return true;
    for (int g : guns())
        if (const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(g) : nullptr; w && w->active)
            return true;
    return false;
}

// Checks until the gift is first found given, then clears bShowLiBao; the objects are not shown
// again from here.
void GiftUI::onFrame() {
    if (!bShowLiBao || !given()) return;
    for (const auto& o : liBaoObj) screenui::show(o, false);
    bShowLiBao = false;
}

void GiftUI::ShowGiftUI() {
    if (given()) return;
    screenui::openDialog(preState, GameState::GIFT, giftUI);
    ModeScreen::replay(giftScale);
}

void GiftUI::GiftBtnResponse() {
    if (BtnClick::btnname == "Close") screenui::closeDialog(preState, giftUI);
}

// Grenade and glove are looked up separately, so a type that one of them lacks still grants the
// other.
void GiftUI::grantItems(int type) {
    PropManagerR* pm = GameR::propManager.get();
    if (!pm) return;
    if (PropR* g = pm->getGrenade(type)) {
        add(g, kGrenades);
        pm->setCurSelectedGrenade(type);
    }
    if (PropR* g = pm->getGlove(type)) {
        add(g, kGloves);
        pm->setCurSelectedGlove(type);
    }
    add(pm->getMedical(), kMedkits);
    add(pm->getDecoy(), kDecoys);
}

void GiftUI::getGiftRet3() {
    PlayerR* p = ModeScreen::player();
    if (!p) return;
    // The gift's flag and its goods land in one save.
    SavePrefs::Transaction gift;
    p->setGift3(true);
    // Of two guns for one slot the later stays equipped.
    for (int g : {gift3_gun2, gift3_gun3, gift3_gun1, gift3_gun4}) {
        WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(g) : nullptr;
        if (!w) continue;
        w->setActive(true, false);
        GameR::weaponManager->EquipeGun(g);
    }
    p->setCoins(p->getCoins() + kGiftCoins);
    grantItems(2);
    gift.commit();
    screenui::message(GameStringR::getGift3Success);
    screenui::closeDialog(preState, giftUI);
    CommonUI::Refresh();
}

ZK_REGISTER_COMPONENT(GiftUI)

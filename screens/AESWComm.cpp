/*
 * Switches the hub between its four tab panels and answers its buttons. Tab changes by button go
 * through ShowCommBtn, while ShowWeapon and ShowEquip open one tab at a given class. These paths
 * share enterTab, which sets the game state, hides the other panels and records the tab in `i`;
 * the wanted panel is shown next and ShowTab moves the highlight last. Panels are reached through
 * their published instances, and one that is not there is skipped.
 */
#include "screens/AESWComm.h"

#include <array>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "game/GameR.h"
#include "screens/AttributeUI.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/EquipUI.h"
#include "screens/Exchange.h"
#include "screens/Exit.h"
#include "screens/KeFu.h"
#include "screens/ModeScreen.h"
#include "screens/ModeUI.h"
#include "screens/ScreenUi.h"
#include "screens/SettingUI.h"
#include "screens/ShopUI.h"
#include "screens/WeaponUI.h"

engine::Handle<AESWComm> AESWComm::aeswComm;

ZK_PROCESS_STATE_VALUES(AESWComm, AESWComm::aeswComm);

void AESWComm::bind(engine::ClassBinder<AESWComm>& b) {
    b.field("aeswObj", &AESWComm::aeswObj);
    b.field("pitchSprites", &AESWComm::pitchSprites);
    b.field("tabs", &AESWComm::tabs);
    b.field("tabEf", &AESWComm::tabEf);
    b.method("AESWCommBtnResponse", &AESWComm::AESWCommBtnResponse);
}

void AESWComm::onStart() {
    aeswComm = this;
    ModeUI::EnterSetMode();
    screenui::show(aeswObj, false);
    // When the game state is already MODE the hub stays hidden until something calls a Show
    // method. In other states it opens at once, which also changes the state to WEAPON by way of
    // ShowCommBtn.
    if (GameR::gameState != GameState::MODE) ShowAESWComm(true);
}

// The set's way out: the exit dialog, over the hub or the mode select.
void AESWComm::openExitDialog() {
    if (Exit* e = Exit::exitScript.get()) e->ShowExit(true, true);
}

void AESWComm::onFrame() {
    if (!engine::Input::backKeyUp()) return;
    const int s = GameR::gameState;
    // The range test covers the four tabs only while their states stay consecutive, from WEAPON to
    // Attribute. MODE lies outside that range and is tested separately.
    if ((s >= GameState::WEAPON && s <= GameState::Attribute) || s == GameState::MODE) openExitDialog();
}

void AESWComm::onDestroy() {
    // Clears the handle only if it still points here, so that destroying an old hub cannot
    // unpublish a newer one.
    if (aeswComm.get() == this) aeswComm = {};
}

void AESWComm::ShowAESWComm(bool bShow) {
    screenui::show(aeswObj, bShow);
    // Hiding stops here: the game state, `i` and the panels' own visibility are not touched, so a
    // caller that leaves the hub has to bring up the next screen itself.
    if (!bShow) return;
    ShowCommBtn("0Weapon");
    CommonUI::Refresh();
}

// Every tab panel but `keep` hidden: the equipment tab by its root, the
// others through their own Show…(false).
void AESWComm::hideTabsBut(int keep) {
    if (keep != AttributeTab)
        if (AttributeUI* a = AttributeUI::attributeUIScript.get()) a->ShowAttribute(false);
    if (keep != EquipTab)
        if (EquipUI* e = EquipUI::equipUIScript.get()) screenui::show(e->equipObj, false);
    if (keep != ShopTab)
        if (ShopUI* s = ShopUI::shopUIScript.get()) s->ShowShop(false);
    if (keep != WeaponTab)
        if (WeaponUI* w = WeaponUI::weaponUIScript.get()) w->ShowWeapon(false);
}

// No tab has the number -1, so none of the four is spared.
void AESWComm::HideTabs() { hideTabsBut(-1); }

namespace {

// The tab buttons and the game state of each tab, in tab order.
struct TabButton {
    std::string_view name;
    int state;
};
// The order must match the Tab enum, because an index into this table is also used as a Tab value.
constexpr std::array<TabButton, 4> kTabButtons{{
    {"0Weapon", GameState::WEAPON},
    {"1Equip", GameState::EQUIP},
    {"2Shop", GameState::SHOP2},
    {"3Nature", GameState::Attribute},
}};

}  // namespace

// `tab` must be 0 to 3, as it indexes the table directly. The new panel is not shown here; the
// caller does that afterwards.
void AESWComm::enterTab(int tab) {
    GameR::gameState = kTabButtons[tab].state;
    hideTabsBut(tab);
    i = tab;
}

// For example, "2Shop" matches index 2: the state becomes SHOP2, the other three panels are
// hidden, `i` becomes 2, the shop is shown and highlight 2 lights up. An unknown name leaves the
// loop without a match, and ShowTab merely redraws the highlight of the old `i`.
int AESWComm::ShowCommBtn(const std::string& btnname) {
    for (int tab = 0; tab < static_cast<int>(kTabButtons.size()); ++tab) {
        if (kTabButtons[tab].name != btnname) continue;
        enterTab(tab);
        switch (tab) {
            case WeaponTab:
                if (WeaponUI* w = WeaponUI::weaponUIScript.get()) w->ShowWeapon(true);
                break;
            case EquipTab:
                if (EquipUI* e = EquipUI::equipUIScript.get()) e->ShowEquip(true);
                break;
            case ShopTab:
                if (ShopUI* s = ShopUI::shopUIScript.get()) s->ShowShop(true);
                break;
            default:
                if (AttributeUI* a = AttributeUI::attributeUIScript.get()) a->ShowAttribute(true);
                break;
        }
        break;
    }
    ShowTab(i);
    return 0;
}

void AESWComm::ShowWeapon(int qType) {
    // Unlike ShowCommBtn, this shows the root too, so it also works while the hub is hidden.
    screenui::show(aeswObj, true);
    enterTab(WeaponTab);
    if (WeaponUI* w = WeaponUI::weaponUIScript.get()) w->ShowWeapon(qType);
    ShowTab(i);
}

void AESWComm::ShowEquip(int pc) {
    screenui::show(aeswObj, true);
    enterTab(EquipTab);
    if (EquipUI* e = EquipUI::equipUIScript.get()) e->ShowEquip(pc);
    ShowTab(i);
}

void AESWComm::ShowTab(int tab) {
    // Visits each highlight rather than just the old and new ones, so it needs no memory of the
    // previous tab. An index out of range turns all of them off and leaves the effect where it
    // was.
    for (std::size_t j = 0; j < pitchSprites.size(); ++j) screenui::show(pitchSprites[j], static_cast<int>(j) == tab);
    if (tab < 0 || tab >= static_cast<int>(tabs.size()) || !tabs[tab] || !tabEf) return;
    engine::Transform& effect = tabEf->transform();
    effect.setParent(&tabs[tab]->transform(), false);
    // Position and scale are reset after the change of parent, so the effect sits on the new tab's
    // origin at that tab's own scale.
    effect.setLocalPosition({0, 0, 0});
    effect.setLocalScale({1, 1, 1});
}

void AESWComm::AESWCommBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (name == "Set") {
        if (SettingUI* s = SettingUI::settingUIScript.get()) s->ShowSetting();
    } else if (name == "KeFu") {
        if (KeFu* k = KeFu::keFuScript.get()) k->ShowKeFu();
    } else if (name == "Exchange") {
        if (Exchange* e = Exchange::exchangeScript.get()) e->ShowExchange();
    } else if (name == "Exit") {
        openExitDialog();
    } else if (name == "FeedBack") {
        // Laid out on the hub, but it does nothing.
    } else if (name == "BackButton") {
        screenui::show(aeswObj, false);
        if (ModeUI* m = ModeUI::modeUIScript.get()) m->ShowMode(true);
    } else {
        // The tab buttons land here, so a name without a branch above is taken as a tab name.
        ShowCommBtn(name);
    }
}

ZK_REGISTER_COMPONENT(AESWComm)

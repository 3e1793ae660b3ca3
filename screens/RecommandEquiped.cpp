/*
 * Draws the loadout screen from the game's managers and turns its button clicks into a move to the
 * hub or a purchase. ShowRecommandEquiped sets the game state, shows the root and redraws in a
 * fixed order: ShowRecommandGun puts the offer into rWpIndex and writes its sprite name, then
 * ShowEquiped fills the guns and slots and draws the three gun pictures, the offer's included.
 * RecommandEquipedResponse works from the clicked button's name, and unlockGold sells the gun in
 * rWpIndex through Shop::Buy. After a sale RERet repeats both drawing steps, so the offer is
 * chosen anew.
 */
#include "screens/RecommandEquiped.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/PlayerR.h"
#include "game/PropManagerR.h"
#include "game/PropsClassify.h"
#include "game/WeaponManagerR.h"
#include "screens/AESWComm.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/GunPicture.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"
#include "screens/Shop.h"
#include "screens/WpRecommend.h"

engine::Handle<RecommandEquiped> RecommandEquiped::recommandEquipedScript;

ZK_PROCESS_STATE_VALUES(RecommandEquiped, RecommandEquiped::recommandEquipedScript);

namespace {

// The weapon tab's filters for the two gun slots.
constexpr int kMainGunFilter = 6;
// 6 and 7 equal MAINGUN and SUBGUN in QWPType, so reordering that enum means changing these two as
// well.
constexpr int kSubGunFilter = 7;

// "Item1" to "Item5": the equipment class each slot's add button opens.
constexpr std::array<int, RecommandEquiped::kSlots> kSlotClass = {
    PropsClassify::Medical, PropsClassify::Decoy, PropsClassify::Grenade, PropsClassify::Gloves, PropsClassify::Armor};

// Hands back a reference, so the fallback is a static string that outlives the call. Without a
// weapon manager, or for a gun it does not find, the name is empty.
const std::string& spriteOf(int gun) {
    static const std::string none;
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(gun) : nullptr;
    return w ? w->spriteName : none;
}

// The slot number in a slot's name ("Item3" -> 3), or 0.
int slotNumber(const std::string& name) {
    static const std::string prefix = "Item";
    // Exactly one character may follow the prefix: "Item12" fails on its length here, and "Item6"
    // fails the upper bound below because kSlots is 5.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 1) return 0;
    const char digit = name.back();
    return digit >= '1' && digit <= '0' + RecommandEquiped::kSlots ? digit - '0' : 0;
}

}  // namespace

void RecommandEquiped::bind(engine::ClassBinder<RecommandEquiped>& b) {
    b.field("recommandEquipedObj", &RecommandEquiped::recommandEquipedObj);
    b.field("recommandGun", &RecommandEquiped::recommandGun);
    b.field("recommandGunName", &RecommandEquiped::recommandGunName);
    b.field("recommandGunPrice", &RecommandEquiped::recommandGunPrice);
    b.field("mainGun", &RecommandEquiped::mainGun);
    b.field("subGun", &RecommandEquiped::subGun);
    b.field("props", &RecommandEquiped::props);
    b.method("ShowRecommandEquiped", &RecommandEquiped::ShowRecommandEquiped);
    b.method("RecommandEquipedResponse", &RecommandEquiped::RecommandEquipedResponse);
    b.method("RERet", &RecommandEquiped::RERet);
}

void RecommandEquiped::onCreate() {
    recommandEquipedScript = this;
    hide();
    GunPicture::referenceScale(mainGun.get(), ModeScreen::kReferenceSprite, "RecommandEquiped", wpScaleX, wpScaleY);
}

void RecommandEquiped::hide() { screenui::show(recommandEquipedObj, false); }

void RecommandEquiped::ShowRecommandEquiped(bool bShow) {
    if (!bShow) {
        hide();
        return;
    }
    GameR::gameState = GameState::RECOMMANDEQUIPED;
    screenui::show(recommandEquipedObj, true);
    ShowRecommandGun();
    ShowEquiped();
}

void RecommandEquiped::ShowRecommandGun() {
    rWpIndex = WeaponRecommend::getRecommendWeaponIndex();
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(rWpIndex) : nullptr;
    if (!w) {
        // -1 marks that nothing is on offer, and unlockGold tests it before it sells.
        rWpIndex = -1;
        if (engine::UiSprite* s = recommandGun.get()) screenui::show(s->object().parent(), false);
        return;
    }
    if (engine::UiSprite* s = recommandGun.get()) s->setSpriteName(w->spriteName);
    screenui::setText(recommandGunName, w->name);
    screenui::setText(recommandGunPrice, std::to_string(w->price()));
    if (engine::UiLabel* p = recommandGunPrice.get()) screenui::show(p->object().findChild("coin"), true);
}

void RecommandEquiped::ShowEquiped() {
    if (const PlayerR* p = ModeScreen::player()) {
        if (engine::UiSprite* s = mainGun.get()) s->setSpriteName(spriteOf(p->getCurSelectedMainGun()));
        if (engine::UiSprite* s = subGun.get()) s->setSpriteName(spriteOf(p->getCurSelectedSubGun()));
    }
    if (const PropManagerR* pm = GameR::propManager.get()) {
        // The order has to match kSlotClass and the scene's props list, since one index picks the
        // item, its slot and the class its add button opens.
        const std::array<const PropR*, kSlots> items = {pm->getMedical(), pm->getDecoy(), pm->getCurSelectedGrenades(),
                                                        pm->getCurSelectedGloves(), pm->getCurSelectedArmor()};
        for (std::size_t i = 0; i < items.size() && i < props.size(); ++i) {
            const engine::Object* slot = props[i].get();
            if (!slot) continue;
            // A missing item counts as 0 and takes the empty path, so the sprite name further down
            // is read only from an item that exists. With a count of 3, "no" is hidden and "Num"
            // reads "3"; with 0 only "no" stays visible.
            const int count = items[i] ? items[i]->count : 0;
            const bool empty = count <= 0;
            screenui::show(slot->findChild("no"), empty);
            engine::Object* num = slot->findChild("Num");
            engine::Object* prop = slot->findChild("prop");
            screenui::show(num, !empty);
            screenui::show(prop, !empty);
            if (empty) continue;
            if (auto* label = num ? num->getComponent<engine::UiLabel>() : nullptr) label->text = std::to_string(count);
            if (auto* picture = prop ? prop->getComponent<engine::UiSprite>() : nullptr)
                picture->setSpriteName(items[i]->spriteName);
        }
    }
    // Runs last because it reads back the sprite names set above and, for the offer, in
    // ShowRecommandGun.
    for (const auto* picture : {&mainGun, &subGun, &recommandGun})
        if (engine::UiSprite* s = picture->get()) GunPicture::show(s, s->spriteName(), wpScaleX, wpScaleY);
}

void RecommandEquiped::RecommandEquipedResponse() {
    const std::string& name = BtnClick::btnname;
    AESWComm* hub = AESWComm::aeswComm.get();
    if (name == "BackBottom") {
        hide();
        if (hub) hub->ShowAESWComm(true);
    } else if (name.starts_with("Add")) {
        // The button's own name only says "Add"-something; the slot comes from its parent. Under
        // "Item3", n is 3 and kSlotClass[2] opens Grenade. A parent with another name returns
        // before hide(), so the screen stays up.
        const engine::Object* clicked = engine::UiSystem::currentButton();
        const engine::Object* slot = clicked ? clicked->parent() : nullptr;
        const int n = slot ? slotNumber(slot->name()) : 0;
        if (n == 0) return;
        hide();
        if (hub) hub->ShowEquip(kSlotClass[static_cast<std::size_t>(n - 1)]);
    } else if (name == "Replace1" || name == "Replace2") {
        hide();
        if (hub) hub->ShowWeapon(name == "Replace1" ? kMainGunFilter : kSubGunFilter);
    } else if (name == "UnlockGold") {
        unlockGold();
    }
}

void RecommandEquiped::unlockGold() {
    // The offer (and the button with it) is hidden when there is no gun to
    // sell; a click that still arrives then buys nothing.
    WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(rWpIndex) : nullptr;
    if (rWpIndex == -1 || !w) return;
    const int gun = rWpIndex;
    // Shop::Buy runs this inside the purchase's save, before it takes the coins, so owning and
    // equipping the gun are stored with the payment. The count is ignored because one gun is
    // bought.
    const auto grant = [w, gun](int) {
        w->setActive(true, false);
        GameR::weaponManager->EquipeGun(gun);
    };
    // Anything but 1 is a refusal, for too few coins or a price of 0 or less, and leaves the
    // screen as drawn.
    if (Shop::Buy(1, w->price(), grant) != 1) return;
    RERet();
    CommonUI::Refresh();
}

void RecommandEquiped::RERet() {
    ShowRecommandGun();
    ShowEquiped();
}

ZK_REGISTER_COMPONENT(RecommandEquiped)

#include "screens/WeaponUI.h"

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameSoundResR.h"
#include "game/GameStringR.h"
#include "game/WeaponManagerR.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/GunPicture.h"
#include "screens/ModeScreen.h"
#include "screens/QWPType.h"
#include "screens/ScreenText.h"
#include "screens/ScreenUi.h"
#include "screens/Shop.h"

engine::Handle<WeaponUI> WeaponUI::weaponUIScript;

ZK_PROCESS_STATE_VALUES(WeaponUI, WeaponUI::weaponUIScript);

namespace {

constexpr float kEntrySpacing = 76;  // units between list entries, where the scene gives the list no grid
constexpr int kMaxLevel = 5;
constexpr int kClipsPerPurchase = 5;
constexpr engine::Color kGreen{0, 1, 0, 1};

// The filter buttons, in QWPType order.
constexpr std::array<std::string_view, 8> kFilterButtons = {"0All",   "1HeavyWeapon", "2Pace",    "3Scatter",
                                                            "4Snipe", "5HandGun",     "6MainGun", "7SubGun"};

void tint(engine::Object* o, bool selected) {
    if (auto* s = o ? o->getComponent<engine::UiSprite>() : nullptr)
        s->color = selected ? kGreen : engine::Color::white();
}

engine::Object* parentOf(const engine::Handle<engine::UiLabel>& label) {
    return label ? label->object().parent() : nullptr;
}

// The upgrade price: a fifth of the gun's price, in single precision as the
// catalogue figures it.
float upgradeFigure(const WeaponR& w) { return static_cast<float>(w.price()) * 0.2f; }

void playSound(void (GameSoundResR::*sound)()) {
    if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) (s->*sound)();
}

}  // namespace

WeaponUI::WeaponUI() : wpArray(WeaponManagerR::wpAll) {}

void WeaponUI::bind(engine::ClassBinder<WeaponUI>& b) {
    b.field("weaponObj", &WeaponUI::weaponObj);
    b.field("wpParent", &WeaponUI::wpParent);
    b.field("weapon", &WeaponUI::weapon);
    b.field("uiScrollView", &WeaponUI::uiScrollView);
    b.field("uiGrid", &WeaponUI::uiGrid);
    b.field("damage", &WeaponUI::damage);
    b.field("wpName", &WeaponUI::wpName);
    b.field("fRate", &WeaponUI::fRate);
    b.field("reload", &WeaponUI::reload);
    b.field("clipCapacity", &WeaponUI::clipCapacity);
    b.field("clipSize", &WeaponUI::clipSize);
    b.field("unlockPrice", &WeaponUI::unlockPrice);
    b.field("upgradeTo", &WeaponUI::upgradeTo);
    b.field("upgradePrice", &WeaponUI::upgradePrice);
    b.field("unlockPrice2", &WeaponUI::unlockPrice2);
    b.field("equipBtn", &WeaponUI::equipBtn);
    b.field("equip", &WeaponUI::equip);
    b.field("maxedLv", &WeaponUI::maxedLv);
    b.field("lvs", &WeaponUI::lvs);
    b.field("selectedWp", &WeaponUI::selectedWp);
    b.field("wpTypeSprites", &WeaponUI::wpTypeSprites);
    b.field("upgradeEf", &WeaponUI::upgradeEf);
    b.field("attackSlider", &WeaponUI::attackSlider);
    b.method("WeaponBtnResponse", &WeaponUI::WeaponBtnResponse);
    b.method("UnlockWeaponSuccess", &WeaponUI::UnlockWeaponSuccess);
}

void WeaponUI::onCreate() {
    weaponUIScript = this;
    if (selectedWp)
        GunPicture::referenceScale(selectedWp.get(), ModeScreen::kReferenceSprite, "WeaponUI", wpScaleX, wpScaleY);
}

void WeaponUI::onDestroy() {
    if (weaponUIScript.get() == this) weaponUIScript = {};
}

void WeaponUI::ShowWeapon(bool bShow) {
    screenui::show(weaponObj, bShow);
    if (!bShow) return;
    ShowWeaponList();
    ShowWpProperties();
    SelectTypeBtn(qwpType);
}

void WeaponUI::ShowWeapon(int qType) {
    qwpType = qType;
    curSelectedGun = 0;
    ShowWeapon(true);
}

void WeaponUI::SwitchWpArray() {
    if (auto table = QWPType::table(qwpType)) wpArray = *table;
}

WeaponR* WeaponUI::SelectedWeapon() const {
    if (!GameR::weaponManager || curSelectedGun < 0 || curSelectedGun >= static_cast<int>(wpArray.size()))
        return nullptr;
    return GameR::weaponManager->GetWeapon(wpArray[static_cast<std::size_t>(curSelectedGun)]);
}

void WeaponUI::ShowWeaponList() {
    if (weapon) weapon->setActive(false);
    for (const auto& entry : wpInsArray)
        if (entry) entry->world().destroy(*entry);
    wpInsArray.clear();
    SwitchWpArray();
    if (!weapon) return;
    const engine::Transform& shape = weapon->transform();
    engine::Object* parent = wpParent ? wpParent.get() : weapon->parent();
    const float spacing = uiGrid ? uiGrid->cellHeight : kEntrySpacing;
    for (std::size_t i = 0; i < wpArray.size(); ++i) {
        engine::Object* entry = engine::instantiate(*weapon, parent);
        if (!entry) break;
        entry->transform().setLocalPosition(shape.localPosition() -
                                            engine::Vec3{0, spacing * static_cast<float>(i), 0});
        entry->transform().setLocalScale(shape.localScale());
        const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(wpArray[i]) : nullptr;
        if (engine::Object* pic = entry->findChild("GunSprite"); pic && w)
            if (auto* s = pic->getComponent<engine::UiSprite>()) s->setSpriteName(w->spriteName);
        tint(entry, static_cast<int>(i) == curSelectedGun);
        entry->setActive(true);
        entry->setName("Weapon" + std::to_string(i));
        wpInsArray.emplace_back(entry);
    }
    if (uiScrollView) uiScrollView->resetPosition();
}

void WeaponUI::ShowWpProperties() {
    WeaponR* w = SelectedWeapon();
    if (!w) return;
    screenui::setText(damage,
                      ScreenText::plainNumber(w->attackPower2 + w->attackPower2 * (static_cast<float>(w->LV) / 5)));
    screenui::setText(wpName, w->name);
    screenui::setText(fRate, ScreenText::plainNumber(w->FRATES));
    screenui::setText(reload, ScreenText::plainNumber(w->RELOAD));
    screenui::setText(clipCapacity, std::to_string(w->bulletsPerClip));
    screenui::setText(clipSize, std::to_string(w->clips));
    engine::Object* upgradeBlock = parentOf(upgradeTo);
    if (w->active) {
        screenui::show(parentOf(unlockPrice2), false);
        const bool equipped =
            GameR::weaponManager->CheckCurGunEquiped(wpArray[static_cast<std::size_t>(curSelectedGun)]);
        screenui::show(equip, equipped);
        screenui::show(equipBtn, !equipped);
        screenui::show(upgradeBlock, true);
        const bool maxed = w->LV > kMaxLevel - 1;
        screenui::show(upgradeTo, !maxed);
        screenui::show(upgradePrice, !maxed);
        screenui::show(maxedLv, maxed);
        if (!maxed) {
            screenui::setText(upgradeTo, GameStringR::Fill(GameStringR::upgradeLv, "$", w->LV + 1));
            screenui::setText(upgradePrice, ScreenText::plainNumber(upgradeFigure(*w)));
        }
    } else {
        screenui::show(parentOf(unlockPrice2), true);
        screenui::setText(unlockPrice, std::to_string(w->price()));
        screenui::show(parentOf(unlockPrice), true);
        screenui::show(unlockPrice2, false);
        screenui::show(equip, false);
        screenui::show(equipBtn, false);
        screenui::show(upgradeBlock, false);
    }
    for (std::size_t k = 0; k < lvs.size(); ++k) screenui::show(lvs[k], static_cast<int>(k) < w->LV);
    GunPicture::show(selectedWp.get(), w->spriteName, wpScaleX, wpScaleY);
    if (attackSlider) attackSlider->setValue(static_cast<float>(w->LV) * 0.2f + 0.2f);
}

void WeaponUI::SelectTypeBtn(int typeIndex) {
    for (std::size_t j = 0; j < wpTypeSprites.size(); ++j)
        if (wpTypeSprites[j]) tint(&wpTypeSprites[j]->object(), static_cast<int>(j) == typeIndex);
}

void WeaponUI::selectEntry(int n) {
    for (std::size_t k = 0; k < wpInsArray.size(); ++k) tint(wpInsArray[k].get(), static_cast<int>(k) == n);
    curSelectedGun = n;
    ShowWpProperties();
}

void WeaponUI::upgrade(WeaponR& w) {
    if (w.LV >= kMaxLevel) {
        screenui::message(GameStringR::maxedLevel);
        return;
    }
    if (Shop::Buy(1, static_cast<int>(upgradeFigure(w)), [&w](int) { w.setLV(w.LV + 1, false); }) != 1) return;
    ShowWpProperties();
    if (upgradeEf && weaponObj) {
        engine::Object& effect = engine::instantiate(*upgradeEf, weaponObj.get());
        effect.transform().setLocalPosition({0, 0, 0});
        effect.transform().setLocalScale({1, 1, 1});
    }
    playSound(&GameSoundResR::PlayUpgrade);
    CommonUI::Refresh();
}

void WeaponUI::buyClips(WeaponR& w) {
    if (!w.active) {
        screenui::message(GameStringR::cantBuyBullet);
        return;
    }
    if (Shop::Buy(kClipsPerPurchase, w.clipPrice, [&w](int n) { w.setClips(w.clips + n, false); }) <= 0) return;
    ShowWpProperties();
    playSound(&GameSoundResR::PlayBuyBullet);
    CommonUI::Refresh();
}

void WeaponUI::WeaponBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (const int n = ScreenText::numberAfter(name, "Weapon"); n >= 0) {
        // Only the entries of the list carry these names.
        if (n < static_cast<int>(wpArray.size())) selectEntry(n);
        return;
    }
    for (std::size_t k = 0; k < kFilterButtons.size(); ++k)
        if (name == kFilterButtons[k]) return ShowWeapon(static_cast<int>(k));
    WeaponR* w = SelectedWeapon();
    if (!w) return;
    if (name == "Equip") {
        GameR::weaponManager->EquipeGun(wpArray[static_cast<std::size_t>(curSelectedGun)]);
        ShowWpProperties();
        playSound(&GameSoundResR::PlayEquip);
    } else if (name == "Upgrade") {
        upgrade(*w);
    } else if (name == "ClipSprite") {
        buyClips(*w);
    }
    // "UnLockGold" sits on the unlock block, but guns of this set are unlocked elsewhere.
}

void WeaponUI::UnlockWeaponSuccess() {
    ShowWpProperties();
    playSound(&GameSoundResR::PlayUnlock);
    CommonUI::Refresh();
}

ZK_REGISTER_COMPONENT(WeaponUI)

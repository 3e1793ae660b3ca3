/*
 * Runs a tabbed store of weapons, packs, levels, ranks and settings, and starts the chosen level.
 * OnClick drops clicks while a level loads; click then looks the name up in a table of member
 * functions or reads a number from it, and the handler found changes the game's data and redraws
 * its panel. The panels are raised through open, which sets GameR::gameState and shows one of
 * them. Mode, map and chosen level are kept in shared managers and ModeCounters, so drawing starts
 * from there. The flags sound_ and drawing_ carry word between a method and the one it triggers.
 */
#include "screens/StoreKor1.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Device.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GUNS.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameSoundResR.h"
#include "game/GameStringR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/WeaponManagerR.h"
#include "modes/GangsterQModeManager.h"
#include "screens/BtnClick.h"
#include "screens/GunPicture.h"
#include "screens/LevelInfoKor1.h"
#include "screens/MenuKor1.h"
#include "screens/ModeCounters.h"
#include "screens/SceneLoadBar.h"
#include "screens/ScreenText.h"
#include "screens/ScreenUi.h"
#include "screens/Shop.h"
#include "screens/ShowMessage.h"

using namespace engine::literals;

engine::Handle<StoreKor1> StoreKor1::storeScript;
std::string StoreKor1::LScene = "map";

ZK_PROCESS_STATE_VALUES(StoreKor1, StoreKor1::storeScript, StoreKor1::LScene);

namespace {

constexpr int kClipsPerPurchase = 5;
constexpr int kStarCount = 3;
constexpr const char* kReferenceSprite = "1AK47";
// The maps after the first two may have to be bought ("mission03" is map 3).
constexpr int kFirstBoughtMap = 3;
constexpr int kMapButtons = 5;
constexpr int kRankedMaps = 4;
constexpr int kDesktopFreeCoins = 10000000;

using screenui::setText;
using screenui::show;

// A missing object, or one without a UiLabel, is skipped, so callers can pass findChild's result
// straight in.
void showText(engine::Object* o, std::string text) {
    if (o)
        if (auto* label = o->getComponent<engine::UiLabel>()) label->text = std::move(text);
}

void clickSound() {
    if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) s->ButtonClick();
}

PlayerR* profile() { return PlayerR::profile.get(); }

int currentMode() { return GameR::modeManager ? GameR::modeManager->curMode : GameMode::CompetitiveMode; }

// Counts from 1; without a map manager it answers 1, so currentMap() - 1 is then index 0.
int currentMap() { return GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1; }

void showBalance(const engine::Handle<engine::UiLabel>& coins) {
    if (PlayerR* p = profile()) setText(coins, std::to_string(p->coins()));
}

// The store plays only these modes; any other (the sniper mode of a fresh
// start, or one left by another screen set) would make "PlayBtn" load a level
// this store cannot set up.
void keepStoreMode() {
    ModeManagerR* m = GameR::modeManager.get();
    if (!m) return;
    const int mode = m->curMode;
    if (mode != GameMode::CompetitiveMode && mode != GameMode::HostageRescue && mode != GameMode::BreakBomb)
        m->curMode = GameMode::CompetitiveMode;
}

}  // namespace

void StoreKor1::bind(engine::ClassBinder<StoreKor1>& b) {
    b.field("storeKor1", &StoreKor1::storeKor1);
    b.field("wpKor1", &StoreKor1::wpKor1);
    b.field("shopKor1", &StoreKor1::shopKor1);
    b.field("setKor1", &StoreKor1::setKor1);
    b.field("mapKor1", &StoreKor1::mapKor1);
    b.field("rankKor1", &StoreKor1::rankKor1);
    b.field("selectedTab", &StoreKor1::selectedTab);
    b.field("coins", &StoreKor1::coins);
    b.field("wpList", &StoreKor1::wpList);
    b.field("wpName", &StoreKor1::wpName);
    b.field("power", &StoreKor1::power);
    b.field("frate", &StoreKor1::frate);
    b.field("clips", &StoreKor1::clips);
    b.field("price", &StoreKor1::price);
    b.field("clipPrice", &StoreKor1::clipPrice);
    b.field("weapon", &StoreKor1::weapon);
    b.field("buyBtn", &StoreKor1::buyBtn);
    b.field("buyClipBtn", &StoreKor1::buyClipBtn);
    b.field("equipBtn", &StoreKor1::equipBtn);
    b.field("equip", &StoreKor1::equip);
    b.field("maps", &StoreKor1::maps);
    b.field("selectModes", &StoreKor1::selectModes);
    b.field("modeDesc", &StoreKor1::modeDesc);
    b.field("gangsterAndAiSet", &StoreKor1::gangsterAndAiSet);
    b.field("eCount", &StoreKor1::eCount);
    b.field("eAiSlider", &StoreKor1::eAiSlider);
    b.field("level", &StoreKor1::level);
    b.field("lr", &StoreKor1::lr);
    b.field("levelModes", &StoreKor1::levelModes);
    b.field("hostageModes", &StoreKor1::hostageModes);
    b.field("customModes", &StoreKor1::customModes);
    b.field("sensitivity", &StoreKor1::sensitivity);
    b.field("smoothSpeedSlider", &StoreKor1::smoothSpeedSlider);
    b.field("sensitivityValue", &StoreKor1::sensitivityValue);
    b.field("smoothSpeedLabel", &StoreKor1::smoothSpeedLabel);
    b.field("defense", &StoreKor1::defense);
    b.field("input", &StoreKor1::input);
    b.field("slider", &StoreKor1::slider);
    b.field("wpBtn", &StoreKor1::wpBtn);
    b.field("shopBtn", &StoreKor1::shopBtn);
    b.field("setBtn", &StoreKor1::setBtn);
    b.field("mapBtn", &StoreKor1::mapBtn);
    b.field("rankBtn", &StoreKor1::rankBtn);
    b.field("modes", &StoreKor1::modes);
    b.field("wVFreeCoinsBtn", &StoreKor1::wVFreeCoinsBtn);
    b.method("ShowWp", &StoreKor1::ShowWp);
    b.method("ShowShop", &StoreKor1::ShowShop);
    b.method("ShowLevel", &StoreKor1::ShowLevel);
    b.method("ShowSetting", &StoreKor1::ShowSetting);
    b.method("ShowRank", &StoreKor1::ShowRank);
    b.method("HideAll", &StoreKor1::HideAll);
    b.method("OnClick", &StoreKor1::OnClick);
    b.method("SensitivityChange", &StoreKor1::SensitivityChange);
    b.method("SmoothSpeedChange", &StoreKor1::SmoothSpeedChange);
    b.method("AiSliderChange", &StoreKor1::AiSliderChange);
    b.method("updateStoreKor1", &StoreKor1::updateStoreKor1);
    b.method("ShowProgressUI", &StoreKor1::ShowProgressUI);
    b.method("CompleteSlider", &StoreKor1::CompleteSlider);
    b.method("LoadScene", &StoreKor1::LoadScene);
}

void StoreKor1::onStart() {
    if (weapon) GunPicture::referenceScale(weapon.get(), kReferenceSprite, "StoreKor1", wpScaleX, wpScaleY);
    storeScript = this;
    HideAll();
}

// Acts in the four states that open is given, and then just while the store's root is up, so
// another screen that shares a state is left alone. In PROGRESS the key does nothing here, so a
// load is not broken off.
void StoreKor1::BackKey() {
    const int s = GameR::gameState;
    const bool panelState =
        s == GameState::WEAPON || s == GameState::SHOP2 || s == GameState::SETTING || s == GameState::LEVEL;
    if (panelState && storeKor1 && storeKor1->activeSelf()) backToMenu();
}

// The bar is followed once ShowProgressUI has set PROGRESS; in other states there is nothing to
// draw.
void StoreKor1::onGui() {
    if (GameR::gameState != GameState::PROGRESS) return;
    SceneLoadBar::Follow(*this, slider.get());
}

// ---- Panels ---------------------------------------------------------------

void StoreKor1::HideAll() {
    for (auto* p : {&storeKor1, &wpKor1, &shopKor1, &setKor1, &mapKor1, &rankKor1}) show(*p, false);
}

// The common way into a panel. The mode is corrected before anything is drawn, since ShowLevel
// reads it straight afterwards to choose what to show.
void StoreKor1::open(int state, Panel panel) {
    keepStoreMode();
    GameR::gameState = state;
    show(storeKor1, true);
    // A panel's position in this array must equal its Panel value, and the same number picks the
    // tab mark in ShowSelectedTab. Reordering one without the others would raise the wrong panel.
    const engine::Handle<engine::Object>* panels[] = {&mapKor1, &wpKor1, &shopKor1, &rankKor1, &setKor1};
    for (int p = 0; p < 5; ++p) show(*panels[p], p == panel);
    ShowSelectedTab(panel);
    // The top bar is every panel's, the settings' and the ranks' too.
    showBalance(coins);
}

void StoreKor1::ShowSelectedTab(int tabIndex) {
    for (std::size_t j = 0; j < selectedTab.size(); ++j) show(selectedTab[j], static_cast<int>(j) == tabIndex);
}

void StoreKor1::ShowSelectedMode(int modeIndex) {
    for (std::size_t j = 0; j < selectModes.size(); ++j) show(selectModes[j], static_cast<int>(j) == modeIndex);
}

void StoreKor1::updateStoreKor1() { showBalance(coins); }

void StoreKor1::ShowShop() { open(GameState::SHOP2, kShop); }

// Draws the selected gun and then the list. The weapon manager is needed for both, so without it
// the panel opens with its former contents.
void StoreKor1::ShowWp() {
    open(GameState::WEAPON, kWeapons);
    WeaponManagerR* wm = GameR::weaponManager.get();
    if (!wm) return;
    if (const WeaponR* w = wm->GetWeapon(curWp)) {
        setText(wpName, w->name);
        GunPicture::show(weapon.get(), w->spriteName, wpScaleX, wpScaleY);
        setText(power, ScreenText::plainNumber(w->attackPower()));
        setText(frate, ScreenText::plainNumber(w->FRATES));
        setText(clips, std::to_string(w->clips));
        // Owned guns offer clips and equipping; the rest offer the price and the buy button. Both
        // branches set the visibility of the same controls, so nothing is left over from the gun
        // shown before.
        if (w->active) {
            show(buyBtn, false);
            if (price) price->object().setActive(false);
            show(buyClipBtn, true);
            setText(clipPrice, std::to_string(kClipsPerPurchase * w->clipPrice));
            const bool equipped = wm->CheckCurGunEquiped(curWp);
            show(equip, equipped);
            show(equipBtn, !equipped);
        } else {
            show(buyClipBtn, false);
            show(buyBtn, true);
            setText(price, std::to_string(w->price()));
            if (price) price->object().setActive(true);
            show(equip, false);
            show(equipBtn, false);
        }
    }
    for (std::size_t i = 0; i < wpList.size(); ++i) {
        engine::Object* entry = wpList[i].get();
        const WeaponR* w = wm->GetWeapon(static_cast<int>(i));
        if (!entry || !w) continue;
        showText(entry->findChild("Name"), w->name);
        if (engine::Object* block = entry->findChild("Price")) {
            block->setActive(!w->active);
            if (!w->active) showText(block->findChild("Price"), std::to_string(w->price()));
        }
        // Despite its name, this child marks the selected entry; ownership is told by the price
        // block.
        show(entry->findChild("lock"), static_cast<int>(i) == curWp);
    }
}

// The indices follow the order of selectModes, not that of the cases: 0 competitive, 1 bomb, 2
// hostage.
void StoreKor1::ShowMode() {
    switch (currentMode()) {
        case GameMode::CompetitiveMode:
            setText(modeDesc, "SET COUNT AND AI");
            ShowSelectedMode(0);
            break;
        case GameMode::HostageRescue:
            setText(modeDesc, "CHOOSE LEVEL");
            ShowSelectedMode(2);
            break;
        case GameMode::BreakBomb:
            setText(modeDesc, "CHOOSE LEVEL");
            ShowSelectedMode(1);
            break;
        default: break;
    }
}

// With false the chosen level falls back to the highest one reached; clickLevel passes true to
// keep the level just picked.
void StoreKor1::ShowLevel(bool bSelectedLevel) {
    open(GameState::LEVEL, kLevels);
    ShowMode();
    const int current = currentMap();
    for (std::size_t k = 0; k < maps.size(); ++k) {
        engine::Object* mark = maps[k].get();
        if (!mark) continue;
        // k counts from 0 and the current map from 1: map 3 lights mark 2.
        mark->setActive(static_cast<int>(k) == current - 1);
        // The lock is a sibling of the mark, so it is looked up through the parent.
        engine::Object* lock = mark->parent() ? mark->parent()->findChild("lock COIN") : nullptr;
        const MapR* map = GameR::mapManager ? GameR::mapManager->GetMapByIndex(static_cast<int>(k)) : nullptr;
        if (!lock || !map) continue;
        lock->setActive(!map->active);
        if (!map->active) showText(lock->findChild("Result"), std::to_string(map->price));
    }
    switch (currentMode()) {
        case GameMode::CompetitiveMode:
            // Competitive play is set by enemy count and AI, the two other modes by level, so the
            // two sets of controls swap places.
            show(gangsterAndAiSet, true);
            show(level, false);
            show(lr, false);
            ShowAiAndECount();
            break;
        case GameMode::HostageRescue:
        case GameMode::BreakBomb:
            show(gangsterAndAiSet, false);
            show(lr, true);
            show(level, true);
            ShowMapsInfo(bSelectedLevel);
            break;
        default: break;
    }
}

// Modes without levels, and a missing manager, answer 1. The level getters take the map counted
// from 0.
int StoreKor1::LevelReached() {
    ModeManagerR* m = GameR::modeManager.get();
    if (!m) return 1;
    switch (m->curMode) {
        case GameMode::HostageRescue: return m->getHostageRescueModeLevel(currentMap() - 1);
        case GameMode::BreakBomb: return m->getBombBreakModeLevel(currentMap() - 1);
        default: return 1;
    }
}

void StoreKor1::ShowMapsInfo(bool bSelectedLevel) {
    const int mode = currentMode();
    const int reached = LevelReached();
    // Points at the choice kept outside this class for the mode; null is allowed and leaves
    // curSelectLevel as the sole record.
    int* chosen = ModeCounters::CurSelectLevel(mode);
    if (bSelectedLevel) {
        if (chosen) curSelectLevel = *chosen;
    } else {
        curSelectLevel = reached;
        if (chosen) *chosen = reached;
    }
    engine::Object* levels = level.get();
    if (!levels) return;
    for (int i = 1; i <= kLevelsOnPage; ++i) {
        engine::Object* slot = levels->findChild("Level" + std::to_string(i));
        if (!slot) continue;
        // curPage counts from 0, and clickLevel uses the same sum to turn a slot into a level. If
        // a page held 10 levels, slot 3 of page 1 would be level 13.
        const int n = i + kLevelsOnPage * curPage;
        showText(slot->findChild("Num1"), std::to_string(n));
        engine::Object* bg = slot->findChild("Background");
        auto* background = bg ? bg->getComponent<engine::UiSprite>() : nullptr;
        const int stars =
            n <= reached && GameR::modeManager ? GameR::modeManager->getStars(mode, currentMap() - 1, n) : 0;
        // Stars beyond the earned number are hidden: with 2 stars, Stars1 and Stars2 show and
        // Stars3 doesn't. Levels not reached have 0 and show none.
        for (int s = 1; s <= kStarCount; ++s)
            show(slot->findChild("Stars" + std::to_string(s)), n <= reached && s <= stars);
        if (background) {
            // The chosen tint is tested first because the chosen level is normally a reached one
            // too and would get that tint.
            if (n == curSelectLevel) background->color = kChosenTint;
            else background->color = n <= reached ? kReachedTint : kLockedTint;
        }
    }
}

void StoreKor1::ShowAiAndECount() {
    setText(eCount, std::to_string(GangsterQModeManager::eCount));
    if (engine::UiSlider* s = eAiSlider.get()) {
        // The flag keeps AiSliderChange from writing back a value that went through the slider,
        // where the conversion to int could lose a step.
        drawing_ = true;
        s->setValue(GangsterQModeManager::ai / 100.0f);
        drawing_ = false;
    }
}

void StoreKor1::AiSliderChange() {
    if (drawing_ || !eAiSlider) return;
    // ai is in hundredths of the slider: ShowAiAndECount sets 45 as 0.45, and 0.457 read back is
    // cut to 45.
    GangsterQModeManager::ai = static_cast<int>(eAiSlider->value() * 100);
}

void StoreKor1::ShowSetting() {
    open(GameState::SETTING, kSettings);
    drawing_ = true;
    if (sensitivity) sensitivity->setValue(GameR::sensitivityValue * 0.5f - 0.1f);
    if (smoothSpeedSlider) smoothSpeedSlider->setValue(GameR::smoothSpeed * 0.5f - 0.1f);
    drawing_ = false;
    setText(sensitivityValue, "Adjust Sensitivity:" + ScreenText::plainNumber(GameR::sensitivityValue));
    setText(smoothSpeedLabel, "Smooth Speed:" + ScreenText::plainNumber(GameR::smoothSpeed));
    if (PlayerR* p = profile()) setText(defense, "Defense:" + ScreenText::plainNumber(p->defense()));
}

// Memory only: the look settings are saved when a level starts loading.
void StoreKor1::SensitivityChange() {
    if (drawing_ || !sensitivity) return;
    // The slider position v stands for (v + 0.1) * 2, so 0.5 gives 1.2; ShowSetting holds the
    // inverse, 1.2 * 0.5 - 0.1 = 0.5.
    GameR::sensitivityValue = (sensitivity->value() + 0.1f) * 2;
    setText(sensitivityValue, "Adjust Sensitivity:" + ScreenText::twoDecimals(GameR::sensitivityValue));
}

void StoreKor1::SmoothSpeedChange() {
    if (drawing_ || !smoothSpeedSlider) return;
    GameR::smoothSpeed = (smoothSpeedSlider->value() + 0.1f) * 2;
    setText(smoothSpeedLabel, "Smooth Speed:" + ScreenText::twoDecimals(GameR::smoothSpeed));
}

void StoreKor1::ShowRank() {
    // The ranks open under the weapon state, one of those BackKey accepts, so the back key closes
    // this panel as well.
    open(GameState::WEAPON, kRank);
    ModeManagerR* m = GameR::modeManager.get();
    PlayerR* p = profile();
    for (int k = 0; k < kRankedMaps; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (m && at < levelModes.size()) setText(levelModes[at], std::to_string(m->getBombBreakModeLevel(k)));
        if (m && at < hostageModes.size()) setText(hostageModes[at], std::to_string(m->getHostageRescueModeLevel(k)));
        if (p && at < customModes.size()) {
            // getCTJ takes the map counted from 1, and CWin is one field of the profile rather
            // than one per map, so it is read before the next call.
            p->getCTJ(k + 1);
            setText(customModes[at], std::to_string(p->CWin));
        }
    }
}

// ---- Loading ----------------------------------------------------------------

engine::Routine StoreKor1::LoadCurrentMap(std::string& lscene) {
    lscene = SceneLoadBar::StartLevelLoad();
    // The load is kept in a local for the length of the wait; with none in progress the routine
    // ends at once.
    if (const auto load = GameR::async) co_await load;
}

// PROGRESS is the switch for the whole load: OnClick then ignores clicks, BackKey does nothing and
// onGui follows the bar.
void StoreKor1::ShowProgressUI() {
    GameR::SaveLookSettings();
    GameR::gameState = GameState::PROGRESS;
    if (engine::UiProgressBar* bar = slider.get()) bar->object().setActive(true);
}

void StoreKor1::CompleteSlider() { SceneLoadBar::CompleteSlider(); }

// ---- Clicks -------------------------------------------------------------------

int StoreKor1::TypedPoints(std::string_view text) {
    int n = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // The whole text must be the number: a blank, a "+" or anything after it makes it none.
    if (auto [p, ec] = std::from_chars(first, last, n); ec != std::errc{} || p != last) return 0;
    return n < 0 ? 0 : n;
}

// The gate for clicks: during a load they could change the mode or map under the level being set
// up.
void StoreKor1::OnClick() {
    if (GameR::gameState == GameState::PROGRESS) return;
    click();
}

// Exact names lead to a member function each, and several names may share one. The table is
// static, so the pointer returned stays good after the call.
const StoreKor1::Button* StoreKor1::button(std::string_view name) {
    static constexpr Button kButtons[] = {
        {"CoinsBtn", &StoreKor1::ShowShop},
        {"ShopBtn", &StoreKor1::ShowShop},
        {"weaponBtn", &StoreKor1::ShowWp},
        {"SettingBtn", &StoreKor1::ShowSetting},
        {"rankBtn", &StoreKor1::ShowRank},
        {"LevelBtn", &StoreKor1::showLevels},
        {"01CompetitiveBtn", &StoreKor1::chooseCompetitive},
        {"02BreakBombBtn", &StoreKor1::chooseBreakBomb},
        {"03RescueHostageBtn", &StoreKor1::chooseHostageRescue},
        {"NextBtn", &StoreKor1::nextPage},
        {"PreBtn", &StoreKor1::previousPage},
        {"EquipBtn", &StoreKor1::equipWeapon},
        {"BuyBtn", &StoreKor1::buyWeapon},
        {"BuyClipBtn", &StoreKor1::buyClips},
        {"Upgrade", &StoreKor1::upgradeDefense},
        {"Add", &StoreKor1::addEnemy},
        {"Reduce", &StoreKor1::removeEnemy},
        {"PlayBtn", &StoreKor1::play},
        {"ExitBtn", &StoreKor1::backToMenu},
        {"FreeCoinsBtn", &StoreKor1::freeCoins},
        {"Map1Mode2", &StoreKor1::collectMapRanking},
        {"ACBtn", &StoreKor1::collectAllRankings},
    };
    for (const Button& b : kButtons)
        if (b.name == name) return &b;
    return nullptr;
}

void StoreKor1::click() {
    const std::string name = BtnClick::btnname;
    if (name.empty()) return;
    // Each named click starts with the click sound on; a handler that wants it left out clears the
    // flag, which is read after the handler returns.
    sound_ = true;
    // The table is tried before the numbered names, so "LevelBtn" is settled before the Level
    // branch. "mission03" passes the length test of 9 and gives map 3; "mission3" has 8 characters
    // and is not taken as a map.
    if (const Button* b = button(name)) {
        (this->*b->press)();
    } else if (const int m = ScreenText::numberAfter(name, "mission"); m >= 1 && m <= kMapButtons && name.size() == 9) {
        clickMap(m);
    } else if (const int n = ScreenText::numberAfter(name, "Level"); n >= 1) {
        clickLevel(n);
    } else if (const int wp = ScreenText::numberAfter(name, "WeaponW"); wp >= 1) {
        clickWeapon(wp);
    }
    if (sound_) clickSound();
}

void StoreKor1::showLevels() { ShowLevel(false); }

// The mode is set first because ShowLevel reads it to pick the controls and the level reached.
void StoreKor1::chooseMode(int mode) {
    if (ModeManagerR* mm = GameR::modeManager.get()) mm->curMode = mode;
    ShowLevel(false);
}
void StoreKor1::chooseCompetitive() { chooseMode(GameMode::CompetitiveMode); }
void StoreKor1::chooseBreakBomb() { chooseMode(GameMode::BreakBomb); }
void StoreKor1::chooseHostageRescue() { chooseMode(GameMode::HostageRescue); }

void StoreKor1::nextPage() {
    ++curPage;
    ShowLevel(false);
}

void StoreKor1::previousPage() {
    // Page 0 is the first: going back from it does nothing and makes no sound.
    if (curPage == 0) {
        sound_ = false;
        return;
    }
    --curPage;
    ShowLevel(false);
}

void StoreKor1::equipWeapon() {
    if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) s->PlayEquip();
    if (GameR::weaponManager) GameR::weaponManager->EquipeGun(curWp);
    ShowWp();
    sound_ = false;
}

void StoreKor1::addEnemy() {
    ++GangsterQModeManager::eCount;
    setText(eCount, std::to_string(GangsterQModeManager::eCount));
}

void StoreKor1::removeEnemy() {
    if (GangsterQModeManager::eCount <= kMinECount) {
        sound_ = false;
        return;
    }
    --GangsterQModeManager::eCount;
    setText(eCount, std::to_string(GangsterQModeManager::eCount));
}

void StoreKor1::play() {
    // Hostage rescue shows its level information first; the other modes start loading from here.
    if (currentMode() == GameMode::HostageRescue) {
        if (LevelInfoKor1* info = LevelInfoKor1::levelInfoKor1.get()) info->ShowLevelInfo(true);
    } else {
        startRoutine("LoadScene"_name);
        ShowProgressUI();
    }
}

void StoreKor1::backToMenu() {
    HideAll();
    if (MenuKor1* menu = MenuKor1::menuScript.get()) menu->ShowMenu();
}

void StoreKor1::freeCoins() {
    // The coins are given in the editor alone; elsewhere the button does nothing but click.
    if (!engine::Device::isEditor()) return;
    if (PlayerR* p = profile()) p->setCoins(p->coins() + kDesktopFreeCoins);
    sound_ = false;
}

void StoreKor1::collectMapRanking() {
    // The name is shared by each map's row: the row the button sits on says which map.
    const engine::Object* button = engine::UiSystem::currentButton();
    const engine::Object* row = button ? button->parent() : nullptr;
    // With no button or no parent the result is -1, which the test below rejects. A row named
    // "Map2" gives 2.
    const int map = row ? ScreenText::numberAfter(row->name(), "Map") : -1;
    if (PlayerR* p = profile(); p && map > 0) p->getCTJ(map);
}

void StoreKor1::collectAllRankings() {
    if (PlayerR* p = profile())
        for (int map = 1; map <= kMapButtons; ++map) p->getCTJ(map);
}

void StoreKor1::clickMap(int m) {
    MapManagerR* mm = GameR::mapManager.get();
    if (!mm) return;
    // Maps 1 and 2 skip the purchase. For the others a false from BuyMap ends the click before the
    // current map changes.
    if (m >= kFirstBoughtMap) {
        MapR* map = mm->GetMapByIndex(m - 1);
        if (!map) return;
        if (!Shop::BuyMap(*map)) return;
    }
    mm->SetCurMapIndex(m);
    ShowLevel(false);
}

void StoreKor1::clickLevel(int n) {
    // The button's number is the slot on the page, so the page offset is added before the test
    // against the level reached.
    n += kLevelsOnPage * curPage;
    engine::Log::info("level:" + std::to_string(n));
    if (n > LevelReached()) return;
    // Stored first, then read back by ShowLevel(true); ShowLevel(false) would overwrite it with
    // the level reached.
    if (int* chosen = ModeCounters::CurSelectLevel(currentMode())) *chosen = n;
    ShowLevel(true);
}

void StoreKor1::clickWeapon(int n) {
    // Grenades are the grenade stock's, not a gun of this list.
    if (n - 1 == GUNS::BOMB || !GameR::weaponManager || !GameR::weaponManager->GetWeapon(n - 1)) return;
    // "WeaponW3" sets index 2, and curWp then steers equipping, buying and clips as well as
    // drawing.
    curWp = n - 1;
    ShowWp();
}

void StoreKor1::buyWeapon() {
    sound_ = false;  // the purchase has its own sound
    WeaponManagerR* wm = GameR::weaponManager.get();
    WeaponR* w = wm ? wm->GetWeapon(curWp) : nullptr;
    if (!w || w->active) return;  // an owned gun is not sold again
    if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) s->PlayBuyBullet();
    const int gun = curWp;
    // The grant both unlocks and equips, so ShowWp below finds the gun owned and in use.
    const auto grant = [w, wm, gun](int) {
        w->setActive(true, false);
        wm->EquipeGun(gun);
    };
    if (Shop::Buy(1, w->price(), grant) != 1) return;
    ShowWp();
}

void StoreKor1::buyClips() {
    WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(curWp) : nullptr;
    if (!w || !w->active) {
        if (ShowMessage* msg = ShowMessage::msg.get()) msg->showMsg(GameStringR::cantBuyBullet);
        sound_ = false;
        return;
    }
    if (Shop::Buy(kClipsPerPurchase, w->clipPrice, [w](int n) { w->setClips(w->clips + n, false); }) > 0) {
        ShowWp();
        if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) s->PlayBuyBullet();
    }
}

// Sells defence by the point at 1 coin each: "50" in the input costs 50 and raises defense by 50.
// Zero, the answer for unreadable text, stops before the shop.
void StoreKor1::upgradeDefense() {
    PlayerR* p = profile();
    const int points = input ? TypedPoints(input->value) : 0;
    if (!p || points <= 0) return;
    if (Shop::Buy(points, 1, [p](int k) { p->setDefense(p->defense() + static_cast<float>(k)); }) > 0) {
        ShowSetting();
    }
}

ZK_REGISTER_COMPONENT(StoreKor1)

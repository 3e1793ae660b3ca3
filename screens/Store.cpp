/*
 * Runs the tabbed store: a click's name arrives in BtnClick::btnname, a response method acts on
 * it, and the tab is drawn again from the game managers. ShowStore is the hub for opening: it sets
 * GameR::gameState, hides the five panels, then calls the Show method that fills and raises the
 * wanted one. Purchases go through Shop::Buy with a callback that grants the goods. Ad callbacks
 * hold a handle to the store instead of a raw pointer, so they can outlive it. The back key is fed
 * into the same path as a click.
 */
#include "screens/Store.h"

#include <charconv>

#include "bridge/AdsManager.h"
#include "bridge/GameManager.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/GameSoundResR.h"
#include "game/GameStringR.h"
#include "game/MapManagerR.h"
#include "game/MapR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/NumericalModeManagers.h"
#include "screens/BtnClick.h"
#include "screens/LevelS.h"
#include "screens/Menu.h"
#include "screens/ModeCounters.h"
#include "screens/ScreenText.h"
#include "screens/ScreenUi.h"
#include "screens/Shop.h"
#include "screens/ShowMessage.h"
#include "screens/WpRecommend.h"
#include "zksdk/selfads/SelfAdsMgr.h"

engine::Handle<Store> Store::storeScript;
std::string Store::LScene = "map";

ZK_PROCESS_STATE_VALUES(Store, Store::storeScript, Store::LScene);

namespace {

// ShowWeapon prices this many clips and BuyClipsButton buys this many; both read the constant so
// the label matches the charge.
constexpr int kClipsPerPurchase = 5;
// The message in RewardCoins spells the amount out, so the two have to change together.
constexpr int kRewardCoins = 2000;
constexpr float kIconRefreshSeconds = 10;
// A cross-promoted game's store page.
constexpr const char* kPromotedPackage = "com.zkgame.sniper";
constexpr const char* kMapLocked = "This Map Is Locked";

using screenui::message;
using screenui::setText;

PlayerR* profile() { return PlayerR::profile.get(); }

}  // namespace

void Store::bind(engine::ClassBinder<Store>& b) {
    b.field("storeObj", &Store::storeObj);
    b.field("map", &Store::map);
    b.field("weapon", &Store::weapon);
    b.field("shop", &Store::shop);
    b.field("defense", &Store::defense);
    b.field("set", &Store::set);
    b.field("loading", &Store::loading);
    b.field("labelName", &Store::labelName);
    b.field("coins", &Store::coins);
    b.field("medical", &Store::medical);
    b.field("rankScores", &Store::rankScores);
    b.field("wps", &Store::wps);
    b.field("selectWpBg", &Store::selectWpBg);
    b.field("selectedWp", &Store::selectedWp);
    b.field("force", &Store::force);
    b.field("frate", &Store::frate);
    b.field("reload", &Store::reload);
    b.field("clips", &Store::clips);
    b.field("capacity", &Store::capacity);
    b.field("wpName", &Store::wpName);
    b.field("wpPrice", &Store::wpPrice);
    b.field("clipPrice", &Store::clipPrice);
    b.field("equipBtn", &Store::equipBtn);
    b.field("equip", &Store::equip);
    b.field("buyClips", &Store::buyClips);
    b.field("medicalCount", &Store::medicalCount);
    b.field("medicalPrice", &Store::medicalPrice);
    b.field("defensePoint", &Store::defensePoint);
    b.field("updateToNeed", &Store::updateToNeed);
    b.field("sensitivity", &Store::sensitivity);
    b.field("smoothSpeedSlider", &Store::smoothSpeedSlider);
    b.field("sensitivityV", &Store::sensitivityV);
    b.field("smoothSpeedLabel", &Store::smoothSpeedLabel);
    b.method("UpdateStore", &Store::UpdateStore);
    b.method("StoreBtnResponse", &Store::StoreBtnResponse);
    b.method("MapBtnResponse", &Store::MapBtnResponse);
    b.method("WeaponBtnResponse", &Store::WeaponBtnResponse);
    b.method("ShopBtnResponse", &Store::ShopBtnResponse);
    b.method("DefenseBtnResponse", &Store::DefenseBtnResponse);
    b.method("SetBtnResponse", &Store::SetBtnResponse);
    b.method("OnSSliderChange", &Store::OnSSliderChange);
    b.method("OnSSliderChange2", &Store::OnSSliderChange2);
    b.method("RewardCoins", &Store::RewardCoins);
    b.method("ShowLoading", &Store::ShowLoading);
}

// The back key, on its release: one step back from the screen on show.
void Store::onFrame() {
    if (!engine::Input::backKeyUp()) return;
    switch (GameR::gameState) {
        case GameState::LEVEL:
            // The handler is told what to do through btnname, so the name has to be in place
            // before the call.
            BtnClick::btnname = "Back";
            if (LevelS* l = LevelS::levelScript.get()) l->LevelBtnResponse();
            break;
        case GameState::MENU:
            BtnClick::btnname = "Exit";
            if (Menu* m = Menu::menuScript.get()) m->MenuBtnResponse();
            break;
        case GameState::MAP:
        case GameState::WEAPON:
        case GameState::SHOP:
        case GameState::SET:
        case GameState::DEFENSE:
            BtnClick::btnname = "Back";
            StoreBtnResponse();
            break;
        default: break;
    }
}

void Store::ShowStore(bool bShow, int gameState) {
    auto hideTabs = [&] {
        for (auto* panel : {&map, &weapon, &shop, &defense, &set})
            if (*panel) (*panel)->setActive(false);
    };
    // Closing does not write GameR::gameState here. With MENU the main menu is shown next; with
    // another value nothing is opened in the store's place.
    if (!bShow) {
        hideTabs();
        if (storeObj) storeObj->setActive(false);
        if (gameState == GameState::MENU)
            if (Menu* m = Menu::menuScript.get()) m->ShowMenu(true);
        return;
    }
    // The state is written before the tab is drawn, and the tabs are hidden first so that two
    // panels can't be up together after a switch.
    GameR::gameState = gameState;
    hideTabs();
    // The store is up before its tab fills in: the map tab's promotion icon,
    // placed the first time, only refreshes its game on a screen that is up.
    if (storeObj) storeObj->setActive(true);
    UpdateStore();
    const char* title = nullptr;
    switch (gameState) {
        case GameState::MAP:
            ShowMap(true);
            title = "Map";
            break;
        case GameState::WEAPON:
            ShowWeapon(true);
            title = "Weapon";
            break;
        case GameState::SHOP:
            ShowShop(true);
            title = "Shop";
            break;
        case GameState::SET:
            ShowSet(true);
            title = "Set";
            break;
        case GameState::DEFENSE:
            ShowDefense(true);
            title = "Defense";
            break;
        default: break;
    }
    // A state that is not a tab leaves title null: the store is up with no panel and the old title
    // stays.
    if (title) setText(labelName, title);
}

void Store::UpdateStore() {
    if (GameR::propManager && GameR::propManager->medical)
        setText(medical, std::to_string(GameR::propManager->medical->count));
    if (PlayerR* p = profile()) setText(coins, std::to_string(p->coins()));
}

void Store::ShowMap(bool bShow) {
    if (!bShow) {
        if (map) map->setActive(false);
        return;
    }
    // The loop index counts from 0, as getSniperModeLevel expects: label 0 shows map 1. A missing
    // mode manager ends the loop at once.
    for (std::size_t k = 0; k < rankScores.size() && GameR::modeManager; ++k)
        setText(rankScores[k], std::to_string(GameR::modeManager->getSniperModeLevel(static_cast<int>(k))));
    if (map) map->setActive(true);
    // The flag lives as long as this Store, so later visits to the tab don't ask for a second
    // icon.
    if (!hasADS) {
        engine::Object* canvas = storeObj ? storeObj->findChild("Canvas") : nullptr;
        ZkSDK::SelfAds::SelfAdsMgr::Instance().ShowSelfAdIcon({-560, -280, 0}, canvas, {1.2f, 1.2f, 1.2f},
                                                              kIconRefreshSeconds);
        hasADS = true;
    }
}

void Store::ShowWeapon(bool bShow) {
    if (!bShow) {
        if (weapon) weapon->setActive(false);
        return;
    }
    WeaponManagerR* wm = GameR::weaponManager.get();
    for (std::size_t i = 0; i < wps.size(); ++i) {
        if (!wps[i]) continue;
        const WeaponR* w = wm ? wm->GetWeapon(static_cast<int>(i)) : nullptr;
        if (engine::Object* l = wps[i]->findChild("Label"); l && w)
            if (auto* label = l->getComponent<engine::UiLabel>()) label->text = w->name;
        if (static_cast<int>(i) == curSWp && selectWpBg) {
            // The highlight is one object moved from entry to entry: it becomes the selected
            // entry's child, then is put at that entry's origin.
            selectWpBg->transform().setParent(&wps[i]->transform(), false);
            selectWpBg->transform().setLocalPosition({0, 0, 0});
        }
    }
    const WeaponR* w = wm ? wm->GetWeapon(curSWp) : nullptr;
    if (w) {
        if (selectedWp) selectedWp->setSpriteName(w->spriteName);
        setText(force, ScreenText::plainNumber(w->attackPower()));
        setText(frate, ScreenText::plainNumber(w->FRATES));
        setText(reload, ScreenText::plainNumber(w->RELOAD) + "S");
        setText(clips, std::to_string(w->clips));
        setText(capacity, std::to_string(w->bulletsPerClip));
        setText(wpName, w->name);
        setText(wpPrice, std::to_string(w->price()));
        // A clip price of 30 is shown as 5 * 30 = 150, the price of the whole purchase.
        setText(clipPrice, std::to_string(kClipsPerPurchase * w->clipPrice));
        // An owned gun shows equip when it is in use and equipBtn when it is not. A gun not yet
        // owned shows its price block, while the buttons for clips and equipping are hidden.
        const bool equipped = wm->CheckCurGunEquiped(curSWp);
        if (equip) equip->setActive(equipped);
        if (equipBtn) equipBtn->setActive(!equipped);
        engine::Object* priceBlock = wpPrice ? wpPrice->object().parent() : nullptr;
        if (priceBlock) priceBlock->setActive(!w->active);
        if (buyClips) buyClips->setActive(w->active);
        // This has to follow the equipBtn line above, which would show the button for an unowned
        // gun because it is not equipped.
        if (!w->active && equipBtn) equipBtn->setActive(false);
    }
    if (weapon) weapon->setActive(true);
}

void Store::ShowShop(bool bShow) {
    if (shop) shop->setActive(bShow);
}

// The label's text is the stored quantity. from_chars leaves q untouched when the text doesn't
// start with a number or the number is too large, so an empty or unreadable label counts as 1.
int Store::medkitsToBuy() const {
    int q = 1;
    if (medicalCount)
        std::from_chars(medicalCount->text.data(), medicalCount->text.data() + medicalCount->text.size(), q);
    return q;
}

void Store::ShowDefense(bool bShow) {
    if (!bShow) {
        if (defense) defense->setActive(false);
        return;
    }
    const int q = medkitsToBuy();
    if (GameR::propManager && GameR::propManager->medical)
        setText(medicalPrice, std::to_string(q * GameR::propManager->medical->price()));
    if (PlayerR* p = profile()) {
        // At level 3 the text offers Defense 4 and quotes needCoinsUpgrade(4), the same argument
        // the Upgrade button charges for.
        const int level = p->deflevel();
        setText(defensePoint, "Defense:" + std::to_string(level));
        setText(updateToNeed, "Upgrade To Defense " + std::to_string(level + 1) + "\r\nNeed " +
                                  std::to_string(NumericalZombieModeManager::needCoinsUpgrade(level + 1)) + " Coins.");
    }
    if (defense) defense->setActive(true);
}

void Store::ShowSet(bool bShow) {
    if (!bShow) {
        if (set) set->setActive(false);
        return;
    }
    // Should setValue raise a change event, the flag makes both slider handlers ignore it, so
    // drawing the tab does not write a setting back.
    drawingSet_ = true;
    // Inverse of the formula in OnSSliderChange: a setting of 1 puts the slider at 0.4, and (0.4 +
    // 0.1) * 2 gives 1 back.
    if (sensitivity) sensitivity->setValue(GameR::sensitivityValue * 0.5f - 0.1f);
    if (smoothSpeedSlider) smoothSpeedSlider->setValue(GameR::smoothSpeed * 0.5f - 0.1f);
    drawingSet_ = false;
    setText(sensitivityV, ScreenText::plainNumber(GameR::sensitivityValue));
    setText(smoothSpeedLabel, ScreenText::plainNumber(GameR::smoothSpeed));
    if (set) set->setActive(true);
}

int Store::StoreBtnResponse() {
    const std::string& name = BtnClick::btnname;
    // The comma form opens the tab and then returns 1, so the caller can tell a tab change from
    // the 0 of the other buttons.
    if (name == "TabMap") return ShowStore(true, GameState::MAP), 1;
    if (name == "Weapon") return ShowStore(true, GameState::WEAPON), 1;
    if (name == "Shop") return ShowStore(true, GameState::SHOP), 1;
    if (name == "Set") return ShowStore(true, GameState::SET), 1;
    if (name == "Defense") return ShowStore(true, GameState::DEFENSE), 1;
    if (name == "Back") {
        ShowStore(false, GameState::MENU);
    } else if (name == "Play") {
        // Play has two steps: outside the level select it opens that screen, and inside it the
        // level starts.
        if (GameR::gameState == GameState::LEVEL) startLevel();
        else if (LevelS* l = LevelS::levelScript.get()) l->ShowLevelS(true);
    } else if (name == "Rate") {
        GameManager::RateGame();
    } else if (name == "FreeCoins") {
        // The shop tab's reward, which shows in the top bar at once.
        engine::Handle<Store> self(this);
        // The reward is paid in the callback, not on the click; if the store is gone by then, the
        // handle yields null and the callback does nothing.
        AdsManager::ShowRewardAds(
            [self] {
                if (Store* s = self.get()) s->RewardCoins();
            },
            -1, std::nullopt);
    } else if (name == "btnWp") {
        if (WpRecommend* w = WpRecommend::wpRecommendScript.get()) w->Show(true, GUNS::NULL_);
    } else if (name == "ACHV") {
        GameManager::ShowAchievementsRequested();
    } else if (name == "Game1") {
        GameManager::OpenDownload(kPromotedPackage);
    }
    return 0;
}

void Store::startLevel(std::function<void()> load) {
    // -1 stands for no level chosen: the level reached on the current map is put in. curMapIndex1
    // counts from 1, so map 3 asks for index 2.
    if (ModeCounters::SniperLevel() == -1 && GameR::modeManager && GameR::mapManager)
        ModeCounters::SniperLevel() = GameR::modeManager->getSniperModeLevel(GameR::mapManager->curMapIndex1 - 1);
    AdsManager::HideBanner();
    // The default load runs after the ad, so it holds a handle and does nothing if the store has
    // been destroyed meanwhile. It must be set before load is moved into the ad call.
    if (!load) {
        load = [self = engine::Handle<Store>(this)] {
            if (Store* s = self.get()) s->ShowLoading();
        };
    }
    AdsManager::ShowFullAds(std::move(load), true);
}

void Store::ShowLoading() {
    if (loading) loading->setActive(true);
    LevelS::LoadCurrentMap(LScene);
}

void Store::MapBtnResponse() {
    const std::string& name = BtnClick::btnname;
    // "Map2" gives n = 2: GetMapByIndex counts from 0 and gets 1, SetCurMapIndex counts from 1 and
    // gets 2.
    if (const int n = ScreenText::numberAfter(name, "Map"); n > 0) {
        // A map not yet bought (in the Kor1 store) is not played here for free.
        if (const MapR* m = GameR::mapManager ? GameR::mapManager->GetMapByIndex(n - 1) : nullptr; m && !m->active) {
            message(kMapLocked);
            return;
        }
        if (GameR::mapManager) GameR::mapManager->SetCurMapIndex(n);
        if (LevelS* l = LevelS::levelScript.get()) l->ShowLevelS(true);
    } else if (ScreenText::numberAfter(name, "Rank") >= 0) {
        GameManager::ShowLeaderboardsRequested();
    }
}

void Store::WeaponBtnResponse() {
    const std::string& name = BtnClick::btnname;
    WeaponManagerR* wm = GameR::weaponManager.get();
    if (!wm) return;
    // "LW4" selects weapon index 3. A missing weapon is refused before curSWp changes, so the tab
    // keeps a selection it can draw.
    if (const int n = ScreenText::numberAfter(name, "LW"); n > 0) {
        // Grenades are the grenade stock's, not a gun of this tab.
        if (n - 1 == GUNS::BOMB || !wm->GetWeapon(n - 1)) return;
        curSWp = n - 1;
        ShowWeapon(true);
        return;
    }
    WeaponR* w = wm->GetWeapon(curSWp);
    if (!w) return;
    GameSoundResR* sound = GameSoundResR::gameSoundRes.get();
    if (name == "UnlockButton") {
        const int gun = curSWp;
        const auto grant = [w, wm, gun](int) {
            w->setActive(true, false);
            wm->EquipeGun(gun);
        };
        // An owned gun is not sold again.
        if (!w->active && Shop::Buy(1, w->price(), grant) == 1) {
            ShowWeapon(true);
        }
        UpdateStore();
    } else if (name == "EquipButton") {
        wm->EquipeGun(curSWp);
        ShowWeapon(true);
        if (sound) sound->PlayEquip();
    } else if (name == "BuyClipsButton") {
        // Clips are sold for owned guns alone; this refuses even if a click arrives while the
        // button is hidden.
        if (!w->active) {
            message(GameStringR::cantBuyBullet);
            return;
        }
        if (Shop::Buy(kClipsPerPurchase, w->clipPrice, [w](int n) { w->setClips(w->clips + n, false); }) > 0) {
            if (sound) sound->PlayBuyBullet();
            ShowWeapon(true);
        }
        UpdateStore();
    }
}

void Store::ShopBtnResponse() {
    const std::string& name = BtnClick::btnName;
    if (name != "CoinsButton" && name != "WatchAdButton") return;
    engine::Handle<Store> self(this);
    AdsManager::ShowRewardAds(
        [self] {
            if (Store* s = self.get()) s->RewardCoins();
        },
        -1, std::nullopt);
}

void Store::RewardCoins() {
    if (PlayerR* p = profile()) p->setCoins(p->coins() + kRewardCoins);
    message("Get 2000 Coins.");
    UpdateStore();
}

void Store::DefenseBtnResponse() {
    const std::string& name = BtnClick::btnname;
    const int q = medkitsToBuy();
    if (name == "Add") {
        // The label is written first because ShowDefense reads the quantity back from it to work
        // out the price.
        setText(medicalCount, std::to_string(q + 1));
        ShowDefense(true);
    } else if (name == "Reduce") {
        // One is the smallest order: at 1 the click changes nothing.
        if (q < 2) return;
        setText(medicalCount, std::to_string(q - 1));
        ShowDefense(true);
    } else if (name == "BuyM") {
        PropR* kit = GameR::propManager ? GameR::propManager->medical : nullptr;
        if (!kit) return;
        // The whole order goes in as the quantity; with 2 kits in stock and n = 3 the count
        // becomes 5.
        if (Shop::Buy(q, kit->price(), [kit](int n) { kit->setCount(kit->count + n, false); }) > 0) {
            ShowDefense(true);
            UpdateStore();
        }
    } else if (name == "Upgrade") {
        PlayerR* p = profile();
        if (!p) return;
        // Worked out once, so the price asked and the level granted belong to the same step.
        const int next = p->deflevel() + 1;
        if (Shop::Buy(1, NumericalZombieModeManager::needCoinsUpgrade(next),
                      [p, next](int) { p->setDefLevel(next); }) == 1) {
            ShowDefense(true);
            UpdateStore();
        }
    }
}

// The settings are saved as they change, so a restart keeps them.
void Store::OnSSliderChange() {
    if (!sensitivity || drawingSet_) return;
    // A slider at 0 gives 0.2 and one at 1 gives 2.2, so the offset keeps the setting above zero
    // at the bottom. The label reads GameR's value back and so shows what was kept.
    GameR::SetSensitivityValue((sensitivity->value() + 0.1f) * 2);
    setText(sensitivityV, ScreenText::twoDecimals(GameR::sensitivityValue));
}

void Store::OnSSliderChange2() {
    if (!smoothSpeedSlider || drawingSet_) return;
    // Same mapping as the sensitivity; ShowSet holds the inverse for both and has to change with
    // them.
    GameR::SetSmoothSpeed((smoothSpeedSlider->value() + 0.1f) * 2);
    setText(smoothSpeedLabel, ScreenText::twoDecimals(GameR::smoothSpeed));
}

ZK_REGISTER_COMPONENT(Store)

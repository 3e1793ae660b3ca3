#pragma once
// The classic store of the menu scene: five tab panels (maps, weapons, shop,
// defence, settings) under one top bar with the tab title, the coin balance
// and the medkit count. Each open tab is a game state (1, 2, 27, 30, 41); the
// router hands those clicks to StoreBtnResponse (the buttons all tabs share)
// and then to the tab's own handler. "Play" in the level select's state (9)
// starts the level behind a full-screen ad.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class UiLabel;
class UiSlider;
class UiSprite;
}  // namespace engine

class Store : public engine::Component {
    ZK_COMPONENT(Store, engine::Component)
public:
    static engine::Handle<Store> storeScript;  // published when created
    static std::string LScene;                 // the scene to load

    // Panels.
    engine::Handle<engine::Object> storeObj, map, weapon, shop, defense, set, loading;
    // The top bar.
    engine::Handle<engine::UiLabel> labelName, coins, medical;
    // Map tab: the level reached on maps 1 to 4.
    std::vector<engine::Handle<engine::UiLabel>> rankScores;
    // Weapon tab: one entry per weapon index (each with a child "Label").
    std::vector<engine::Handle<engine::Object>> wps;
    engine::Handle<engine::Object> selectWpBg;
    engine::Handle<engine::UiSprite> selectedWp;
    engine::Handle<engine::UiLabel> force, frate, reload, clips, capacity, wpName, wpPrice, clipPrice;
    engine::Handle<engine::Object> equipBtn, equip, buyClips;
    // Defence tab: medicalCount's text is the number of medkits to buy.
    engine::Handle<engine::UiLabel> medicalCount, medicalPrice, defensePoint, updateToNeed;
    // Settings tab.
    engine::Handle<engine::UiSlider> sensitivity, smoothSpeedSlider;
    engine::Handle<engine::UiLabel> sensitivityV, smoothSpeedLabel;

    int curSWp = 0;       // the weapon shown on the weapon tab
    bool hasADS = false;  // the cross-promotion icon has been placed on the map tab

    static void bind(engine::ClassBinder<Store>& b);
    void onCreate() override { storeScript = this; }
    void onFrame() override;

    // true: state gameState and its tab shown; false: the store closed (and
    // the main menu opened when gameState is 23).
    void ShowStore(bool bShow, int gameState);
    // The coin balance and medkit count into the top bar.
    void UpdateStore();
    void ShowMap(bool bShow);
    void ShowWeapon(bool bShow);
    void ShowShop(bool bShow);
    void ShowDefense(bool bShow);
    void ShowSet(bool bShow);

    // The shared buttons; 1 when the click opened a tab.
    int StoreBtnResponse();
    void MapBtnResponse();
    void WeaponBtnResponse();
    void ShopBtnResponse();
    void DefenseBtnResponse();
    void SetBtnResponse() {}
    // The settings sliders' change events (the looks' sensitivity and smoothing).
    void OnSSliderChange();
    void OnSSliderChange2();
    // The shop tab's rewarded ad, earned: 2000 coins.
    void RewardCoins();
    // After the full-screen ad that precedes a level: the loading panel and the load.
    void ShowLoading();
    // The start of a classic level: the banner hidden, then the full-screen
    // ad, then `load` (this store's ShowLoading when none is given) when the
    // ad ends or none can be shown.
    void startLevel(std::function<void()> load = {});

private:
    bool drawingSet_ = false;  // the settings tab sets its sliders: not a player's change
    int medkitsToBuy() const;
};

#pragma once
// The Kor1 set's store: one root with five panels (levels and maps, weapons,
// shop, ranking, settings) and a tab mark for each. It plays the competitive,
// hostage-rescue and break-bomb modes: the competitive block sets the target
// and the difficulty, the two timed modes pick a level from pages of nine.
// Its buttons call OnClick by name, which reads the clicked button's object
// name as the router publishes it for every button (BtnClick::btnname); the
// router's table routes no state to this store.
//
// "PlayBtn" loads the current map's scene behind the store's own progress
// bar (state 13, SceneLoadBar); the hostage rescue first shows the level's
// targets (LevelInfoKor1), which then loads the same way.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class UiLabel;
class UiProgressBar;
class UiSlider;
class UiSprite;
class UiTextInput;
}  // namespace engine

class StoreKor1 : public engine::Component {
    ZK_COMPONENT(StoreKor1, engine::Component)
public:
    static engine::Handle<StoreKor1> storeScript;  // published when it starts
    static std::string LScene;                     // "map", then the scene being loaded

    // Levels on a page, and the level tints (red, green, blue, alpha out of 255).
    static constexpr int kLevelsOnPage = 9;
    static constexpr engine::Color kLockedTint{56 / 255.0f, 56 / 255.0f, 56 / 255.0f, 219 / 255.0f};
    static constexpr engine::Color kReachedTint{56 / 255.0f, 1, 56 / 255.0f, 219 / 255.0f};
    static constexpr engine::Color kChosenTint{1, 191 / 255.0f, 0, 219 / 255.0f};
    // The competitive target never goes below this.
    static constexpr int kMinECount = 2;

    // Panels.
    engine::Handle<engine::Object> storeKor1, wpKor1, shopKor1, setKor1, mapKor1, rankKor1;
    // Tab marks: 0 levels and maps, 1 weapons, 2 shop, 3 ranking, 4 settings.
    std::vector<engine::Handle<engine::Object>> selectedTab;
    engine::Handle<engine::UiLabel> coins;

    // Weapons panel. A list entry per weapon index from 0, with children
    // "Name" (label), "Price" (a block with a label "Price"), "Sprite" and
    // "lock" (the selection mark).
    std::vector<engine::Handle<engine::Object>> wpList;
    engine::Handle<engine::UiLabel> wpName, power, frate, clips, price, clipPrice;
    engine::Handle<engine::UiSprite> weapon;
    engine::Handle<engine::Object> buyBtn, buyClipBtn, equipBtn, equip;
    int curWp = 0;
    float wpScaleX = 1, wpScaleY = 1;  // the gun picture against the reference sprite "1AK47"

    // Levels and maps panel. A map mark per map, each with a sibling
    // "lock COIN" holding a label "Result"; mode marks 0 competitive,
    // 1 break-bomb, 2 hostage rescue; `level` holds "Level1" to "Level9",
    // each with "Num1", "Background", "Stars1" to "Stars3".
    std::vector<engine::Handle<engine::Object>> maps, selectModes;
    engine::Handle<engine::UiLabel> modeDesc, eCount;
    engine::Handle<engine::Object> gangsterAndAiSet, level, lr;
    engine::Handle<engine::UiSlider> eAiSlider;  // difficulty 0 to 100 as 0 to 1
    int levelCount = kLevelsOnPage;
    int curPage = 0;
    int curSelectLevel = 1;

    // Ranking panel: one label per map 1 to 4.
    std::vector<engine::Handle<engine::UiLabel>> levelModes, hostageModes, customModes;

    // Settings panel; `input` holds the defence points to buy.
    engine::Handle<engine::UiSlider> sensitivity, smoothSpeedSlider;
    engine::Handle<engine::UiLabel> sensitivityValue, smoothSpeedLabel, defense;
    engine::Handle<engine::UiTextInput> input;

    engine::Handle<engine::UiProgressBar> slider;  // the loading progress

    // Declared by the layout, not used.
    engine::Handle<engine::Object> wpBtn, shopBtn, setBtn, mapBtn, rankBtn, modes, wVFreeCoinsBtn;

    static void bind(engine::ClassBinder<StoreKor1>& b);
    void onStart() override;
    void onGui() override;
    // The back key while the store is on show: back to the menu, as "ExitBtn" goes.
    void BackKey();

    // Open the store on one panel.
    void ShowWp();
    void ShowShop();
    // bSelectedLevel: keep the timed mode's chosen level; else the highest reached is chosen.
    void ShowLevel(bool bSelectedLevel);
    void ShowSetting();
    void ShowRank();
    // Hides the root and every panel.
    void HideAll();

    void OnClick();

    void ShowMode();
    void ShowSelectedTab(int tabIndex);
    void ShowSelectedMode(int modeIndex);
    void ShowMapsInfo(bool bSelectedLevel);
    void ShowAiAndECount();

    // Slider change events.
    void SensitivityChange();
    void SmoothSpeedChange();
    void AiSliderChange();

    void updateStoreKor1();

    // Saves the look settings, state 13, the progress bar shown.
    void ShowProgressUI();
    void CompleteSlider();
    // The loading routine: the held load of the current map.
    engine::Routine LoadScene() { return LoadCurrentMap(LScene); }

    // The load both Kor1 screens use: `lscene` = "map" + the current map,
    // logged, loaded into GameR::async with its activation held back, waited for.
    static engine::Routine LoadCurrentMap(std::string& lscene);
    // The level reached on the current map in the current mode (1 outside the timed modes).
    static int LevelReached();
    // The defence points typed into the settings: a whole number from 0, or 0
    // when the text is empty, not a number or too large.
    static int TypedPoints(std::string_view text);

private:
    enum Panel { kLevels, kWeapons, kShop, kRank, kSettings };
    void open(int state, Panel panel);
    void clickLevel(int n);
    void clickMap(int m);
    void clickWeapon(int n);
    // The store's buttons by object name, with the member that answers each;
    // a member clears sound_ when the click makes no click sound.
    struct Button {
        std::string_view name;
        void (StoreKor1::*press)();
    };
    static const Button* button(std::string_view name);
    void click();
    void showLevels();
    void chooseMode(int mode);
    void chooseCompetitive();
    void chooseBreakBomb();
    void chooseHostageRescue();
    void nextPage();
    void previousPage();
    void equipWeapon();
    void buyWeapon();
    void buyClips();  // of the gun on show, which must be owned
    void upgradeDefense();
    void addEnemy();  // the competitive block's enemy count
    void removeEnemy();
    void play();
    void backToMenu();
    void freeCoins();  // on the desktop only
    void collectMapRanking();
    void collectAllRankings();

    bool drawing_ = false;  // the store sets its own sliders: not a player's change
    bool sound_ = true;     // the click being answered makes the click sound
};

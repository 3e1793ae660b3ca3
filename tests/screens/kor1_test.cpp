// The Kor1 screen set on its authored menu scene (Kor1): the menu, the store's
// panels, modes, target and difficulty, level pages, map and weapon purchases,
// the typed defence points, the level load behind the progress bar, the level
// information and the two dialogs, driven by clicks on their buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Calls.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiLayout.h"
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
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/GangsterQModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "player/PlayerRManager.h"
#include "screens/ExitKor1.h"
#include "screens/LevelInfoKor1.h"
#include "screens/MenuKor1.h"
#include "screens/PlayRateKor1.h"
#include "screens/ShowMessage.h"
#include "screens/StoreKor1.h"

namespace {

// The time handed to each steps call, in seconds: 5 frames make a tenth of a second and 60 frames
// 1.2 seconds, which is what the waits below are counted in.
constexpr float kFrame = 0.02f;
// Full scene path of the store's root. The shown and fire helpers look objects up by such full
// paths, while click and text are given just the end of a path.
const std::string kStore = "UI Root/StoreKor1/Store";

// Fixture that gives each test a freshly loaded menu scene with an empty sound record. Its
// accessors read the game's static pointers at each call, so after another startMenu they yield
// whatever the newly loaded scene has registered there.
class Kor1Test : public screentest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        startMenu();
    }
    // Loads the scene again, runs one frame so the screens get their start, then empties the sound
    // record so that later counts hold only a test's own clicks. Tests with a table call it per
    // case to get back to the menu. A failed ASSERT ends only this helper, though the test is
    // still marked as failed.
    void startMenu() {
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("Kor1"));
        steps(1, kFrame);
        clearSounds();
    }
    // A finger's tap on the button.
    void click(const std::string& name) {
        // The name is the end of a button's path and must be long enough to tell buttons apart:
        // the menu, the store's level page and the level information each have a PlayBtn. The
        // frame after the tap lets its effects settle before the checks.
        w().system<engine::UiSystem>().click(name);
        steps(1, kFrame);
    }
    // The screen's click handler as that button would call it, whether or not
    // a finger could reach the button now.
    template <class Screen>
    void fire(const std::string& path, Screen& screen) {
        // The search has to take in inactive objects, because tests use this helper on hidden
        // buttons such as the clip button of a gun that is not owned.
        engine::Object* button =
            w().findFirst(true, [&](const engine::Object& o) { return engine::objectPath(o) == path; });
        ASSERT_TRUE(button) << path;
        // OnClick takes no argument, so the handler learns which button was pressed from this
        // scope. It lasts until the helper returns and so covers the frame below as well.
        engine::UiSystem::CurrentButtonScope scope(*button);
        screen.OnClick();
        steps(1, kFrame);
    }
    // A finger pressed on the slider at `value` of its width.
    void drag(engine::UiSlider& slider, float value) {
        // The press point runs along the edge from corner 0 to corner 3: 0 is the left end, 1 the
        // right end and 0.5 the middle. The quad is in screen space, so the slider must already be
        // laid out.
        engine::Quad q;
        ASSERT_TRUE(engine::UiLayout::screenQuad(slider.object(), q));
        slider.pointerPressed(q.corners[0] + (q.corners[3] - q.corners[0]) * value);
    }
    std::string text(const std::string& path) {
        return w().system<engine::UiSystem>().find<engine::UiLabel>(path).text;
    }
    // True only when the object and its parents are active, so a panel under a closed store reads
    // as hidden. A path that finds nothing also gives false, so a check for hidden means most
    // beside a check that the same path can be shown.
    bool shown(const std::string& path) {
        engine::Object* o = w().find(path);
        return o && o->activeInHierarchy();
    }
    // The slot is the place on the page, 1 to 9, not the level number: level 12 is slot 3 of the
    // second page. The lookups are not checked for null, so the slot must exist.
    engine::Color tint(int slot) {
        return w()
            .find(kStore + "/Levels/Level/Level" + std::to_string(slot) + "/Background")
            ->getComponent<engine::UiSprite>()
            ->color;
    }
    // Button sounds since the last clearSounds. Tests use the count to tell an accepted click from
    // a refused one, which in several places is silent.
    int clicks() { return w().system<engine::AudioSystem>().playCount(GameSoundResR::gameSoundRes->button->name); }
    int playsOf(const GameSoundResR::Clip& clip) { return w().system<engine::AudioSystem>().playCount(clip->name); }
    void clearSounds() { w().system<engine::AudioSystem>().clearPlays(); }
    StoreKor1& store() { return *StoreKor1::storeScript; }
    PlayerR& player() { return *PlayerRManager::player; }
    ModeManagerR& modes() { return *GameR::modeManager; }
    MapManagerR& mapsOf() { return *GameR::mapManager; }
    // Guns are numbered from 0, while their list entries are named from 1: gun g belongs to the
    // entry "WeaponW" followed by g + 1.
    WeaponR& gun(int g) { return *GameR::weaponManager->GetWeapon(g); }
    // The settings panel from the menu, with that balance and 4 defence points.
    void openSettings(int balance) {
        // The order matters: the scene is loaded first, and the coins and defence are set before
        // the click so that the panel draws them when it opens.
        startMenu();
        player().setCoins(balance);
        player().setDefense(4);
        click("MenuKor1/Menu/SettingBtn");
    }
    // Upgrade took `points` of the balance and added them to the 4 defence points.
    void expectBought(int balance, int points) {
        // One point costs one coin. With a balance of 100 and 12 points, the defence is 16, the
        // coins are 88 and the label reads "Defense:16".
        EXPECT_FLOAT_EQ(player().defense(), 4.0f + static_cast<float>(points));
        EXPECT_EQ(player().coins(), balance - points);
        EXPECT_EQ(text("Settings/Defense"), "Defense:" + std::to_string(4 + points));
    }
    // The store's level page in `mode` on `map`.
    void openLevels(int mode, int map) {
        // Mode and map are set before the click because the page is drawn for them as it opens.
        // The map counts from 1 here, whereas GetMapByIndex and the first argument of the level
        // setters count from 0.
        modes().curMode = mode;
        mapsOf().SetCurMapIndex(map);
        click("MenuKor1/Menu/PlayBtn");
        ASSERT_EQ(GameR::gameState, GameState::LEVEL);
    }
};

// Runs parallel to kTabs: the tab at an index opens the panel at the same index, so a new panel
// needs an entry in both arrays at the same place.
const char* const kPanels[] = {"Levels", "Weapons", "Shop", "Rank", "Settings"};
const char* const kTabs[] = {"LevelBtn", "weaponBtn", "ShopBtn", "rankBtn", "SettingBtn"};

// Each menu button is tried from a fresh menu, because the case before may have left the store or
// the exit dialog open.
TEST_F(Kor1Test, TheMenuOpensAtOnceAndItsButtonsOpenTheStorePanels) {
    struct Case {
        const char* button;
        int state;
        const char* panel;  // nullptr: the menu stays (under the exit dialog for Exit)
    };
    // The share, rate and more buttons leave both the state and the menu as they were. Exit
    // changes the state but keeps the menu visible beneath its dialog, hence its null panel.
    const Case cases[] = {
        {"PlayBtn", GameState::LEVEL, "Levels"},        {"ShopBtn", GameState::SHOP2, "Shop"},
        {"SettingBtn", GameState::SETTING, "Settings"}, {"ExitBtn", GameState::EXIT, nullptr},
        {"ShareBtn", GameState::MENU, nullptr},         {"RateBtn", GameState::MENU, nullptr},
        {"MoreBtn", GameState::MENU, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        startMenu();
        EXPECT_EQ(GameR::gameState, GameState::MENU);
        EXPECT_TRUE(shown("UI Root/MenuKor1/Menu"));
        EXPECT_FALSE(shown(kStore));
        click(std::string("MenuKor1/Menu/") + c.button);
        // Waits 60 frames, 1.2 seconds, so that anything a button sets off later would already
        // show in the state, the panels and the sound count checked below.
        steps(60, kFrame);  // past the delayed calls
        EXPECT_EQ(GameR::gameState, c.state);
        EXPECT_EQ(shown("UI Root/MenuKor1/Menu"), c.panel == nullptr);
        // The null test comes first, so a string is never compared with a null pointer. For a
        // button without a panel, all five panels are expected to be hidden.
        for (const char* p : kPanels) EXPECT_EQ(shown(kStore + "/" + p), c.panel && std::string(p) == c.panel) << p;
        EXPECT_EQ(shown("UI Root/ExitKor1/Exit"), c.state == GameState::EXIT) << "only Exit opens the exit dialog";
        EXPECT_EQ(clicks(), 1);
    }
}

// The health is lowered to 30 and the menu scene loaded again; only its start can bring the value
// back to 100.
TEST_F(Kor1Test, AMenuStartRestoresTheHealth) {
    player().setBlood(30);
    startMenu();
    EXPECT_FLOAT_EQ(player().getBlood(), 100);
    EXPECT_TRUE(MenuKor1::bStarted);
}

TEST_F(Kor1Test, EachTabOpensOnePanelWithItsMarkAndStateAndExitReturnsToTheMenu) {
    // In the order of kTabs. The ranking shares the WEAPON state with the weapon tab, so the state
    // alone cannot tell those two apart; the panel and mark checks in the inner loop do.
    const int states[] = {GameState::LEVEL, GameState::WEAPON, GameState::SHOP2, GameState::WEAPON, GameState::SETTING};
    click("MenuKor1/Menu/PlayBtn");
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(kTabs[t]);
        // Cleared inside the loop, so that the count of 1 below is for this tab alone.
        clearSounds();
        click(kTabs[t]);
        EXPECT_EQ(GameR::gameState, states[t]);
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(shown(kStore + "/" + kPanels[p]), p == t) << kPanels[p];
            EXPECT_EQ(shown(kStore + "/Top/" + kTabs[p] + "/Selected"), p == t) << kTabs[p];
        }
        EXPECT_EQ(text("Store/Top/Coins"), std::to_string(player().coins()));
        EXPECT_EQ(clicks(), 1);
    }
    // The coin display in the store's top bar is a second way into the shop, beside the shop tab.
    click("CoinsBtn");
    EXPECT_EQ(GameR::gameState, GameState::SHOP2);
    click("StoreKor1/Store/Top/ExitBtn");
    EXPECT_EQ(GameR::gameState, GameState::MENU);
    EXPECT_FALSE(shown(kStore));
    EXPECT_TRUE(shown("UI Root/MenuKor1/Menu"));
}

// The three menu entries into the store are each tried from six modes. Sniper, zombie and knife
// turn into competitive, while competitive, hostage rescue and bomb keep their mode.
TEST_F(Kor1Test, TheStoreOpensOnlyInItsOwnModes) {
    struct Case {
        int before, after;
    };
    const Case cases[] = {
        {GameMode::SniperMode, GameMode::CompetitiveMode},  {GameMode::ZombieMode, GameMode::CompetitiveMode},
        {GameMode::KnifeMode, GameMode::CompetitiveMode},   {GameMode::CompetitiveMode, GameMode::CompetitiveMode},
        {GameMode::HostageRescue, GameMode::HostageRescue}, {GameMode::BreakBomb, GameMode::BreakBomb},
    };
    for (const Case& c : cases) {
        for (const char* entry : {"PlayBtn", "ShopBtn", "SettingBtn"}) {
            SCOPED_TRACE(testing::Message() << GameMode::name(c.before) << " from " << entry);
            startMenu();
            // Set after the menu has started and just before the click, so the value checked
            // afterwards is the work of the click.
            modes().curMode = c.before;
            click(std::string("MenuKor1/Menu/") + entry);
            EXPECT_EQ(modes().curMode, c.after);
        }
    }
    // A fresh start is in the sniper mode: the first "PlayBtn" loads a competitive level.
    startMenu();
    modes().curMode = GameMode::SniperMode;
    mapsOf().SetCurMapIndex(2);
    click("MenuKor1/Menu/PlayBtn");
    // This text belongs to the competitive block, so the mode has already been switched before the
    // page is drawn and not only when the level loads.
    EXPECT_EQ(text("ModeDesc"), "SET COUNT AND AI");
    click("StoreKor1/Store/Levels/PlayBtn");
    EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    EXPECT_EQ(modes().curMode, GameMode::CompetitiveMode);
    EXPECT_EQ(StoreKor1::LScene, "map2");
}

TEST_F(Kor1Test, TheStoresOtherButtonsOnlySound) {
    struct Case {
        const char* tab;
        const char* button;
    };
    // On a device the free coins are not granted; the rest have no effect in this set.
    const Case cases[] = {
        {"ShopBtn", "FreeCoinsBtn"},        {"ShopBtn", "WVFreeCoinsBtn"},      {"ShopBtn", "DHModeBtn"},
        {"rankBtn", "Rank/Map2/Map1Mode1"}, {"rankBtn", "Rank/Map2/Map1Mode3"},
    };
    click("MenuKor1/Menu/PlayBtn");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        click(c.tab);
        // Noted after the tab click, which changes the state itself, so the comparisons below
        // cover the second button alone.
        const int state = GameR::gameState, coins = player().coins(), mode = modes().curMode;
        clearSounds();
        click(c.button);
        EXPECT_EQ(GameR::gameState, state);
        EXPECT_EQ(player().coins(), coins);
        EXPECT_EQ(modes().curMode, mode);
        EXPECT_EQ(clicks(), 1);
    }
}

// Competitive and bomb go straight to loading. Hostage rescue stops at the level information
// first, so no load may exist there yet and the menu scene stays active.
TEST_F(Kor1Test, PlayShowsTheTargetsFirstOnlyInTheHostageRescue) {
    for (int mode : {GameMode::CompetitiveMode, GameMode::BreakBomb, GameMode::HostageRescue}) {
        SCOPED_TRACE(GameMode::name(mode));
        startMenu();
        openLevels(mode, 2);
        // Drops the handle of the previous case, so a handle found after the click belongs to this
        // click.
        GameR::async.reset();
        click("StoreKor1/Store/Levels/PlayBtn");
        const bool info = mode == GameMode::HostageRescue;
        EXPECT_EQ(GameR::gameState, info ? GameState::LEVELINFO : GameState::PROGRESS);
        EXPECT_EQ(shown("UI Root/LevelInfoKor1/LevelInfo"), info);
        EXPECT_EQ(GameR::async != nullptr, !info);
        // Ten frames are 0.2 seconds, enough for the load to finish and its short hold at the full
        // bar to pass, so the scene name tells whether a load was begun.
        steps(10, kFrame);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), info ? "Kor1" : "map2");
    }
}

TEST_F(Kor1Test, TheModeButtonsChooseTheModeAndItsBlock) {
    struct Case {
        const char* button;
        int mode;
        const char* desc;
        int mark;
    };
    // Competitive comes last so that its click is a real change from the bomb mode; the store may
    // well open in competitive already. The mark is an index into the marks array below.
    const Case cases[] = {
        {"03RescueHostageBtn", GameMode::HostageRescue, "CHOOSE LEVEL", 2},
        {"02BreakBombBtn", GameMode::BreakBomb, "CHOOSE LEVEL", 1},
        {"01CompetitiveBtn", GameMode::CompetitiveMode, "SET COUNT AND AI", 0},
    };
    const char* const marks[] = {"01CompetitiveBtn", "02BreakBombBtn", "03RescueHostageBtn"};
    click("MenuKor1/Menu/PlayBtn");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        click(c.button);
        EXPECT_EQ(modes().curMode, c.mode);
        EXPECT_EQ(text("ModeDesc"), c.desc);
        for (int m = 0; m < 3; ++m) EXPECT_EQ(shown(kStore + "/Levels/Modes/" + marks[m] + "/Selected"), m == c.mark);
        const bool competitive = c.mode == GameMode::CompetitiveMode;
        EXPECT_EQ(shown(kStore + "/Levels/GangsterAndAiSet"), competitive);
        EXPECT_EQ(shown(kStore + "/Levels/Level"), !competitive);
        EXPECT_EQ(shown(kStore + "/Levels/LR"), !competitive);
    }
}

// The target starts at its lowest value, 2. One refused reduce, four adds and one reduce lead from
// 2 to 6 to 5, and only the five accepted clicks sound.
TEST_F(Kor1Test, TheTargetStopsAtTwoAndTheDifficultyFollowsTheSlider) {
    openLevels(GameMode::CompetitiveMode, 1);
    EXPECT_EQ(text("ECount"), "2");
    clearSounds();
    click("Reduce");
    EXPECT_EQ(GangsterQModeManager::eCount, 2);
    EXPECT_EQ(clicks(), 0) << "a refused reduce is silent";
    for (int i = 0; i < 4; ++i) click("Add");
    EXPECT_EQ(GangsterQModeManager::eCount, 6);
    EXPECT_EQ(text("ECount"), "6");
    click("Reduce");
    EXPECT_EQ(text("ECount"), "5");
    EXPECT_EQ(clicks(), 5);

    struct Case {
        float at;
        int ai;
    };
    // The last case shows that the difficulty is cut down and not rounded: 0.2951 of the width is
    // 29.51, which gives 29 where rounding would give 30.
    const Case cases[] = {{0, 0}, {0.5f, 50}, {1, 100}, {0.2951f, 29}};
    engine::UiSlider& slider = *store().eAiSlider;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        drag(slider, c.at);
        EXPECT_EQ(GangsterQModeManager::ai, c.ai);
    }
    // Drawing the block again puts the slider at the difficulty and leaves the difficulty as it was
    // (53 / 100 read back as a float would be 52).
    GangsterQModeManager::ai = 53;
    // Clicking the tab of the page already open draws the block again, which sets the slider from
    // code. That must not feed back into the difficulty.
    click("LevelBtn");
    EXPECT_EQ(GangsterQModeManager::ai, 53);
    EXPECT_NEAR(slider.value(), 0.53f, 1e-6f);
}

TEST_F(Kor1Test, TheLevelPageTintsTheReachedAndChosenLevelsAndChoosesTheHighest) {
    modes().setHostageRescueModeLevel(1, 4);  // map 2
    // The arguments are the mode, the map counted from 0, the level and the number of stars: on
    // map 2, level 1 gets three stars and level 2 gets one.
    modes().setStars(GameMode::HostageRescue, 1, 1, 3);
    modes().setStars(GameMode::HostageRescue, 1, 2, 1);
    openLevels(GameMode::HostageRescue, 2);
    // Opening the page chooses the highest reached level by itself. The store and the mode manager
    // each hold the choice, and both must agree.
    EXPECT_EQ(store().curSelectLevel, 4);
    EXPECT_EQ(HostageRescueModeManager::curSelectLevel, 4);
    for (int slot = 1; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(text("Level/Level" + std::to_string(slot) + "/Num1"), std::to_string(slot));
        // With level 4 reached, slots 1 to 3 are reached, slot 4 is chosen and slots 5 to 9 are
        // locked.
        const engine::Color want = slot < 4    ? StoreKor1::kReachedTint
                                   : slot == 4 ? StoreKor1::kChosenTint
                                               : StoreKor1::kLockedTint;
        EXPECT_EQ(tint(slot), want);
    }
    // Counts the star objects that are visible on a slot, from none to three.
    auto stars = [&](int slot) {
        int n = 0;
        for (int s = 1; s <= 3; ++s)
            n += shown(kStore + "/Levels/Level/Level" + std::to_string(slot) + "/Stars" + std::to_string(s));
        return n;
    };
    EXPECT_EQ(stars(1), 3);
    EXPECT_EQ(stars(2), 1);
    EXPECT_EQ(stars(3), 0);
    modes().setStars(GameMode::HostageRescue, 1, 5, 2);  // saved for a level not reached: not shown
    click("LevelBtn");
    EXPECT_EQ(stars(5), 0);

    // The level information opens on the highest reached level, or on the one tapped.
    click("StoreKor1/Store/Levels/PlayBtn");
    EXPECT_EQ(GameR::gameState, GameState::LEVELINFO);
    EXPECT_EQ(text("LevelInfo/Task"), "Rescue Hostages:4");
    EXPECT_EQ(text("LevelInfo/Task2"), "Kill Gangsters:4");
    click("CloseBtn");
    EXPECT_EQ(GameR::gameState, GameState::LEVEL);
    // The chosen tint moves with the tap: level 2 takes it over, and level 4 falls back to the
    // plain reached tint.
    click("Level2");
    EXPECT_EQ(HostageRescueModeManager::curSelectLevel, 2);
    EXPECT_EQ(tint(2), StoreKor1::kChosenTint);
    EXPECT_EQ(tint(4), StoreKor1::kReachedTint);
    click("Level6");  // not reached
    EXPECT_EQ(HostageRescueModeManager::curSelectLevel, 2);
    click("StoreKor1/Store/Levels/PlayBtn");
    EXPECT_EQ(text("LevelInfo/Task"), "Rescue Hostages:2");
    click("CloseBtn");
    EXPECT_EQ(HostageRescueModeManager::curSelectLevel, 2) << "closing keeps the tapped level";
    EXPECT_EQ(tint(2), StoreKor1::kChosenTint);
}

// A page holds nine levels, so slot s on page p, with pages counted from 0, is level 9 * p + s.
// Page 1 therefore runs from 10 to 18, and page 2 starts at 19.
TEST_F(Kor1Test, PagesTurnForwardWithoutEndAndBackToTheFirst) {
    modes().setBombBreakModeLevel(0, 12);
    openLevels(GameMode::BreakBomb, 1);
    clearSounds();
    click("PreBtn");
    EXPECT_EQ(store().curPage, 0);
    EXPECT_EQ(clicks(), 0) << "no sound on the first page";
    click("NextBtn");
    EXPECT_EQ(store().curPage, 1);
    EXPECT_EQ(text("Level/Level1/Num1"), "10");
    EXPECT_EQ(text("Level/Level9/Num1"), "18");
    EXPECT_EQ(tint(3), StoreKor1::kChosenTint) << "level 12, the highest reached";
    EXPECT_EQ(tint(4), StoreKor1::kLockedTint);
    click("Level2");  // 11
    EXPECT_EQ(BreakBombModeManager::curSelectLevel, 11);
    click("NextBtn");
    EXPECT_EQ(text("Level/Level1/Num1"), "19");
    click("PreBtn");
    click("PreBtn");
    EXPECT_EQ(store().curPage, 0);
    EXPECT_EQ(text("Level/Level1/Num1"), "1");
    // Two taps on the next button, one on a level and two on the back button. The refused back tap
    // on the first page adds nothing.
    EXPECT_EQ(clicks(), 5);

    // "Level3" on page 1 is level 12: chosen only once it is reached.
    for (int reached : {11, 12}) {
        SCOPED_TRACE(reached);
        modes().setBombBreakModeLevel(0, reached);
        // The new progress was written behind the page's back, so the tab is clicked to draw it
        // again before turning to the second page.
        click("LevelBtn");
        click("NextBtn");
        // Another level is put in just before the tap, so that a 12 chosen by drawing the page
        // cannot pass for the result of the tap.
        BreakBombModeManager::curSelectLevel = 10;
        click("Level3");
        EXPECT_EQ(BreakBombModeManager::curSelectLevel, reached == 12 ? 12 : 10);
        // Back to the first page, so the next round's single forward tap lands on the second page
        // again.
        click("PreBtn");
    }
}

TEST_F(Kor1Test, LockedMapsAreBoughtOnceAndTheFirstTwoAreFree) {
    struct Case {
        const char* name;
        const char* button;
        int map;
        bool owned;
        int balance;
        int currentAfter;
        bool ownedAfter;
    };
    // Maps 1 to 4 are owned from the start: map 5 is the one to buy.
    const int price = mapsOf().GetMapByIndex(4)->price;
    // The refused case uses a balance of one coin less than the price, which needs a price above 0
    // to be a sensible amount.
    ASSERT_GT(price, 0);
    // The balances sit around the limit: 5 over the price buys and leaves 5, one under is refused,
    // and the exact price is enough and leaves 0. A refused purchase stays on map 1, where the
    // page was opened; owned maps are chosen with no coins at all.
    const Case cases[] = {
        {"bought", "mission05", 5, false, price + 5, 5, true},
        {"refused", "mission05", 5, false, price - 1, 1, false},
        {"a locked map 4 is sold too", "mission04", 4, false, mapsOf().GetMapByIndex(3)->price, 4, true},
        {"owned", "mission04", 4, true, 0, 4, true},
        {"free", "mission02", 2, true, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startMenu();
        // Made after the scene has loaded and anew for each case, so the text read from its label
        // comes from this case.
        auto rig = makeMessage();
        MapR& map = *mapsOf().GetMapByIndex(c.map - 1);
        map.active = c.owned;
        player().setCoins(c.balance);
        openLevels(GameMode::CompetitiveMode, 1);
        const std::string lock = kStore + "/Levels/Maps/" + c.button + "/lock COIN";
        EXPECT_EQ(shown(lock), !c.owned);
        // The price label sits under the lock, so it is read only while the lock is shown.
        if (!c.owned) {
            EXPECT_EQ(text(std::string(c.button) + "/lock COIN/Result"), std::to_string(map.price));
        }
        click(c.button);
        EXPECT_EQ(mapsOf().curMapIndex1, c.currentAfter);
        EXPECT_EQ(map.active, c.ownedAfter);
        EXPECT_EQ(shown(lock), !c.ownedAfter);
        // Exactly one map carries the mark, and it moves only when the map really becomes the
        // current one.
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(shown(kStore + "/Levels/Maps/mission0" + std::to_string(k) + "/Mark"), k == c.currentAfter) << k;
        const bool bought = !c.owned && c.ownedAfter;
        EXPECT_EQ(player().coins(), bought ? c.balance - map.price : c.balance);
        if (!c.owned && !c.ownedAfter) {
            EXPECT_EQ(rig.label->text, GameStringR::noCoins);
        }
        // The preferences are opened again before reading, so the check is about what was stored
        // and not about what the map object holds in memory.
        engine::Prefs::reopen();
        if (bought) {
            EXPECT_TRUE(SavePrefs::GetBool("M.active" + map.spriteName)) << "saved at once";
        }
    }
}

TEST_F(Kor1Test, TheWeaponPanelFollowsOwnershipAndEquipment) {
    struct Case {
        const char* name;
        bool owned, equipped;
        bool buyBtn, price, buyClipBtn, equip, equipBtn, listPrice;
    };
    // Buying the gun is offered only while it is not owned, and clips only once it is. An owned
    // gun shows either the equip button or the equipped sign, never both.
    const Case cases[] = {
        {"not owned", false, false, true, true, false, false, false, true},
        {"owned", true, false, false, false, true, false, true, false},
        {"owned and equipped", true, true, false, false, true, true, false, false},
    };
    const int g = GUNS::G36C;
    const std::string panel = kStore + "/Weapons/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startMenu();
        gun(g).setActive(c.owned, false);
        if (c.equipped) GameR::weaponManager->EquipeGun(g);
        click("MenuKor1/Menu/PlayBtn");
        click("weaponBtn");
        click("WeaponW" + std::to_string(g + 1));
        EXPECT_EQ(store().curWp, g);
        EXPECT_EQ(text("Weapons/Name"), gun(g).name);
        EXPECT_EQ(shown(panel + "BuyBtn"), c.buyBtn);
        EXPECT_EQ(shown(panel + "Price"), c.price);
        EXPECT_EQ(shown(panel + "BuyClipBtn"), c.buyClipBtn);
        EXPECT_EQ(shown(panel + "Equipped"), c.equip);
        EXPECT_EQ(shown(panel + "EquipBtn"), c.equipBtn);
        const std::string priceLabel = c.owned ? "Weapons/ClipPrice" : "Weapons/Price";
        // The clip label shows the price of a pack of five: at 300 a clip, the G36C shows 1500.
        EXPECT_EQ(text(priceLabel), std::to_string(c.owned ? 5 * gun(g).clipPrice : gun(g).price()));
        const std::string entry = panel + "WeaponW" + std::to_string(g + 1);
        EXPECT_EQ(shown(entry + "/Price"), c.listPrice);
        // The lock object is visible on the picked entry in all three cases and not on the entry
        // WeaponW2, so here it follows the selection and not the ownership.
        EXPECT_TRUE(shown(entry + "/lock"));
        EXPECT_FALSE(shown(panel + "WeaponW2/lock"));
        EXPECT_EQ(text("WeaponW" + std::to_string(g + 1) + "/Name"), gun(g).name);
    }
}

TEST_F(Kor1Test, TheGunPictureScalesAgainstTheReferenceSprite) {
    click("MenuKor1/Menu/PlayBtn");
    click("weaponBtn");
    engine::UiSprite& picture = *store().weapon;
    const auto ref = picture.nativeSize("1AK47");
    // The size may be missing when the sprite is not found, so it is checked before its width and
    // height are used.
    ASSERT_TRUE(ref);
    // The reference sprite is meant to fill 220 by 86. Were it 110 wide, the horizontal scale
    // would be 2, and every other gun would be drawn at that same scale, keeping the guns' sizes
    // in proportion.
    EXPECT_FLOAT_EQ(store().wpScaleX, 220 / ref->x);
    EXPECT_FLOAT_EQ(store().wpScaleY, 86 / ref->y);
    click("WeaponW" + std::to_string(GUNS::Pistol + 1));
    const auto size = picture.nativeSize(gun(GUNS::Pistol).spriteName);
    ASSERT_TRUE(size);
    EXPECT_EQ(picture.spriteName(), gun(GUNS::Pistol).spriteName);
    // The scaled size is cut to a whole number before it is stored, so 150.7 becomes 150. The
    // expected value has to go through the same two casts to match exactly.
    EXPECT_EQ(picture.width, static_cast<float>(static_cast<int>(size->x * store().wpScaleX)));
    EXPECT_EQ(picture.height, static_cast<float>(static_cast<int>(size->y * store().wpScaleY)));
}

TEST_F(Kor1Test, WeaponAndClipPurchasesFollowTheBalance) {
    struct Case {
        const char* name;
        bool owned;
        int balance;
        const char* button;
        bool ownedAfter;
        int clipsAdded;
        int buySounds;
        int clickSounds;
        const char* message;  // nullptr: not checked
    };
    // The G36C: 6800 coins, clips at 300 each.
    const Case cases[] = {
        {"bought", false, 7000, "BuyBtn", true, 0, 1, 0, "Buy Success, Spend 6800 Coins."},
        {"too dear", false, 6799, "BuyBtn", false, 0, 1, 0, GameStringR::noCoins.c_str()},
        {"five clips", true, 1500, "BuyClipBtn", true, 5, 1, 1, nullptr},
        {"as many as covered", true, 1000, "BuyClipBtn", true, 3, 1, 1, nullptr},
        {"clips for a locked gun", false, 15000, "BuyClipBtn", false, 0, 0, 0, GameStringR::cantBuyBullet.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startMenu();
        auto rig = makeMessage();
        WeaponR& w = gun(GUNS::G36C);
        w.setActive(c.owned, false);
        // Noted before the purchase, since the check is on the clips added and not on the total.
        const int clips = w.clips;
        player().setCoins(c.balance);
        click("MenuKor1/Menu/PlayBtn");
        click("weaponBtn");
        click("WeaponW1");
        // Cleared after the three clicks that lead to the gun, so that only the purchase itself is
        // counted.
        clearSounds();
        fire(kStore + "/Weapons/" + c.button, store());  // the clip button is hidden for a locked gun
        EXPECT_EQ(w.active, c.ownedAfter);
        EXPECT_EQ(w.clips, clips + c.clipsAdded);
        EXPECT_EQ(playsOf(GameSoundResR::gameSoundRes->buyBullet), c.buySounds);
        EXPECT_EQ(clicks(), c.clickSounds);
        if (c.message) {
            EXPECT_EQ(rig.label->text, c.message);
        }
        if (!c.owned && c.ownedAfter) {
            EXPECT_TRUE(GameR::weaponManager->CheckCurGunEquiped(GUNS::G36C)) << "a bought gun is equipped";
            EXPECT_TRUE(shown(kStore + "/Weapons/Equipped"));
            engine::Prefs::reopen();
            EXPECT_TRUE(SavePrefs::GetBool("W.active" + w.spriteName));
        }
    }
}

// The buy button is hidden on an owned gun; a click that reaches the handler all
// the same charges nothing. The grenade slot is the grenade stock's: no entry of
// the list, and the guns after it close up.
TEST_F(Kor1Test, OwnedGunsAreNotSoldAgainAndGrenadesAreNoGunOfTheList) {
    gun(GUNS::G36C).setActive(true, false);
    player().setCoins(15000);
    click("MenuKor1/Menu/PlayBtn");
    click("weaponBtn");
    click("WeaponW1");
    fire(kStore + "/Weapons/BuyBtn", store());
    EXPECT_EQ(player().coins(), 15000);
    EXPECT_EQ(text("Top/Coins"), "15000");

    const std::string list = kStore + "/Weapons/";
    EXPECT_FALSE(shown(list + "WeaponW" + std::to_string(GUNS::BOMB + 1)));
    // The hidden slot is fired directly, past the hidden entry, and the handler must still keep
    // the gun chosen before.
    fire(list + "WeaponW" + std::to_string(GUNS::BOMB + 1), store());
    EXPECT_EQ(store().curWp, GUNS::G36C);
    const engine::Vec3 pistol =
        w().find(list + "WeaponW" + std::to_string(GUNS::Pistol + 1))->transform().localPosition();
    // List rows are 34 apart. The entry after the grenade slot sits one row below the pistol; a
    // row left empty for the slot would put it 68 below.
    const engine::Vec3 next = w().find(list + "WeaponW" + std::to_string(GUNS::BOMB + 2))->transform().localPosition();
    EXPECT_FLOAT_EQ(next.y, pistol.y - 34);
}

TEST_F(Kor1Test, EquipEquipsTheShownGunWithItsOwnSound) {
    gun(GUNS::AWP).setActive(true, false);
    click("MenuKor1/Menu/PlayBtn");
    click("weaponBtn");
    click("WeaponW" + std::to_string(GUNS::AWP + 1));
    // A tap needs a visible button, so the test stops here if the panel does not offer to equip
    // the gun.
    ASSERT_TRUE(shown(kStore + "/Weapons/EquipBtn"));
    clearSounds();
    click("EquipBtn");
    EXPECT_TRUE(GameR::weaponManager->CheckCurGunEquiped(GUNS::AWP));
    EXPECT_TRUE(shown(kStore + "/Weapons/Equipped"));
    // Equipping replaces the usual button sound with its own and does not add to it.
    EXPECT_EQ(playsOf(GameSoundResR::gameSoundRes->equip), 1);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(Kor1Test, TypedDefencePointsAreAWholeNumberOrNone) {
    struct Case {
        const char* typed;
        int balance;
        int points;  // bought
    };
    // Signs, blanks, letters and zero buy nothing. 2147483647 is the largest 32-bit integer and is
    // still read as a number, then limited by the 100 coins; one more no longer fits and buys
    // nothing. Asking for 50 with 30 coins buys 30.
    const Case cases[] = {
        {"", 100, 0},           {"abc", 100, 0}, {"12abc", 100, 0}, {"-5", 100, 0},
        {"+5", 100, 0},         {" 5", 100, 0},  {"0", 100, 0},     {"99999999999", 100, 0},
        {"2147483648", 100, 0}, {"12", 100, 12}, {"50", 30, 30},    {"2147483647", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        openSettings(c.balance);
        EXPECT_EQ(text("Settings/Defense"), "Defense:4");
        // Written straight into the field, past the filter that works on typed keys, so Upgrade is
        // also tried on text like "12abc" that typing would not leave there.
        store().input->value = c.typed;
        clearSounds();
        click("Upgrade");
        expectBought(c.balance, c.points);
        // The click sounds even when nothing is bought.
        EXPECT_EQ(clicks(), 1);
        engine::Prefs::reopen();
        // The default of -1 cannot be mistaken for a saved value, as the lowest one expected is 4.
        EXPECT_FLOAT_EQ(engine::Prefs::getFloat("P.defense", -1), 4.0f + static_cast<float>(c.points)) << "saved";
    }
}

// The same purchase typed as a person types it: a tap on the settings' field,
// the keys (the input back-end's typed text), Upgrade. The field keeps only a
// whole number of nine characters at most, so what it keeps is what is bought.
TEST_F(Kor1Test, DefencePointsTypedIntoTheFieldAreBoughtAsFarAsTheCoinsReach) {
    struct Case {
        const char* typed;
        int balance;
        const char* kept;  // what the field holds
        int points;        // bought
    };
    // A minus is kept only at the front, and letters are dropped: "2x5" leaves 25. The backspace
    // in "12\b7" takes away the 2, leaving 17. The line break ends the typing, so the 9 after it
    // is lost. Eleven nines are cut to nine, and the coins then limit the purchase to 100.
    const Case cases[] = {
        {"0", 100, "0", 0},    {"-5", 100, "-5", 0},   {"5-", 100, "5", 5},
        {"abc", 100, "", 0},   {"2x5", 100, "25", 25}, {"12\b7", 100, "17", 17},
        {"50", 30, "50", 30},  {"5", 0, "5", 0},       {"99999999999", 100, "999999999", 100},
        {"4\n9", 100, "4", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        openSettings(c.balance);
        auto& ui = w().system<engine::UiSystem>();
        engine::Quad q;
        ASSERT_TRUE(engine::UiLayout::screenQuad(store().input->object(), q));
        // The typed text goes to the field that has the focus, so the tap and the focus check come
        // before the keys.
        ui.tap(q.center());
        ASSERT_TRUE(store().input->focused());
        w().system<engine::InputSystem>().script().typeText(c.typed);
        // The scripted keys are taken up by the next frame, so the field is read only after it.
        steps(1, kFrame);
        EXPECT_EQ(store().input->value, c.kept);
        click("Upgrade");
        EXPECT_FALSE(store().input->focused()) << "the tap on Upgrade ends the typing";
        expectBought(c.balance, c.points);
    }
}

TEST_F(Kor1Test, TheLookSettingsShowAtOnceAndAreSavedWhenALevelLoads) {
    // These setters also store the values, which the later check for 1.5 relies on. Moving a
    // slider changes only the value in use until a level is loaded.
    GameR::SetSensitivityValue(1.5f);
    GameR::SetSmoothSpeed(0.5f);
    click("MenuKor1/Menu/SettingBtn");
    EXPECT_EQ(text("Settings/SensitivityValue"), "Adjust Sensitivity:1.5");
    EXPECT_EQ(text("Settings/SmoothSpeedLabel"), "Smooth Speed:0.5");
    // The checked pairs fit sensitivity = 0.2 + 2 * slider: 1.5 stands at 0.65, and moving the
    // slider to 0.4 gives 1.0.
    EXPECT_NEAR(store().sensitivity->value(), 0.65f, 1e-6f);
    EXPECT_FLOAT_EQ(GameR::sensitivityValue, 1.5f) << "drawing the slider is not a change";
    store().sensitivity->setValue(0.4f);
    store().smoothSpeedSlider->setValue(0.9f);
    EXPECT_FLOAT_EQ(GameR::sensitivityValue, 1.0f);
    // After a slider change the labels carry two decimals, while on opening the panel they read
    // "1.5" and "0.5".
    EXPECT_EQ(text("Settings/SensitivityValue"), "Adjust Sensitivity:1.00");
    EXPECT_EQ(text("Settings/SmoothSpeedLabel"), "Smooth Speed:2.00");
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("sensitivity", 0), 1.5f) << "not saved yet";
    click("LevelBtn");
    click("StoreKor1/Store/Levels/PlayBtn");
    engine::Prefs::reopen();
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("sensitivity", 0), 1.0f);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("smoothSpeed", 0), 2.0f);
}

TEST_F(Kor1Test, PlayLoadsTheMapBehindTheProgressBarAndIgnoresClicksMeanwhile) {
    openLevels(GameMode::CompetitiveMode, 3);
    clearSounds();
    click("StoreKor1/Store/Levels/PlayBtn");
    EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    EXPECT_EQ(StoreKor1::LScene, "map3");
    // The test keeps its own copy of the handle, to show that a second click starts no new load
    // and to follow the load across the scene change.
    const auto load = GameR::async;
    ASSERT_TRUE(load);
    EXPECT_EQ(load->sceneName(), "map3");
    EXPECT_FALSE(load->allowSceneActivation) << "held until the bar completes";
    engine::UiProgressBar& bar = *store().slider;
    EXPECT_TRUE(bar.object().activeInHierarchy());
    EXPECT_EQ(clicks(), 1);

    // Clicks while loading change nothing and make no sound.
    fire(kStore + "/Levels/GangsterAndAiSet/Add", store());
    fire(kStore + "/Levels/PlayBtn", store());
    EXPECT_EQ(GangsterQModeManager::eCount, 2);
    EXPECT_EQ(GameR::async, load) << "no second load";
    EXPECT_EQ(clicks(), 1);

    // The load stands at 0.9 once read: the bar reads 1, and a tenth of a second later the scene switches.
    steps(1, kFrame);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Kor1");
    // Waits at most 20 frames, 0.4 seconds, so a load that never completes fails the check below
    // and does not hang the test.
    for (int i = 0; i < 20 && !load->isDone(); ++i) steps(1, kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "map3");
}

TEST_F(Kor1Test, TheLevelInformationShowsEachTimedModesTargetsAndLoadsItsLevel) {
    struct Case {
        int mode;
        int level;
        const char* task;
        const char* task2;
    };
    // Levels 4 and 10 both ask for four hostages, as the level page test shows for 4, while the
    // gangsters to kill go up with the level. In the bomb mode neither number is simply the level.
    const Case cases[] = {
        {GameMode::HostageRescue, 7, "Rescue Hostages:1", "Kill Gangsters:7"},
        {GameMode::HostageRescue, 10, "Rescue Hostages:4", "Kill Gangsters:10"},
        {GameMode::BreakBomb, 6, "Defuse Bombs:5", "Kill Gangsters:7"},
        {GameMode::BreakBomb, 10, "Defuse Bombs:4", "Kill Gangsters:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << GameMode::name(c.mode) << " level " << c.level);
        startMenu();
        modes().curMode = c.mode;
        *(c.mode == GameMode::HostageRescue ? &HostageRescueModeManager::curSelectLevel
                                            : &BreakBombModeManager::curSelectLevel) = c.level;
        // Called directly because the store's play button opens this dialog only for the hostage
        // rescue; this way the bomb targets are checked too.
        LevelInfoKor1::levelInfoKor1->ShowLevelInfo(true);
        EXPECT_EQ(GameR::gameState, GameState::LEVELINFO);
        EXPECT_EQ(text("LevelInfo/Task"), c.task);
        EXPECT_EQ(text("LevelInfo/Task2"), c.task2);
        EXPECT_FALSE(shown("UI Root/LevelInfoKor1/LevelInfo/Loading"));
    }

    modes().setHostageRescueModeLevel(0, 3);
    startMenu();
    openLevels(GameMode::HostageRescue, 1);
    // Written directly to the variable, without the setter that stores it, so the 0.7 read back at
    // the end shows that this play button saves the settings.
    GameR::sensitivityValue = 0.7f;
    click("StoreKor1/Store/Levels/PlayBtn");
    clearSounds();
    click("LevelInfo/PlayBtn");
    EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    EXPECT_EQ(LevelInfoKor1::LScene, "map1");
    ASSERT_TRUE(GameR::async);
    EXPECT_TRUE(shown("UI Root/LevelInfoKor1/LevelInfo/Loading"));
    EXPECT_EQ(clicks(), 1);
    // Closing is refused while the level loads: the dialog stays and no sound is added.
    fire("UI Root/LevelInfoKor1/LevelInfo/CloseBtn", *LevelInfoKor1::levelInfoKor1);
    EXPECT_TRUE(shown("UI Root/LevelInfoKor1/LevelInfo")) << "ignored while loading";
    EXPECT_EQ(clicks(), 1);
    engine::Prefs::reopen();
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("sensitivity", 0), 0.7f);
    for (int i = 0; i < 20 && !GameR::async->isDone(); ++i) steps(1, kFrame);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "map1");
}

TEST_F(Kor1Test, TheRankingShowsEachMapsLevelsAndWinsAndTheTallyButtonsLoadThem) {
    // The map counts from 0 in these setters, so the values appear in rows 3 and 4. The win keys
    // count from 1, so "P.CWinMap2" belongs to row 2.
    modes().setBombBreakModeLevel(2, 6);
    modes().setHostageRescueModeLevel(3, 8);
    SavePrefs::SetInt("P.CWinMap2", 11);
    SavePrefs::SetInt("P.CWinMap3", 3);
    SavePrefs::SetInt("P.CWinMap5", 9);
    click("MenuKor1/Menu/PlayBtn");
    click("rankBtn");
    EXPECT_EQ(GameR::gameState, GameState::WEAPON);
    // Maps without saved progress show level 1, and maps without saved wins show 0. The fifth map
    // has no place in these four rows; its 9 wins are used by the last check.
    const char* const breakBomb[] = {"1", "1", "6", "1"};
    const char* const hostage[] = {"1", "1", "1", "8"};
    const char* const wins[] = {"0", "11", "3", "0"};
    for (int k = 0; k < 4; ++k) {
        const std::string row = "Rank/Map" + std::to_string(k + 1);
        EXPECT_EQ(text(row + "/Map1Mode1/Value"), breakBomb[k]) << k;
        EXPECT_EQ(text(row + "/Map1Mode3/Value"), hostage[k]) << k;
        EXPECT_EQ(text(row + "/Map1Mode2/Value"), wins[k]) << k;
    }
    // The map number is in the middle of the button's path, not in its own name, so the third row
    // must load the 3 wins of map 3.
    click("Rank/Map3/Map1Mode2");
    EXPECT_EQ(player().CWin, 3) << "the tallies of the button's map";
    click("ACBtn");
    EXPECT_EQ(player().CWin, 9) << "the last map's tallies stay";
}

TEST_F(Kor1Test, TheExitDialogAndTheRateDialogReturnToTheirState) {
    click("MenuKor1/Menu/PlayBtn");
    ExitKor1& exitDialog = *ExitKor1::exitScript;
    exitDialog.ShowExit();
    EXPECT_EQ(GameR::gameState, GameState::EXIT);
    EXPECT_TRUE(shown("UI Root/ExitKor1/Exit"));
    clearSounds();
    // The rate button leaves the dialog and its state alone. Only the close button brings back the
    // LEVEL state that was there before the dialog opened.
    click("ExitKor1/Exit/Rate");
    EXPECT_EQ(GameR::gameState, GameState::EXIT);
    click("ExitKor1/Exit/Close");
    EXPECT_EQ(GameR::gameState, GameState::LEVEL);
    EXPECT_FALSE(shown("UI Root/ExitKor1/Exit"));
    EXPECT_EQ(clicks(), 2);
    exitDialog.ShowExit();
    click("ExitKor1/Exit/Exit");
    EXPECT_TRUE(engine::Device::quitRequested());
    // The quit request is held outside the fixture, so it is cleared here to keep it from reaching
    // later tests.
    engine::Device::clearQuitRequest();

    // A different state from the one used with the exit dialog. Coming back to it shows that the
    // dialog returns to the state it was opened from.
    GameR::gameState = GameState::QGAMEOVER;
    PlayRateKor1& rate = *PlayRateKor1::playRateScript;
    rate.ShowPlayRate();
    EXPECT_EQ(GameR::gameState, GameState::RATE);
    EXPECT_TRUE(shown("UI Root/PlayRateKor1/PlayRate"));
    click("PlayRate/Rate");
    EXPECT_EQ(GameR::gameState, GameState::RATE);
    click("PlayRate/Close");
    EXPECT_EQ(GameR::gameState, GameState::QGAMEOVER);
    EXPECT_FALSE(shown("UI Root/PlayRateKor1/PlayRate"));
}

}  // namespace

namespace {

TEST_F(Kor1Test, OneResetForgetsTheScreensAndTheLoadedSceneNames) {
    click("MenuKor1/Menu/PlayBtn");
    click("StoreKor1/Store/Levels/PlayBtn");
    // Set by hand, since the store's own click does not go through the level information; without
    // it the check for "map" could pass with nothing reset.
    LevelInfoKor1::LScene = "map4";
    // All of these must be set first, or finding them empty after the reset would prove nothing.
    ASSERT_TRUE(MenuKor1::menuScript && StoreKor1::storeScript && LevelInfoKor1::levelInfoKor1 &&
                ExitKor1::exitScript && PlayRateKor1::playRateScript && MenuKor1::bStarted);
    engine::ProcessState::resetAll();
    // Joined with "or", so a single pointer left over is enough to fail. After the reset store()
    // has no screen to refer to and must not be used.
    EXPECT_FALSE(MenuKor1::menuScript || StoreKor1::storeScript || LevelInfoKor1::levelInfoKor1 ||
                 ExitKor1::exitScript || PlayRateKor1::playRateScript);
    EXPECT_FALSE(MenuKor1::bStarted);
    EXPECT_EQ(StoreKor1::LScene, "map");
    EXPECT_EQ(LevelInfoKor1::LScene, "map");
}

}  // namespace

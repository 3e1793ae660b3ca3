// The classic screen set on the authored menu scene (UI2): the start-up
// loading screen, the menu, the store's tabs and purchases, the level select
// and the weapon recommendation, driven by clicks on its buttons.
#include <gtest/gtest.h>

#include <string>

#include "ScreensTest.h"
#include "bridge/AdsManager.h"
#include "bridge/GameInterface.h"
#include "enemies/GangsterManagerS.h"
#include "engine/core/Object.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "player/PlayerRManager.h"
#include "screens/BtnClick.h"
#include "screens/LevelS.h"
#include "screens/Menu.h"
#include "screens/Store.h"
#include "screens/UIManager.h"
#include "screens/WpRecommend.h"

namespace {

// Seconds per step; the frame counts below convert with it, so 50 frames are one second.
constexpr float kFrame = 0.02f;

// Plays the menu scene as a user would, then reads the outcome from labels, object visibility and
// the game's static state. The player and gun helpers dereference those statics unchecked, so call
// startMenu first.
class ClassicTest : public screentest::ScreensTest {
protected:
    // The menu scene, started; `pastLoading` lets the start-up loading screen close.
    void startMenu(bool pastLoading = true) {
        // A failed ASSERT here leaves only this helper, not the calling test, which then runs on
        // without a scene.
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("UI2"));
        steps(1, kFrame);
        // 260 frames are 5.2 s, just past the loading screen's end, which falls between 4.92 s and
        // 5.12 s by the first test below.
        if (pastLoading) steps(260, kFrame);
    }
    void click(const std::string& name) {
        w().system<engine::UiSystem>().click(name);
        // Steps once so that a test reads the state after a frame has followed the click.
        steps(1, kFrame);
    }
    void back() {
        w().system<engine::InputSystem>().script().backKey(0);
        steps(2, kFrame);
    }
    std::string text(const std::string& path) {
        return w().system<engine::UiSystem>().find<engine::UiLabel>(path).text;
    }
    bool shown(const std::string& path) {
        // A missing object and one hidden by itself or by a parent both count as not shown, so a
        // false result does not prove that the object exists.
        engine::Object* o = w().find(path);
        return o && o->activeInHierarchy();
    }
    PlayerR& player() { return *PlayerRManager::player; }
    WeaponR& gun(int g) { return *GameR::weaponManager->GetWeapon(g); }
};

TEST_F(ClassicTest, TheFirstStartShowsTheLoadingScreenALaterOneTheMapTab) {
    startMenu(false);
    EXPECT_EQ(GameR::gameState, GameState::LOADING);
    EXPECT_TRUE(shown("UI Root/LoadingScreen"));
    // With the frame startMenu already ran this makes 246 frames, or 4.92 s; ten more reach 5.12
    // s, so the two checks bracket the moment of the change.
    steps(245, kFrame);  // 4.9 s
    EXPECT_EQ(GameR::gameState, GameState::LOADING);
    steps(10, kFrame);
    EXPECT_EQ(GameR::gameState, GameState::MENU);
    EXPECT_TRUE(shown("UI Root/Menu"));
    EXPECT_FALSE(shown("UI Root/LoadingScreen"));

    // Back from a level: the same process enters the menu scene again.
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("UI2"));
    // Nothing resets the process state between the two loads, which is why this entry skips the
    // loading screen and one frame is enough.
    steps(1, kFrame);
    EXPECT_EQ(GameR::gameState, GameState::MAP);
    EXPECT_FALSE(shown("UI Root/Menu"));
    EXPECT_TRUE(shown("UI Root/Store/MapTab"));
    EXPECT_FALSE(shown("UI Root/LoadingScreen"));
}

TEST_F(ClassicTest, EachTabSetsItsStateAndTitleAndTheBackKeyReturnsToTheMenu) {
    struct Case {
        const char* button;
        int state;
        const char* title;
        const char* panel;
    };
    const Case cases[] = {
        {"TabMap", GameState::MAP, "Map", "MapTab"},
        {"Weapon", GameState::WEAPON, "Weapon", "WeaponTab"},
        {"Shop", GameState::SHOP, "Shop", "ShopTab"},
        {"Set", GameState::SET, "Set", "SetTab"},
        {"Defense", GameState::DEFENSE, "Defense", "DefenseTab"},
    };
    startMenu();
    // Each round begins and ends on the menu, so the back key at the end is also what makes the
    // next round's "Menu/Play" possible.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        click("Menu/Play");
        ASSERT_EQ(GameR::gameState, GameState::MAP);
        click(std::string("Store/Top/") + c.button);
        EXPECT_EQ(GameR::gameState, c.state);
        EXPECT_EQ(text("Store/Top/Title"), c.title);
        // Checks all five panels, so a tab that opens without closing the previous one fails too.
        for (const char* p : {"MapTab", "WeaponTab", "ShopTab", "SetTab", "DefenseTab"})
            EXPECT_EQ(shown(std::string("UI Root/Store/") + p), std::string(p) == c.panel) << p;
        back();
        EXPECT_EQ(GameR::gameState, GameState::MENU);
        EXPECT_TRUE(shown("UI Root/Menu"));
        EXPECT_FALSE(shown("UI Root/Store"));
    }
}

TEST_F(ClassicTest, WeaponPurchasesFollowTheBalanceAndOwnership) {
    struct Case {
        const char* name;
        int balance;
        bool owned;
        const char* button;
        int coinsAfter;
        bool ownedAfter;
        int clipsAdded;
    };
    // The G36C: 6800 coins, clips at 300 each.
    const Case cases[] = {
        {"unlock", 15000, false, "UnlockButton", 8200, true, 0},
        {"unlock short of coins", 6799, false, "UnlockButton", 6799, false, 0},
        {"five clips", 15000, true, "BuyClipsButton", 13500, true, 5},
        {"as many clips as the coins cover", 1000, true, "BuyClipsButton", 100, true, 3},
        {"no clips without a coin for one", 299, true, "BuyClipsButton", 299, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's cycle by hand so that each case gets a fresh profile, store and
        // world; otherwise a gun or coins from one case would carry into the next. The framework's
        // own TearDown then cleans up after the last case.
        TearDown();
        SetUp();
        startMenu();
        player().setCoins(c.balance);
        gun(GUNS::G36C).setActive(c.owned, false);
        // Read before the purchase, so the check counts only the clips added and does not depend
        // on how many a fresh profile holds.
        const int clips = gun(GUNS::G36C).clips;
        click("Menu/Play");
        click("Store/Top/Weapon");
        click("LW1");
        click(c.button);
        // A purchase asks for five clips but is cut to what the balance covers: 1000 / 300 gives 3
        // clips for 900 and leaves 100, while 299 buys none.
        EXPECT_EQ(player().coins(), c.coinsAfter);
        EXPECT_EQ(gun(GUNS::G36C).active, c.ownedAfter);
        EXPECT_EQ(gun(GUNS::G36C).clips, clips + c.clipsAdded);
        EXPECT_EQ(text("Store/Top/Coins"), std::to_string(c.coinsAfter));
        engine::Prefs::reopen();
        // The default is the starting balance, so a refused purchase passes even if nothing was
        // written, while a completed one passes only if the new balance was saved.
        EXPECT_EQ(engine::Prefs::getInt("P.coins", c.balance), c.coinsAfter) << "saved at once";
    }
}

// An owned gun shows no price and no "Unlock", and a click that reaches the
// handler all the same charges nothing; the grenade slot is no gun of the list.
TEST_F(ClassicTest, OwnedGunsAreNotSoldAgainAndGrenadesAreNoGunOfTheList) {
    startMenu();
    player().setCoins(15000);
    click("Menu/Play");
    click("Store/Top/Weapon");
    click("LW1");
    click("UnlockButton");
    ASSERT_EQ(player().coins(), 8200);
    EXPECT_FALSE(shown("UI Root/Store/WeaponTab/PriceBlock/UnlockButton"));
    // The button is hidden by now, so the test names it as the last one clicked and calls the
    // handler directly. The coins must stay at 15000 - 6800 = 8200.
    BtnClick::btnname = "UnlockButton";
    Store::storeScript->WeaponBtnResponse();
    EXPECT_EQ(player().coins(), 8200);
    EXPECT_EQ(text("Store/Top/Coins"), "8200");

    EXPECT_TRUE(shown("UI Root/Store/WeaponTab/LW8"));  // the pistol, gun 7
    EXPECT_FALSE(w().find("UI Root/Store/WeaponTab/LW9"));
    // List entries count from one and guns from zero, so LW9 would be gun 8, the grenade. The name
    // must still read G36C, showing that the selection did not move.
    BtnClick::btnname = "LW9";
    Store::storeScript->WeaponBtnResponse();
    EXPECT_EQ(text("Store/WeaponTab/Name"), "G36C");
}

// "Free Coins" of the top bar pays as the shop tab does, and the top bar shows it at once.
TEST_F(ClassicTest, FreeCoinsShowInTheTopBarAtOnce) {
    startMenu();
    click("Menu/Play");
    click("Store/Top/FreeCoins");
    // The click only leaves a pending reward action; calling it below stands for the ad having
    // been watched.
    ASSERT_TRUE(GameInterface::rewardAction);
    GameInterface::rewardAction();
    // No balance is set in this test: the total is a fresh profile's 15000 plus the 2000 that the
    // message names.
    EXPECT_EQ(player().coins(), 17000);
    EXPECT_EQ(text("Store/Top/Coins"), "17000");
    EXPECT_EQ(text("Message/MsgPanel/Text"), "Get 2000 Coins.");
}

TEST_F(ClassicTest, ClipsForALockedGunAreRefused) {
    startMenu();
    player().setCoins(15000);
    click("Menu/Play");
    click("Store/Top/Weapon");
    click("LW1");
    EXPECT_FALSE(shown("UI Root/Store/WeaponTab/BuyClipsButton"));
    // The hidden button cannot be clicked, so the handler is called directly to show that it
    // checks ownership itself.
    BtnClick::btnname = "BuyClipsButton";
    Store::storeScript->WeaponBtnResponse();
    EXPECT_EQ(player().coins(), 15000);
}

TEST_F(ClassicTest, MedkitsBuyAsManyAsTheBalanceCovers) {
    startMenu();
    PropR& kit = *GameR::propManager->medical;
    const int price = kit.price();
    // With a price of zero the balance below would be zero too, and the checks would say nothing
    // about a limit.
    ASSERT_GT(price, 0);
    const int before = kit.count;
    // Enough for two kits and a remainder, while three are asked for. At a price of 300 the
    // balance is 700: two kits cost 600 and 100 stays, which is price / 3.
    player().setCoins(price * 2 + price / 3);
    click("Menu/Play");
    click("Store/Top/Defense");
    // The count starts at one, so two presses make three.
    click("Add");
    click("Add");  // three to buy
    EXPECT_EQ(text("Store/DefenseTab/MedkitPrice"), std::to_string(3 * price));
    click("BuyM");
    EXPECT_EQ(kit.count, before + 2);
    EXPECT_EQ(player().coins(), price / 3);
    EXPECT_EQ(text("Store/Top/Medkits"), std::to_string(before + 2));
    click("Reduce");
    click("Reduce");
    click("Reduce");  // stops at one
    EXPECT_EQ(text("Store/DefenseTab/Count"), "1");
}

TEST_F(ClassicTest, TheSettingsAreSavedAsTheyChange) {
    startMenu();
    click("Menu/Set");
    ASSERT_EQ(GameR::gameState, GameState::SET);
    // The slider's position is not the sensitivity itself: 0.4 stands for 1.0. No frame is
    // stepped, so the change must be applied and saved within this call.
    Store::storeScript->sensitivity->setValue(0.4f);
    EXPECT_FLOAT_EQ(GameR::sensitivityValue, 1.0f);
    EXPECT_EQ(text("Store/SetTab/SensitivityV"), "1.00");
    engine::Prefs::reopen();
    // The default of 0 differs from the expected value, so a setting that was never saved fails
    // here.
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("sensitivity", 0), 1.0f);
}

TEST_F(ClassicTest, TheLevelSelectShowsPagesOfTwelve) {
    startMenu();
    GameR::modeManager->setSniperModeLevel(1, 15);  // map 2
    click("Menu/Play");
    click("Map2");
    ASSERT_EQ(GameR::gameState, GameState::LEVEL);
    // The argument is the slot on the page, not the level: level = page * 12 + slot with pages
    // from zero, so slot 3 of the second page is level 15. Object and component are dereferenced
    // unchecked, so only slots 1 to 12 make sense.
    auto sprite = [&](int i) {
        return w()
            .find("UI Root/LevelSelect/Levels/Level" + std::to_string(i))
            ->getComponent<engine::UiSprite>()
            ->spriteName();
    };
    EXPECT_EQ(text("LevelSelect/Levels/Level1/Label"), "1");
    EXPECT_EQ(sprite(12), "box5");
    // The reached level is already chosen although the first page is on view and level 15 lies on
    // the second.
    EXPECT_EQ(LevelS::curSelectLevel, 15);
    click("Next");
    EXPECT_EQ(text("LevelSelect/Levels/Level1/Label"), "13");
    EXPECT_EQ(sprite(3), "box6") << "the reached level is chosen";
    EXPECT_EQ(sprite(2), "box5");
    // Slot 4 is level 16, one past the reached level, and has the locked picture; "box5" marks an
    // open level and "box6" the chosen one.
    EXPECT_EQ(sprite(4), "6");
    click("Level4");  // 16: locked
    EXPECT_EQ(LevelS::curSelectLevel, 15);
    click("Level1");
    EXPECT_EQ(LevelS::curSelectLevel, 13);
    click("Pre");
    EXPECT_EQ(LevelS::curSelectLevel, 13) << "turning the page keeps the choice";
    click("Pre");  // page 0 stays
    EXPECT_EQ(text("LevelSelect/Levels/Level1/Label"), "1");
    click("Next");
    // Level 13, picked before the pages were turned, is still marked on returning to its page.
    EXPECT_EQ(sprite(1), "box6");
    click("LevelSelect/Back");
    EXPECT_EQ(GameR::gameState, GameState::MAP);
}

TEST_F(ClassicTest, ThePlayPathLoadsTheMapOnceAfterTheAd) {
    startMenu();
    click("Menu/Play");
    click("Map2");
    ASSERT_EQ(GameR::gameState, GameState::LEVEL);
    // Going through the handler instead of click() steps no frame, so the load started here is
    // still under way when the second tap comes.
    BtnClick::btnname = "Play";
    Store& store = *Store::storeScript;
    store.StoreBtnResponse();  // without an ad layer the ad lets go at once
    EXPECT_TRUE(AdsManager::interstitialAction.empty()) << "the continuation ran";
    EXPECT_EQ(GangsterManagerS::curSelectLevel, 1) << "the level reached on map 2";
    // Keeps the handle of the first load; a second load would replace GameR::async and fail the
    // comparison at the end.
    const auto load = GameR::async;
    ASSERT_TRUE(load);
    EXPECT_EQ(Store::LScene, "map2");
    EXPECT_TRUE(shown("UI Root/Store/Loading"));
    store.StoreBtnResponse();            // a second tap
    LevelS::levelScript->ShowLoading();  // a late continuation of the recommendation
    EXPECT_EQ(GameR::async, load) << "no second load while one is under way";
}

TEST_F(ClassicTest, ATriedGunIsLentAndTheOwnedOneRemembered) {
    startMenu();
    WeaponManagerR& wm = *GameR::weaponManager;
    const int sub = wm.getCurSelectedSubGun();
    ASSERT_TRUE(gun(sub).active);
    int tried = -1;
    // Keeps the last match, the highest-numbered gun that is neither owned nor a main gun; -1
    // means there was none to try.
    for (int g = GUNS::G36C; g <= GUNS::Pistol; ++g)
        if (!gun(g).active && !WeaponManagerR::CheckBMainGun(g)) tried = g;
    ASSERT_NE(tried, -1);
    // Opens the panel the normal way first so that its script can be reached; it is then closed
    // and shown again with the gun chosen above.
    click("Menu/FreeCoins");
    WpRecommend& panel = *WpRecommend::wpRecommendScript;
    panel.Show(false, 0);
    // Set by hand because the panel goes back to the state it was opened from, which the last
    // check expects to be the menu.
    GameR::gameState = GameState::MENU;
    panel.Show(true, tried);
    ASSERT_EQ(GameR::gameState, GameState::WPRECOMMEND);
    BtnClick::btnname = "TryGun";
    panel.WpRecommendBtnResponse();
    ASSERT_TRUE(GameInterface::rewardAction);
    GameInterface::rewardAction();  // the ad was earned
    // The owned gun is remembered while the profile's current gun is already the tried one.
    EXPECT_EQ(WpRecommend::preSubGun, sub);
    EXPECT_FALSE(gun(tried).active) << "lent, not owned";
    EXPECT_EQ(player().getCurSelectedGun(), tried);
    EXPECT_EQ(GameR::gameState, GameState::MENU);
}

TEST_F(ClassicTest, TheRecommendationOffersOnlyAnUnownedGun) {
    startMenu();
    // Leaves AWP as the only unowned gun, so the offer has a single possible outcome.
    for (int g = GUNS::G36C; g <= GUNS::Pistol; ++g) gun(g).setActive(g != GUNS::AWP, false);
    click("Menu/FreeCoins");
    ASSERT_EQ(GameR::gameState, GameState::WPRECOMMEND);
    EXPECT_EQ(WpRecommend::wpRecommendScript->curGun, GUNS::AWP);
    // Accepts the panel under either name, with or without the suffix of an instantiated copy.
    EXPECT_TRUE(shown("UI Root/WpRecommend(Clone)/front/AWP") || shown("UI Root/WpRecommend/front/AWP"));
    EXPECT_EQ(text("front/TryGun/WatchCount"), "Play AWP Once");
    click("front/Close");
    EXPECT_EQ(GameR::gameState, GameState::MENU);

    gun(GUNS::AWP).setActive(true, false);
    click("Menu/FreeCoins");
    EXPECT_EQ(GameR::gameState, GameState::MENU) << "every gun owned: nothing opens";
}

TEST_F(ClassicTest, AWatchedAdUnlocksTheGunForGood) {
    startMenu();
    for (int g = GUNS::G36C; g <= GUNS::Pistol; ++g) gun(g).setActive(g != GUNS::AWP, false);
    click("Menu/FreeCoins");
    click("front/Watch");
    ASSERT_TRUE(GameInterface::rewardAction);
    // Unlike a trial, which only lends the gun, this reward must set its owned flag and save it,
    // as the reopened store shows.
    GameInterface::rewardAction();
    EXPECT_TRUE(gun(GUNS::AWP).active);
    EXPECT_EQ(player().getCurSelectedGun(), GUNS::AWP);
    EXPECT_EQ(GameR::gameState, GameState::MENU);
    EXPECT_EQ(text("Message/MsgPanel/Text"), "Successfully Unlock AWP Weapon");
    engine::Prefs::reopen();
    EXPECT_TRUE(SavePrefs::GetBool("W.activeawp"));
}

TEST_F(ClassicTest, ClosingTheRecommendationOpenedOnTheLevelSelectLoadsOnce) {
    startMenu();
    click("Menu/Play");
    click("Map2");
    click("Store/Top/btnWp");
    ASSERT_EQ(GameR::gameState, GameState::WPRECOMMEND);
    // Opened from the level select, the panel does not merely close: it goes on to load the chosen
    // map.
    click("front/Close");
    EXPECT_EQ(GameR::gameState, GameState::LEVEL);
    const auto load = GameR::async;
    ASSERT_TRUE(load);
    EXPECT_EQ(LevelS::LScene, "map2");
    EXPECT_EQ(GangsterManagerS::curSelectLevel, 1);
    // Stops after 200 frames, or 4 s, so a load that never finishes fails the next check instead
    // of hanging the test.
    for (int i = 0; i < 200 && !load->isDone(); ++i) steps(1, kFrame);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "map2");
}

TEST_F(ClassicTest, TheExitDialogReturnsToTheStateItWasOpenedFrom) {
    startMenu();
    click("Menu/Play");
    // Opened from the map rather than the menu, so a dialog that always returned to the menu would
    // fail.
    ASSERT_EQ(GameR::gameState, GameState::MAP);
    Menu::menuScript->ShowExit();
    EXPECT_EQ(GameR::gameState, GameState::EXIT);
    EXPECT_TRUE(shown("UI Root/ExitDialog/Exit"));
    EXPECT_FALSE(shown("UI Root/ExitDialog/Rate"));
    click("Close");
    EXPECT_EQ(GameR::gameState, GameState::MAP);
    EXPECT_FALSE(shown("UI Root/ExitDialog"));
}

TEST_F(ClassicTest, TheSlidesEndWithTheMenuShownOrHidden) {
    startMenu();
    Menu& menu = *Menu::menuScript;
    menu.PlayHideAnimation();
    // 60 frames are 1.2 s, long enough for the slide to finish; the positions are exact only after
    // its last move.
    steps(60, kFrame);
    EXPECT_FALSE(shown("UI Root/Menu")) << "the last move goes to x 500";
    EXPECT_FLOAT_EQ(menu.gameObj1->transform().localPosition().x, 500);
    // Starts from the hidden end position, so this also shows that a finished hide can be undone.
    menu.PlayShowAnimation();
    steps(60, kFrame);
    EXPECT_TRUE(shown("UI Root/Menu"));
    EXPECT_FLOAT_EQ(menu.gameObj1->transform().localPosition().x, -345);
    EXPECT_FLOAT_EQ(menu.shareObj->transform().localPosition().x, 356.2f);
    // Set once the menu has finished sliding in, along with the buttons resting at their final
    // places.
    EXPECT_TRUE(UIManager::Instance->menuComplete);
}

}  // namespace

/*
 * Runs the game root's start-up and the work that hangs on it: building the managers and profile,
 * paying coins by message, the loading screen and telling menu scenes from levels. Tests create
 * the root, act through it, then read static state, the saved prefs and the recorded display
 * calls. State held in statics outlives a destroyed root, while restart() stands for a new process
 * in which just the saved values come back, so the two kinds of second start are tested apart.
 * Time moves only as the tests step the world.
 */
#include <gtest/gtest.h>

#include "bridge/Ads.h"
#include "bridge/GameInterface.h"
#include "bridge/GameZk.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/LoadLevelUnDestroy.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/GameManagerR.h"
#include "player/PlayerRManager.h"
#include "screens/Loading.h"
#include "screens/Menu.h"
#include "screens/ShowMessage.h"
#include "screens/Store.h"
#include "tests/game/GameTest.h"
#include "tests/game/RecordingDisplay.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"

using engine::Prefs;
using gametest::GameTest;

namespace {

class GameRootTest : public GameTest {};

TEST_F(GameRootTest, TheFirstCreationBuildsTheManagersAndTheProfile) {
    createRoot();
    EXPECT_TRUE(GameR::mapManager && GameR::weaponManager && GameR::propManager && GameR::modeManager &&
                GameManagerR::instance);
    ASSERT_TRUE(PlayerRManager::player);
    EXPECT_EQ(GameR::gameState, GameState::MENU);
    EXPECT_NE(GameZk::packageName, "test");
    EXPECT_TRUE(GameInterface::gameInterface);
    EXPECT_TRUE(engine::Device::keepAwake());
    EXPECT_TRUE(ZkSDK::SDKMgr::Instance().IsInitedSDK());
}

TEST_F(GameRootTest, ALaterCreationKeepsTheProcessStateAndRegistersAgain) {
    createRoot();
    const MapManagerR* maps = GameR::mapManager.get();
    const WeaponManagerR* weapons = GameR::weaponManager.get();
    const PropManagerR* props = GameR::propManager.get();
    const ModeManagerR* modes = GameR::modeManager.get();
    const PlayerR* player = PlayerRManager::player.get();
    const GameInterface* firstInterface = GameInterface::gameInterface.get();
    // These three values are set without a save on purpose: had the second creation reloaded the
    // profile or the look settings from the prefs, the balance would fall back to 15000 and the
    // sensitivity to 0.5.
    PlayerRManager::player->coins(777);          // memory only
    PlayerRManager::player->curSelectedGun = 8;  // likewise
    GameR::sensitivityValue = 0.9f;

    // Only the root object goes, not the process, so the statics stay filled. The addresses taken
    // above then show whether createRoot() built new managers or kept the old ones.
    world->destroyImmediate(*world->find("GameR"));
    createRoot();
    EXPECT_EQ(GameR::mapManager.get(), maps);
    EXPECT_EQ(GameR::weaponManager.get(), weapons);
    EXPECT_EQ(GameR::propManager.get(), props);
    EXPECT_EQ(GameR::modeManager.get(), modes);
    EXPECT_EQ(PlayerRManager::player.get(), player);
    EXPECT_EQ(PlayerRManager::player->coins(), 777);
    EXPECT_EQ(PlayerRManager::player->curSelectedGun, 8);
    EXPECT_EQ(GameR::sensitivityValue, 0.9f) << "the look settings load only with the managers";
    EXPECT_TRUE(GameInterface::gameInterface);
    EXPECT_NE(GameInterface::gameInterface.get(), firstInterface) << "a new reward interface each time";
}

TEST_F(GameRootTest, LookSettingsStartAtAHalfAndKeepWhatWasSaved) {
    createRoot();
    EXPECT_EQ(GameR::sensitivityValue, 0.5f);
    EXPECT_EQ(GameR::smoothSpeed, 0.5f);
    // The setter must save by itself, since restart() follows with no other write. 0.8 comes back
    // while the untouched smooth speed still reads 0.5, so each setting is stored on its own.
    EXPECT_EQ(savesDuring([] { GameR::SetSensitivityValue(0.8f); }), 1);
    restart();
    createRoot();
    EXPECT_EQ(GameR::sensitivityValue, 0.8f);
    EXPECT_EQ(GameR::smoothSpeed, 0.5f);
    GameR::SetSmoothSpeed(0.25f);
    restart();
    createRoot();
    EXPECT_EQ(GameR::smoothSpeed, 0.25f);
}

// A root in a scene of the given build index, with the store and the message.
class AddCoinsTest : public GameTest {
protected:
    // The scene comes before the root because a grant acts differently by scene: index 0 is the
    // menu, any other index here a level. The store gets a label of its own, whose text stays
    // empty until the store is redrawn, which later checks use as proof that nothing refreshed.
    void enterScene(int buildIndex) {
        w().createScene(buildIndex == 0 ? "UI2" : "map1", buildIndex);
        createRoot();
        display.listen();
        store = &w().createObject("Store").addComponent<Store>();
        store->coins = &w().createObject("Coins").addComponent<engine::UiLabel>();
    }
    Store* store = nullptr;
    gametest::RecordingDisplay display;
};

TEST_F(AddCoinsTest, AGrantInTheMenuIsSavedShownAndRefreshesTheStore) {
    enterScene(0);
    engine::LogCapture log;
    // The grant arrives as text addressed by object and method name. The step sits inside the
    // counted span so that a save made while the message is handled is counted too: 15000 + 2000
    // gives 17000 with one save.
    int saves = savesDuring([&] {
        w().postExternalMessage("GameR", "AddCoins", "2000");
        w().step(0.02f);
    });
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(PlayerRManager::player->coins(), 17000);
    EXPECT_EQ(Prefs::getInt("P.coins"), 17000);
    EXPECT_EQ(display.count("ShowMessage Got 2000 Coins."), 1);
    EXPECT_EQ(display.count("RefreshPlayData"), 1) << "the menu's balance is redrawn";
}

TEST_F(AddCoinsTest, AGrantInALevelLeavesTheStoreAlone) {
    enterScene(1);
    // A direct call with no step after it: the balance, the save and the message must all be done
    // when AddCoins returns.
    w().find("GameR")->getComponent<GameR>()->AddCoins("2000");
    EXPECT_EQ(Prefs::getInt("P.coins"), 17000);
    EXPECT_EQ(display.count("ShowMessage Got 2000 Coins."), 1);
    EXPECT_EQ(display.count("RefreshPlayData"), 0);
    EXPECT_EQ(store->coins->text, "");
}

TEST_F(AddCoinsTest, TextThatIsNotAWholeNumberOrTakesCoinsAwayChangesNothing) {
    enterScene(0);
    GameR& root = *w().find("GameR")->getComponent<GameR>();
    // A grant pays, as the ad reward's grant does: below zero is no grant.
    for (const char* text : {"", "abc", "20a0", "2000.5", "1e3", "99999999999", "--5", "+-5", "-5000", "-1"}) {
        // A fresh capture for each text, so a message caused by one cannot be blamed on the next.
        // The list covers empty text, letters before or inside digits, a fraction, an exponent, a
        // number too large for an int, doubled signs and negatives.
        engine::LogCapture log;
        EXPECT_EQ(savesDuring([&] { root.AddCoins(text); }), 0) << text;
        EXPECT_EQ(PlayerRManager::player->coins(), 15000) << text;
        EXPECT_FALSE(log.containsPart("Coins.")) << text;
    }
    EXPECT_EQ(store->coins->text, "");
    root.AddCoins(" 250 ");
    EXPECT_EQ(PlayerRManager::player->coins(), 15250) << "blanks around the number are fine";
}

TEST_F(AddCoinsTest, AHugeGrantStopsAtTheLargestBalance) {
    enterScene(0);
    GameR& root = *w().find("GameR")->getComponent<GameR>();
    // 15000 + 2147483000 is 2147498000, which is 14353 more than an int can hold. The sum has to
    // be capped before it overflows, or the balance would turn up wrong or negative.
    root.AddCoins("2147483000");
    EXPECT_EQ(PlayerRManager::player->coins(), 2147483647);
}

class LoadingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        createRoot();
        // Both objects are made unawake so that their panel fields are filled before wake() runs
        // the components' start-up code. The panels begin inactive, so a later active state can
        // only come from the code under test.
        engine::Object& menuObject = w().createObjectUnawake("Menu");
        menuPanel = &w().createObject("MenuPanel", &menuObject);
        menuPanel->setActive(false);
        menuObject.addComponent<Menu>().menuObj = menuPanel;
        w().wake(menuObject);

        engine::Object& loadingObject = w().createObjectUnawake("Loading");
        loadPanel = &w().createObject("LoadPanel", &loadingObject);
        loadPanel->setActive(false);
        loadingObject.addComponent<Loading>().panel = loadPanel;
        w().wake(loadingObject);
        // Read only after the wake, as Loading::loadScript is expected to be set by then; the
        // assert stops a test from going on with a null pointer.
        loading = Loading::loadScript.get();
        ASSERT_TRUE(loading);
    }
    // Turns seconds into whole steps of 0.02. The added half rounds to the nearest count: 4.9 s is
    // 245 steps, where plain truncation could lose one to float error and shift the checks around
    // a deadline.
    void advance(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) w().step(0.02f);
    }
    engine::Object* menuPanel = nullptr;
    engine::Object* loadPanel = nullptr;
    Loading* loading = nullptr;
};

TEST_F(LoadingTest, TheStartUpScreenClosesAfterFiveSecondsIntoTheMenu) {
    loading->ShowLoading(true);
    EXPECT_EQ(GameR::gameState, GameState::LOADING);
    EXPECT_TRUE(loadPanel->activeSelf());
    // The checks straddle the deadline: still loading at 4.9 s, closed at 5.1 s. LoadingAdsShowed
    // stays false because the timer closed the screen, not an ad.
    advance(4.9f);
    EXPECT_EQ(GameR::gameState, GameState::LOADING);
    advance(0.2f);
    EXPECT_EQ(GameR::gameState, GameState::MENU);
    EXPECT_FALSE(loadPanel->activeSelf());
    EXPECT_TRUE(menuPanel->activeSelf());
    EXPECT_FALSE(Ads::bFirst);
    EXPECT_FALSE(Ads::LoadingAdsShowed);
}

TEST_F(LoadingTest, TheLoadingAdFinishingClosesItHalfASecondLater) {
    loading->ShowLoading(true);
    advance(1);
    // Sent at 1 s, so the close is due at 1.5 s: at 1.4 s the screen is still up, at 1.6 s it is
    // gone.
    w().find("Loading")->sendMessage("HideLoadingDeleay");
    advance(0.4f);
    EXPECT_EQ(GameR::gameState, GameState::LOADING);
    advance(0.2f);
    EXPECT_EQ(GameR::gameState, GameState::MENU);
    EXPECT_TRUE(Ads::LoadingAdsShowed);
    // The five-second close was called off.
    GameR::gameState = GameState::WEAPON;
    // Runs to 6.6 s, past the first timer's end at 5 s. A close still pending would put the state
    // back to MENU over the WEAPON set here.
    advance(5);
    EXPECT_EQ(GameR::gameState, GameState::WEAPON);
}

TEST_F(GameRootTest, AKeptObjectSurvivesAndItsSecondCopyGoes) {
    engine::Object& first = w().createObject("Keep");
    first.addComponent<LoadLevelUnDestroy>();
    engine::Object& second = w().createObject("Keep");
    second.addComponent<LoadLevelUnDestroy>();
    // A handle turns false once its object is destroyed, whereas the plain reference must not be
    // touched after the step.
    engine::Handle<engine::Object> secondHandle(second);
    w().step(0.02f);
    EXPECT_EQ(LoadLevelUnDestroy::Instance.get(), &first);
    EXPECT_EQ(first.scene(), &w().keepAliveScene());
    EXPECT_FALSE(secondHandle) << "the second copy destroys itself";
}

}  // namespace

// Every screen set's menu scene counts as the menu, the levels and scenes
// outside the build list do not; a level goes back to the set it came from.
TEST(MenuScenes, TheBuildListsMenuScenesAreMenusAndTheMapsAreLevels) {
    // There is no fixture here to reset the statics, and the last check needs menuScene at its
    // starting value.
    engine::ProcessState::resetAll();
    const auto& scenes = engine::SceneManager::buildList();
    ASSERT_FALSE(scenes.empty());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const bool level = scenes[i].starts_with("map");
        EXPECT_EQ(GameR::IsMenuScene(static_cast<int>(i)), !level) << scenes[i];
    }
    // -1 and the list's size are the nearest indexes outside the list on either side; both must
    // answer false without reading past it.
    EXPECT_FALSE(GameR::IsMenuScene(-1));
    EXPECT_FALSE(GameR::IsMenuScene(static_cast<int>(scenes.size())));
    EXPECT_TRUE(GameR::IsMenuScene(engine::SceneManager::buildIndexOf("Modes")));
    EXPECT_EQ(GameR::menuScene, "UI2");
}

TEST_F(GameTest, AMenuSceneStartedIsTheOneLevelsGoBackTo) {
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Modes"));
    w().step(1.0 / 60);
    EXPECT_TRUE(GameR::InMenuScene());
    EXPECT_EQ(GameR::menuScene, "Modes");
    // Entering a level must leave menuScene alone: InMenuScene() turns false while the name stays
    // "Modes", which is how the way back is remembered.
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
    w().step(1.0 / 60);
    EXPECT_FALSE(GameR::InMenuScene());
    EXPECT_EQ(GameR::menuScene, "Modes");
}

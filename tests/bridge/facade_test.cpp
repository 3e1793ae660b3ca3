/*
 * Drives the game's moments (load, pause, game over and the like) and its reward requests through
 * the static facades, and checks when the caller's continuation runs. A full-screen request puts
 * its continuation in the shared AdsManager queue, which is released when the ad opens, or at once
 * when no ad can be shown. A reward goes to the pending continuation if there is one, else it pays
 * coins. The ad scenario is chosen before the game starts its ads, and time moves only through
 * advance().
 */
#include <gtest/gtest.h>

#include "BridgeTest.h"
#include "bridge/AdsManager.h"
#include "bridge/GameImp.h"
#include "bridge/GameManager.h"
#include "bridge/GameZk.h"
#include "engine/core/World.h"
#include "screens/ShowMessage.h"
#include "tests/game/RecordingDisplay.h"

using bridgetest::BridgeTest;
using platform::AdScenario;
using platform::ScriptedAnswer;
using Names = std::vector<std::string>;

namespace {

class Facade : public BridgeTest {
protected:
    // The base set-up comes first because the message object is added to its world; the reward
    // test expects a ShowMessage text for the default coins.
    void SetUp() override {
        BridgeTest::SetUp();
        w().createObject("Message").addComponent<ShowMessage>();
    }
    // A full-screen ad is on its way: opened `delay` seconds after it is shown.
    void showsOpenAfter(double delay) {
        AdScenario s = AdScenario::Default();
        ScriptedAnswer show;
        show.delay = delay;
        // One scripted answer has to serve repeated shows: the test of all moments shows six ads
        // from this list and expects each to open after the delay.
        s.mobile.interstitialShow.attempts = {show};
        useScenario(s);
    }
};

TEST_F(Facade, TheLevelEndShowsItsInterstitialAndGoesOnWhenItOpens) {
    showsOpenAfter(0.5);
    startGameWithAds();
    int resultPanel = 0;
    GameManager::GameOver([&] { ++resultPanel; });
    EXPECT_EQ(GameZk::gameState, GameStateZk::GAMEOVER);
    EXPECT_TRUE(log->contains("Zk++GameOver"));
    EXPECT_EQ(callsOf(mobileAds->record(), "show interstitial").size(), 1u);
    // Two steps of 0.25 s add up to exactly 0.5 in floating point, so the ad is still closed after
    // the first and opens on the second.
    advance(0.25f);
    EXPECT_EQ(resultPanel, 0) << "not before the ad opens";
    advance(0.25f);
    EXPECT_EQ(resultPanel, 1) << "the level end goes on under the open ad";
    advance(1.0f);
    EXPECT_EQ(resultPanel, 1) << "the close does not run it again";
    EXPECT_TRUE(AdsManager::interstitialAction.empty());
}

TEST_F(Facade, WithNoAdTheLevelEndGoesOnAtOnce) {
    AdScenario s = AdScenario::Default();
    ScriptedAnswer fail;
    fail.kind = ScriptedAnswer::Kind::Fail;
    // Both networks have to fail, since the chain would otherwise fall back from the mobile ad to
    // the video one.
    s.mobile.interstitial.attempts = s.video.interstitial.attempts = {fail};
    useScenario(s);
    startGameWithAds();
    for (int i = 0; i < 4; ++i) advance(0.5f);  // the chain is walked to its last slot's failure
    int resultPanel = 0;
    GameManager::GameOver([&] { ++resultPanel; });
    // No time is advanced after GameOver, so the continuation must have run inside the call
    // itself.
    EXPECT_EQ(resultPanel, 1);
    EXPECT_TRUE(callsOf(mobileAds->record(), "show interstitial").empty());
    EXPECT_TRUE(callsOf(videoAds->record(), "show").empty());
}

TEST_F(Facade, QueuedContinuationsRunOnceInOrderAtTheFirstRelease) {
    showsOpenAfter(0.5);
    startGameWithAds();
    std::vector<std::string> ran;
    AdsManager::ShowFullAds(nullptr, true);  // shows the one loaded ad; released when it opens
    // A null continuation takes a place in the queue too, and its later release must do no harm.
    EXPECT_EQ(AdsManager::interstitialAction.size(), 1u);
    // Nothing else is loaded: this request is released at once, and with it
    // everything queued before it.
    AdsManager::ShowFullAds([&] { ran.push_back("A"); }, true);
    EXPECT_EQ(ran, (Names{"A"}));
    AdsManager::ShowFullAdsNoAdZk([&] { ran.push_back("B"); });
    EXPECT_EQ(ran, (Names{"A", "B"}));
    EXPECT_TRUE(AdsManager::interstitialAction.empty());
    advance(0.5f);  // the first ad opens
    advance(2.0f);
    EXPECT_EQ(ran, (Names{"A", "B"})) << "a later release finds the queue empty";
}

TEST_F(Facade, EveryFullScreenMomentGoesThroughTheQueue) {
    // One row for each hook: the function, the state it must set and the line it must log.
    struct Case {
        void (*hook)(GameManager::Action);
        int state;
        const char* line;
    };
    const std::vector<Case> cases = {
        {&GameManager::LoadGame, GameStateZk::GAMEPLAY, "Zk++LoadGame"},
        {&GameManager::GamePause, GameStateZk::PAUSE, "Zk++GamePause"},
        {&GameManager::GameOver, GameStateZk::GAMEOVER, "Zk++GameOver"},
        {&GameManager::BackMenu, GameStateZk::MENU, "Zk++ExitMenu"},
        {&GameManager::ExitGame, GameStateZk::EXIT, "Zk++ExitGame"},
        {&GameManager::MoreGame, GameStateZk::MORE, "Zk++MoreGame"},
    };
    showsOpenAfter(0.5);
    startGameWithAds();
    for (bool testMode : {false, true}) {
        GameManager::SetTestMode(testMode);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.line) + (testMode ? " in test mode" : ""));
            // Cleared before each hook, so a state left by the previous case cannot satisfy the
            // check.
            GameZk::gameState = GameStateZk::NONE;
            // The recorder keeps the calls of earlier cases, so only the difference counts for
            // this one.
            const size_t shownBefore = callsOf(mobileAds->record(), "show interstitial").size();
            int ran = 0;
            c.hook([&] { ++ran; });
            EXPECT_EQ(GameZk::gameState, c.state);
            EXPECT_TRUE(log->contains(c.line));
            const size_t shown = callsOf(mobileAds->record(), "show interstitial").size() - shownBefore;
            if (testMode) {
                EXPECT_EQ(shown, 0u) << "test mode never asks the SDK";
                EXPECT_EQ(ran, 1);
            } else {
                EXPECT_EQ(shown, 1u);
                EXPECT_EQ(ran, 0) << "held in the queue until the ad opens";
                advance(0.5f);
                EXPECT_EQ(ran, 1);
            }
            EXPECT_TRUE(AdsManager::interstitialAction.empty());
            advance(1.0f);  // the ad closes and the next one loads
            advance(1.0f);
            EXPECT_EQ(ran, 1);
        }
    }
    // Test mode is still on from the loop's last pass.
    GameManager::RateGame();
    EXPECT_TRUE(android->startedIntents().empty() && android->openedUrls().empty()) << "test mode rates nothing";
}

// ---- Rewards ----

TEST_F(Facade, AnEarnedRewardRunsThePendingContinuationElsePaysTheDefault) {
    startGameWithAds();
    const int start = coins();
    int weaponLent = 0;
    // The continuation stays pending until the ad is watched; the -1 is what the next check finds
    // in GameImp::fr.
    AdsManager::ShowRewardAds([&] { ++weaponLent; }, -1, std::nullopt);
    EXPECT_EQ(GameImp::fr, -1);
    EXPECT_TRUE(log->contains("Zk++GetFreeCoint"));
    advance(0.5f);  // opens
    advance(1.0f);  // watched to the end
    EXPECT_EQ(weaponLent, 1);
    EXPECT_EQ(coins(), start) << "the continuation is the reward";

    gametest::RecordingDisplay display;
    // Hands over a reward directly. The ad above used up its continuation, so this one falls
    // through to the default 2000 coins and weaponLent stays at 1.
    GameInterface::gameInterface->Reward("Reward");
    EXPECT_EQ(coins(), start + 2000) << "no continuation pending: the default";
    EXPECT_EQ(display.count("ShowMessage Get 2000 Coins."), 1);
    EXPECT_EQ(weaponLent, 1);
}

TEST_F(Facade, AFreeCoinsAdWithNoItemPaysTheDefaultEvenAfterAnUnwatchedRequest) {
    AdScenario s = AdScenario::Default();
    ScriptedAnswer skip;
    skip.kind = ScriptedAnswer::Kind::Skip;
    ScriptedAnswer watch;
    // Answers are used in order: the first show is closed early, the second, with the default
    // kind, is watched.
    s.mobile.rewardedShow.attempts = {skip, watch};
    useScenario(s);
    startGameWithAds();
    const int start = coins();
    int stale = 0;
    AdsManager::ShowRewardAds([&] { ++stale; }, -1, std::nullopt);
    advance(0.5f);
    advance(1.0f);  // closed early: nothing earned, the continuation stays pending
    advance(0.5f);  // the chain reloads
    // A request with no item has to drop the continuation left by the skipped ad. If that stayed
    // pending, the earned reward would run it and no coins would be paid.
    AdsManager::ShowRewardAds(std::nullopt);
    advance(0.5f);
    advance(1.0f);
    EXPECT_EQ(coins(), start + 2000);
    EXPECT_EQ(stale, 0) << "the old screen's continuation does not take the free coins";
}

}  // namespace

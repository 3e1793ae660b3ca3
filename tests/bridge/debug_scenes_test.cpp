/*
 * Loads debug, menu and level scenes by name, steps them through a few simulated seconds, then
 * judges them by what they leave behind: log lines, calls recorded on the scripted ad client,
 * analytics event names and the bridge's statics. The fixture adds one helper that loads and
 * steps; the log and the ad client come from the base fixture. An observer of a scene's start has
 * to be in place before the load, as the analytics client is.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BridgeTest.h"
#include "bridge/GameZk.h"
#include "bridge/LogsZk.h"
#include "bridge/ZkAds.h"
#include "engine/data/SceneManager.h"
#include "platform/analytics/ScriptedAnalyticsClient.h"

namespace {

class DebugScenesTest : public bridgetest::BridgeTest {
protected:
    // A fatal assertion returns from this helper alone, so after a failed load the calling test
    // still makes its own checks.
    void run(const char* scene, float seconds) {
        ASSERT_TRUE(engine::SceneManager::loadSceneNow(scene)) << scene;
        // Steps of 0.05 s, so 5 seconds take about 100 frames; rounding in the float sum can shift
        // the count by one.
        for (float t = 0; t < seconds; t += 0.05f) advance(0.05f);
    }
};

TEST_F(DebugScenesTest, TheSdkSceneStartsTheSdkAndPressesItsButtonsInTurn) {
    run("TestSDK", 5);
    for (const char* line : {"Firebase: Available", "Banner IsLoaded: False", "Interstitial IsLoaded: True",
                             "Reward IsLoaded: True", "Reward Get Item"})
        EXPECT_TRUE(log->contains(line)) << line;
    EXPECT_TRUE(log->containsPart("Interstitial LastCloseAdTime: "));
    EXPECT_TRUE(log->containsPart("SelfAds: Get Self Ad:"));
    // The stand-in serves ads by scenario and has no mediation test suite to open: it says so.
    EXPECT_EQ(mobileAds->record().count("openMediationTestSuite"), 1);
    EXPECT_TRUE(log->contains("EnableMediationTestSuite: the mobile-ad package has no mediation test suite"));
}

TEST_F(DebugScenesTest, TheRemoteConfigurationSceneReadsItsTestValueAfterItsOwnFetch) {
    run("TestFirebase", 4);
    EXPECT_TRUE(log->contains("Firebase: Fetch completed successfully!"));
    EXPECT_TRUE(log->contains("Firebase: test value: 0"));
}

TEST_F(DebugScenesTest, TheOldBridgeSceneNamesItsTestPackageAndLogsEachPressAndItsAnswer) {
    run("AdsTest", 3);
    EXPECT_EQ(GameZk::packageName, "com.zkgame.sdktest");
    const std::vector<std::string> want = {"AdsTest: FullAdsBtn", "AndroidRecMsg: AdmobFullOpened",
                                           "AdsTest: RewardAdsBtn", "AndroidRecMsg: AdmobReward"};
    std::vector<std::string> got;
    // Searching with rfind at position 0 is a starts-with test: the two kinds of line are kept in
    // log order and the scene's other output is ignored.
    for (const auto& line : log->lines())
        if (line.text.rfind("AdsTest: ", 0) == 0 || line.text.rfind("AndroidRecMsg: ", 0) == 0)
            got.push_back(line.text);
    EXPECT_EQ(got, want);
    // The bridge's own lines are on the screen.
    EXPECT_NE(LogsZk::logstr.find("showInterstitialAd\r\nshowRewardedVideoAd"), std::string::npos);
}

// The events held back until the services start reach the analytics client
// first, in the order they were sent, then the ones sent after.
TEST_F(DebugScenesTest, AMenuStartDeliversItsEventsToTheAnalyticsClientInOrder) {
    auto analytics = std::make_shared<platform::ScriptedAnalyticsClient>();
    platform::AnalyticsClient::install(analytics);
    run("UI2", 2);
    const std::vector<std::string> first = {"InitSDK",
                                            "InitSDK_InitSDKFirst",
                                            "InitSDK_InitAppConfig",
                                            "InitSDK_InitAppConfig_Success",
                                            "InitSDK_InitSelfAds",
                                            "InitSDK_InitSelfAds_Success",
                                            "InitSDK_InitFirebase"};
    const auto got = analytics->eventNames();
    // Seven start-up events plus the three Firebase ones ordered below; this also keeps the range
    // of the first seven inside the vector.
    ASSERT_GE(got.size(), first.size() + 3);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + first.size()), first);
    // Gives the index of the first match, or got.size() when the name is absent. An absent name
    // fails where it stands on the left of a comparison, which is why the last event is also
    // compared with the size.
    const auto at = [&](const char* name) { return std::find(got.begin(), got.end(), name) - got.begin(); };
    EXPECT_LT(at("Firebase_FetchData"), at("InitSDK_InitFirebase_Available"));
    EXPECT_LT(at("InitSDK_InitFirebase_Available"), at("Firebase_FetchData_FetchComplete_Success"));
    EXPECT_LT(at("Firebase_FetchData_FetchComplete_Success"), static_cast<long>(got.size()));
    platform::AnalyticsClient::install(nullptr);
}

// The promotion overlay rides on the menu and on the level rig, each starting
// with its fallback and close pictures scaled to the screen.
TEST_F(DebugScenesTest, TheMenuAndTheLevelEachStartALivePromotionOverlay) {
    // Null on the first pass, so any live overlay passes; on the second it is the menu overlay's
    // address, which the level's overlay must not share.
    ZkAds* menuAds = nullptr;
    for (const char* scene : {"UI2", "map1"}) {
        run(scene, 1);
        ASSERT_TRUE(ZkAds::zkAds.alive()) << scene;
        EXPECT_NE(ZkAds::zkAds.get(), menuAds) << scene;
        EXPECT_TRUE(ZkAds::zkAds->gameImgTmp) << scene;
        EXPECT_TRUE(ZkAds::zkAds->gameCloseTmp) << scene;
        menuAds = ZkAds::zkAds.get();
    }
}

}  // namespace

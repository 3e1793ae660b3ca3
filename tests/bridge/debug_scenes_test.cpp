#include <gtest/gtest.h>

#include "BridgeTest.h"
#include "bridge/GameZk.h"
#include "engine/data/SceneManager.h"

namespace {

class DebugScenesTest : public bridgetest::BridgeTest {
protected:
    void run(const char* scene, float seconds) {
        ASSERT_TRUE(engine::SceneManager::loadSceneNow(scene)) << scene;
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
}

TEST_F(DebugScenesTest, TheRemoteConfigurationSceneReadsItsTestValueAfterItsOwnFetch) {
    run("TestFirebase", 4);
    EXPECT_TRUE(log->contains("Firebase: Fetch completed successfully!"));
    EXPECT_TRUE(log->contains("Firebase: test value: 0"));
}

TEST_F(DebugScenesTest, TheOldBridgeSceneNamesItsTestPackage) {
    run("AdsTest", 3);
    EXPECT_EQ(GameZk::packageName, "com.zkgame.sdktest");
}

}  // namespace

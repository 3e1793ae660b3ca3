/*
 * Checks how event names are put together from word lists, kept until the services have started,
 * and then handed to the client. A test sends through Analytics::Event and looks at one of two
 * ends: the held list in EventList, or clientEvents once a frame has run. Start-up does not empty
 * the held list by itself; the next event that is let through takes the held names out ahead of
 * it. Delivery goes through the main-thread dispatcher, so the client's side has to be read after
 * frame().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "SdkTest.h"
#include "zksdk/EventEnums.h"
#include "zksdk/FireBaseMgr.h"
#include "zksdk/ad/AdEnums.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/analytics/FireBaseAnalytics.h"
#include "zksdk/tools/MainThreadDispatcher.h"

using ZkSDK::Analytics::Analytics;
using ZkSDK::Analytics::FireBaseAnalytics;
using ZkSDK::Analytics::Word;
using Names = std::vector<std::string>;

namespace {

class AnalyticsTest : public sdktest::SdkTest {
protected:
    // The dispatcher must exist before frame() can deliver anything, since posted actions wait
    // until there is an object to run them.
    AnalyticsTest() { ZkSDK::Tools::MainThreadDispatcher::Instance(); }
};

// Before the services start, names are held back in order: the held list
// shows exactly what each call sent.
TEST_F(AnalyticsTest, WordListsAreJoinedWithTheirCutEventsFirst) {
    struct Case {
        const char* name;
        std::vector<Word> words;
        // Zero-based word positions after which a shorter event goes out before the full one: {2}
        // cuts after the third word, so four words give AD_Banner_RequestAd and then
        // AD_Banner_RequestAd_7.
        std::vector<int> startIn;
        Names sent;
    };
    const std::vector<Case> cases = {
        {"cut after word 3",
         {ZkSDK::EventType::AD, "Banner", ZkSDK::AdState::RequestAd, 7},
         {2},
         {"AD_Banner_RequestAd", "AD_Banner_RequestAd_7"}},
        {"a cut at the last word sends it once", {ZkSDK::EventType::InitSDK}, {0}, {"InitSDK"}},
        {"a null word keeps its separator", {ZkSDK::EventType::AD, std::nullopt}, {}, {"AD_"}},
        {"several cuts, shortest first",
         {ZkSDK::EventType::AD, ZkSDK::Ad::ADType::Interstitial, ZkSDK::OnAdState::OnAdFailedToLoad, "Id_0", 3,
          "No_fill"},
         {2, 3, 4},
         {"AD_Interstitial_OnAdFailedToLoad", "AD_Interstitial_OnAdFailedToLoad_Id_0",
          "AD_Interstitial_OnAdFailedToLoad_Id_0_3", "AD_Interstitial_OnAdFailedToLoad_Id_0_3_No_fill"}},
        {"a repeated position cuts once", {"A", "B", "C"}, {1, 1}, {"A_B", "A_B_C"}},
        {"booleans and numbers", {ZkSDK::EventType::AD, true, false, 10.0f, 9.9f}, {}, {"AD_True_False_10_9.9"}},
        {"an empty list sends nothing", {}, {0}, {}},
    };
    for (const auto& c : cases) {
        // The held list is shared by all calls in the process, so without this the names of the
        // row before would show up in the comparison.
        Analytics::DiscardHeldBack();
        Analytics::Event(c.words, c.startIn);
        EXPECT_EQ(Analytics::EventList(), c.sent) << c.name;
    }
}

TEST_F(AnalyticsTest, HeldBackNamesLeaveInOrderBeforeTheFirstNameAfterStartUp) {
    Analytics::Event("A");
    Analytics::Event({ZkSDK::EventType::InitSDK, ZkSDK::InitSDKEnum::InitAppConfig});
    // A frame alone moves nothing, because the names sit in the held list and have not been posted
    // to the dispatcher.
    frame();
    EXPECT_TRUE(clientEvents().empty());

    servicesInitialised(true);
    // This call is what releases the held names: the list is empty as soon as it returns, but the
    // client sees them after the next frame, when the posted actions run.
    Analytics::Event("C");
    EXPECT_TRUE(Analytics::EventList().empty());
    frame();
    EXPECT_EQ(clientEvents(), (Names{"A", "InitSDK_InitAppConfig", "C"}));
    EXPECT_TRUE(log.contains("Firebase Event: InitSDK_InitAppConfig"));
}

TEST_F(AnalyticsTest, TheSwitchDropsNamesOnlyAfterStartUp) {
    Analytics::SetIsEnableAnalytics(false);
    Analytics::Event("A");  // held back whatever the switch says
    servicesInitialised(true);
    Analytics::Event("B");  // dropped; the held list stays
    EXPECT_EQ(Analytics::EventList(), (Names{"A"}));
    Analytics::SetIsEnableAnalytics(true);
    // With the switch back on, C passes and carries A out before it. B was dropped and not held,
    // so it does not come back.
    Analytics::Event("C");
    frame();
    EXPECT_EQ(clientEvents(), (Names{"A", "C"}));
}

TEST_F(AnalyticsTest, DotsInANameBecomeUnderscoresAtTheClient) {
    servicesInitialised(true);
    // The joined name is Other_Rate_com.zk.sniper; its dots are replaced on the way to the client,
    // which is why the result is read there and not from the held list.
    Analytics::Event({ZkSDK::EventType::Other, ZkSDK::OtherEnum::Rate, "com.zk.sniper"});
    FireBaseAnalytics::Event(std::nullopt);  // a null name is dropped
    frame();
    EXPECT_EQ(clientEvents(), (Names{"Other_Rate_com_zk_sniper"}));
}

TEST_F(AnalyticsTest, AppendsFromTwoThreadsBeforeStartUpLoseNothing) {
    constexpr int kEach = 1000;
    auto sender = [](const char* who) {
        return [who] {
            for (int i = 0; i < kEach; ++i) Analytics::Event({who, i});
        };
    };
    std::thread a(sender("a")), b(sender("b"));
    a.join();
    b.join();
    // Read after both joins, so no thread is still appending.
    Names held = Analytics::EventList();
    ASSERT_EQ(held.size(), std::size_t(2 * kEach));
    // How the two threads interleave differs from run to run, so each has its own counter: a_0,
    // a_1 and so on must rise without a gap, whatever b_ names stand between them.
    int nextA = 0, nextB = 0;
    for (const auto& n : held) {
        if (n[0] == 'a') EXPECT_EQ(n, "a_" + std::to_string(nextA++));
        else EXPECT_EQ(n, "b_" + std::to_string(nextB++));
    }
}

TEST_F(AnalyticsTest, EventsAcrossTheStartUpMomentAreDeliveredOnceEachInOrder) {
    // The ad network reports from its thread while the main thread finishes start-up.
    constexpr int kEach = 500;
    std::thread network([] {
        for (int i = 0; i < kEach; ++i) Analytics::Event({"net", i});
    });
    for (int i = 0; i < kEach; ++i) {
        // Start-up falls at i = 250. main_0 to main_249 are sent before it and the rest after it,
        // while the network thread may be at any number, so its names can fall on both sides.
        if (i == kEach / 2) servicesInitialised(true);
        Analytics::Event({"main", i});
    }
    network.join();
    // Sent once the network thread has ended, so it has to arrive behind everything else; it also
    // takes along any name that might still be held.
    Analytics::Event("last");
    frame();
    Names got = clientEvents();
    // 500 names from each thread and the closing one make 1001; a lost or doubled name changes the
    // count.
    ASSERT_EQ(got.size(), std::size_t(2 * kEach + 1));
    EXPECT_EQ(got.back(), "last");
    int nextNet = 0, nextMain = 0;
    // The bound i + 1 < size leaves out the closing name, which belongs to neither sequence.
    for (std::size_t i = 0; i + 1 < got.size(); ++i) {
        if (got[i].starts_with("net_")) EXPECT_EQ(got[i], "net_" + std::to_string(nextNet++));
        else EXPECT_EQ(got[i], "main_" + std::to_string(nextMain++));
    }
    EXPECT_EQ(nextNet, kEach);
    EXPECT_EQ(nextMain, kEach);
}

TEST_F(AnalyticsTest, InitializeSwitchesCollectionOnWithAHalfHourSession) {
    ZkSDK::FireBaseMgr::Instance().FireBaseAnalytics.InitializeFirebase();
    EXPECT_TRUE(log.contains("Firebase: Initialize Analytics"));
    EXPECT_EQ(analytics->collectionEnabled(), true);
    EXPECT_EQ(analytics->sessionTimeout(), std::chrono::seconds(30 * 60));
}

TEST_F(AnalyticsTest, ParameterEventsCarryTheirValueAndKeepTheirDots) {
    // This event reaches the client although the test never reports the services as started: the
    // form with a parameter does not wait in the held list. Its name keeps the dot that a joined
    // name would lose.
    FireBaseAnalytics::Event("level.end", "coins", 2000);
    frame();
    auto events = analytics->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level.end");
    // The int 2000 arrives as a 64-bit value, hence the LL in the expected parameter.
    EXPECT_EQ(events[0].parameters, (std::vector<platform::AnalyticsParameter>{{"coins", 2000LL}}));
    EXPECT_TRUE(log.contains("Firebase Event: level.end parameterName:coins parameterValue:2000"));
}

TEST_F(AnalyticsTest, AClientThatThrowsCostsOnlyThatEvent) {
    servicesInitialised(true);
    // The scripted error hits one logEvent call, the one for A; the call for B goes through.
    analytics->script().throwError("logEvent", "service unavailable", 1);
    Analytics::Event("A");
    Analytics::Event("B");
    frame();
    EXPECT_EQ(clientEvents(), (Names{"B"}));
    // The error surfaces in the dispatcher's log because the client is called from a posted action
    // and not inside Analytics::Event. B still runs, so the two events do not share one action.
    EXPECT_TRUE(log.contains("MainThreadDispatcher: action failed: service unavailable"));
}

}  // namespace

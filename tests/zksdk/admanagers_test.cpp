/*
 * Checks the banner, interstitial and reward managers over scripted slots: how their chains are
 * built and when the action passed to a show runs. An interstitial's action lets the game go on,
 * so it also runs when no ad can be shown; a reward's action is a payment and waits for the slot
 * to report the reward. While a request waits, the shared SdkLoading overlay is open, and its end
 * can decide the outcome. SDKConfig::IsTest, the overlay and the held-back events are shared
 * between managers, so the loops over cases set or clear what they depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptedAd.h"
#include "SdkTest.h"
#include "zksdk/SdkLoading.h"
#include "zksdk/ad/BannerManager.h"
#include "zksdk/ad/InterstitialManager.h"
#include "zksdk/ad/RewardManager.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/config/SDKConfig.h"

using namespace ZkSDK::Ad;
namespace Ad = ZkSDK::Ad;
using sdktest::ScriptedAd;
using ZkSDK::SdkLoading;
using ZkSDK::Config::SDKConfig;

namespace {

class Managers : public sdktest::SdkTest {
protected:
    Managers() { ZkSDK::Tools::MainThreadDispatcher::Instance(); }

    ScriptedAd& slot(int i) { return *net.slots.at(i); }
    // Requests the chain and lets the first slot load.
    void loadFirstSlot(AdManagerBase& m) {
        m.RequestAd();
        slot(0).answerLoaded();
        // An eighth of a second is exact in binary, so two of these frames add up to exactly 0.25
        // s in the gap test below.
        frame(0.125f);
    }
    bool held(const std::string& name) const {
        auto list = ZkSDK::Analytics::Analytics::EventList();
        return std::find(list.begin(), list.end(), name) != list.end();
    }

    sdktest::ScriptedNetwork net;
};

TEST_F(Managers, ChainsAreBuiltFromTheConfiguredIdsWithTheVideoSlotLast) {
    struct Case {
        bool test;
        std::vector<std::string> interstitialUnits;
    };
    const std::vector<Case> cases = {
        {false, {SDKConfig::InterstitialAdID1(), "Interstitial_Android"}},
        {true,
         {"sample-mobile-ads/interstitial", "sample-mobile-ads/interstitial", "sample-mobile-ads/interstitial",
          "Android_Interstitial"}},
    };
    for (const auto& c : cases) {
        // Set before the manager is built, because the unit ids of the chain are chosen by it.
        SDKConfig::IsTest = c.test;
        net.slots.clear();
        InterstitialManager m(false, true, net.factories(ADType::Interstitial));
        std::vector<std::string> units;
        for (const auto& ad : m.AdList()) {
            units.push_back(ad->AdUnitId());
            EXPECT_TRUE(ad->IsNpa());
        }
        EXPECT_EQ(units, c.interstitialUnits) << "test mode " << c.test;
        EXPECT_EQ(m.AdList().back()->Id(), int(units.size()) - 1);
    }
    // Android_Interstitial has 20 characters; the log shows 16 stars and the last four letters, so
    // the length is kept. AdId 3 is the fourth slot, the video one.
    EXPECT_TRUE(log.contains("AD: Interstitial, AdId:3, AdUnitId: ****************tial"))
        << "unit ids are never logged in the clear";

    SDKConfig::IsTest = false;
    net.slots.clear();
    BannerManager banner(true, platform::AdSize::Banner(), platform::AdPosition::Bottom, false,
                         net.factories(ADType::Banner));
    EXPECT_EQ(banner.AdList().size(), 1u) << "release builds have one banner unit and no video slot";
}

TEST_F(Managers, WithoutNetworksTheChainsAreEmptyAndTheContinuationRunsAtOnce) {
    // An empty SlotFactories supplies no network, so no slot is built and ShowInterstitial has to
    // run the continuation itself before it returns.
    InterstitialManager m(false, false, SlotFactories{});
    EXPECT_TRUE(m.AdList().empty());
    int runs = 0;
    m.ShowInterstitial("LevelEnd", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST_F(Managers, TheInterstitialGapAppliesOnlyOutsideTestMode) {
    struct Case {
        bool test;
        float secondsAfterShow;
        bool shownAgain;
    };
    const std::vector<Case> cases = {
        {false, 9.9f, false},
        {false, 10.0f, true},
        {true, 0.5f, true},
        {true, 9.9f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "test mode " << c.test << ", " << c.secondsAfterShow << " s");
        SDKConfig::IsTest = c.test;
        // New slots are added to this list as a manager is built. Without the clear, slot(0) would
        // still point to a slot of the previous case's manager, which has been destroyed.
        net.slots.clear();
        // An event held from the case before would let held() below find a name that this case did
        // not report.
        ZkSDK::Analytics::Analytics::DiscardHeldBack();
        InterstitialManager m(false, false, net.factories(ADType::Interstitial));
        loadFirstSlot(m);
        m.ShowInterstitial("LevelEnd", [] {});
        ASSERT_EQ(slot(0).shows, 1);
        slot(0).answerOpening();
        slot(0).answerClosed();  // requests the chain again
        frame(0.125f);
        slot(0).answerLoaded();
        frame(0.125f);
        // Two frames of 0.125 s have passed since the show, so 0.25 is taken off: for 10.0 this
        // moves 9.75 s, and the second request comes exactly 10 s after the first. That is already
        // outside the gap, while 9.9 s is still inside.
        frame(c.secondsAfterShow - 0.25f);

        int runs = 0;
        m.ShowInterstitial("Pause", [&] { ++runs; });
        EXPECT_EQ(slot(0).shows, c.shownAgain ? 2 : 1);
        EXPECT_EQ(runs, c.shownAgain ? 0 : 1) << "inside the gap the game goes on at once";
        EXPECT_EQ(held("AD_Interstitial_Show_AtCDtime_10_Pause"), !c.shownAgain);
        if (!c.shownAgain) {
            EXPECT_TRUE(log.contains("AD: ShowInterstitial at CD time 10"));
        }
    }
}

TEST_F(Managers, TheContinuationIsReleasedOnceAtTheFirstReleasingEvent) {
    struct Case {
        const char* name;
        bool loaded;
        bool removed;
        std::vector<void (ScriptedAd::*)()> answers;  // after the request, each in its own frame
        int runsAtRequest;
    };
    const std::vector<Case> cases = {
        {"nothing loaded", false, false, {&ScriptedAd::answerFailedToLoad}, 1},
        {"opening",
         true,
         false,
         {&ScriptedAd::answerOpening, &ScriptedAd::answerImpression, &ScriptedAd::answerClosed},
         0},
        {"impression first", true, false, {&ScriptedAd::answerImpression, &ScriptedAd::answerClosed}, 0},
        {"failed show", true, false, {&ScriptedAd::answerFailedShow, &ScriptedAd::answerClosed}, 0},
        {"ads removed", false, true, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net.slots.clear();
        InterstitialManager m(false, false, net.factories(ADType::Interstitial));
        m.SetIsRemoveAds(c.removed);
        if (c.loaded) loadFirstSlot(m);
        int runs = 0;
        m.ShowInterstitial("LevelEnd", [&] { ++runs; });
        EXPECT_EQ(runs, c.runsAtRequest);
        if (c.runsAtRequest == 0) {
            EXPECT_TRUE(SdkLoading::Instance()->isShown());
        }
        // The first answer releases the continuation, and the later ones must find nothing left to
        // run. In the case with nothing loaded it has already run, so the failed load adds
        // nothing.
        for (auto answer : c.answers) {
            (slot(0).*answer)();
            frame();
            EXPECT_EQ(runs, 1);
        }
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(SdkLoading::Instance() && SdkLoading::Instance()->isShown());
    }
}

TEST_F(Managers, AContinuationThatAsksForTheNextAdIsNotLost) {
    InterstitialManager m(false, false, net.factories(ADType::Interstitial));
    int first = 0, second = 0;
    // Nothing is loaded, so each continuation runs inside its own request, the inner one while the
    // outer is still running. The manager must let go of the outer one before calling it; clearing
    // it afterwards could throw away a newer one.
    m.ShowInterstitial("LevelEnd", [&] {
        ++first;
        m.ShowInterstitial("More", [&] { ++second; });
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(Managers, ASecondRequestInsideTheGapLeavesTheFirstContinuationPending) {
    InterstitialManager m(false, false, net.factories(ADType::Interstitial));
    loadFirstSlot(m);
    int first = 0, second = 0;
    m.ShowInterstitial("LevelEnd", [&] { ++first; });
    // No time has passed since the first show, so this request falls into the 10-second gap: its
    // continuation runs at once and does not touch the pending one.
    m.ShowInterstitial("Pause", [&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    slot(0).answerOpening();
    frame();
    EXPECT_EQ(first, 1);
}

TEST_F(Managers, InTestModeASecondRequestReplacesThePendingContinuation) {
    SDKConfig::IsTest = true;
    InterstitialManager m(false, false, net.factories(ADType::Interstitial));
    loadFirstSlot(m);
    int first = 0, second = 0;
    m.ShowInterstitial("LevelEnd", [&] { ++first; });
    // Test mode has no gap, so this request is not turned away, and its continuation takes the
    // single place there is; the first one is dropped without running.
    m.ShowInterstitial("Pause", [&] { ++second; });
    slot(0).answerOpening();
    frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A show that never answers holds the game no longer than the loading
// overlay: at its close the continuation runs once, as after a failed show,
// and the ad's late answer runs nothing more. So does a rewarded request that
// takes the overlay over.
TEST_F(Managers, AShowThatNeverAnswersIsGivenUpWhenTheOverlayStopsWaiting) {
    for (bool rewardTakesOver : {false, true}) {
        SCOPED_TRACE(rewardTakesOver ? "a rewarded request takes the overlay" : "the overlay's time-out");
        net.slots.clear();
        InterstitialManager m(false, false, net.factories(ADType::Interstitial));
        loadFirstSlot(m);
        int runs = 0;
        m.ShowInterstitial("LevelEnd", [&] { ++runs; });
        EXPECT_TRUE(m.IsWaiting());
        if (rewardTakesOver) {
            SdkLoading::Show("Network Error");
        } else {
            // Stops 0.1 s short of the overlay's limit and then goes 0.1 s past it, so that
            // rounding cannot decide the result.
            frame(SdkLoading::kCloseSeconds - 0.1f);
            EXPECT_EQ(runs, 0);
            frame(0.2f);
        }
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(m.IsWaiting());
        EXPECT_EQ(m.LastShowResult(), InterstitialManager::ShowResult::TimedOut);
        slot(0).answerOpening();
        frame();
        EXPECT_EQ(runs, 1) << "the late answer";
        EXPECT_EQ(m.LastShowResult(), InterstitialManager::ShowResult::TimedOut);
        // The overlay outlives the manager, so it is closed here before the next case starts.
        SdkLoading::Hide();
    }
}

TEST_F(Managers, ARewardIsPaidOnceOrNotAtAllAfterTheLoadingWait) {
    struct Case {
        float loadAfterSeconds;
        bool shown;
        int rewards;
    };
    // An ad that loads after 3 s still falls within the wait and is shown. After 6.5 s the wait
    // has ended, the overlay carries the error text, and the ad is not shown although it has
    // loaded.
    const std::vector<Case> cases = {{3.0f, true, 1}, {6.5f, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loads after " << c.loadAfterSeconds << " s");
        net.slots.clear();
        RewardManager m(false, false, net.factories(ADType::Reward));
        int rewards = 0;
        m.ShowReward([&] { ++rewards; }, "", "Network Error");
        EXPECT_EQ(slot(0).requests, 1);
        frame(c.loadAfterSeconds);
        slot(0).answerLoaded();
        frame();
        EXPECT_EQ(slot(0).shows, c.shown ? 1 : 0);
        if (!c.shown) {
            EXPECT_EQ(SdkLoading::Instance()->text(), "Network Error");
            EXPECT_TRUE(SdkLoading::Instance()->IsTimeOut());
            continue;
        }
        slot(0).answerOpening();
        frame();
        EXPECT_FALSE(SdkLoading::Instance()->isShown());
        // Both reports and the close come in one frame, so the action must be used up by the first
        // report.
        slot(0).answerReward();
        slot(0).answerReward();  // a network that reports twice
        slot(0).answerClosed();
        frame();
        EXPECT_EQ(rewards, c.rewards);
        ZkSDK::SdkLoading::Hide();
    }
}

TEST_F(Managers, AnAdClosedBeforeTheRewardPaysNothingAndTheNextRequestReplacesTheAction) {
    RewardManager m(false, false, net.factories(ADType::Reward));
    loadFirstSlot(m);
    int first = 0, second = 0;
    m.ShowReward([&] { ++first; }, "", "Network Error");
    EXPECT_EQ(slot(0).shows, 1) << "a loaded rewarded ad shows at once";
    slot(0).answerOpening();
    // The close also requests the chain again, which is why slot 0 can load a second time below.
    // The unpaid first action is left behind, and the reward of the second show must not pay it.
    slot(0).answerClosed();
    frame();
    EXPECT_EQ(first, 0);

    slot(0).answerLoaded();
    frame();
    m.ShowReward([&] { ++second; }, "", "Network Error");
    slot(0).answerReward();
    frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Managers, RemovedAdsStopBannersAndInterstitialsButNotRewards) {
    BannerManager banner(true, platform::AdSize::Banner(), platform::AdPosition::Bottom, false,
                         net.factories(ADType::Banner));
    banner.SetIsRemoveAds(true);
    banner.ShowAd(nullptr, "Menu");
    EXPECT_EQ(net.slots.at(0)->requests, 0);

    // The banner manager still owns its slot; just the list of pointers is emptied, so that
    // slot(0) is the reward manager's.
    net.slots.clear();
    RewardManager reward(false, false, net.factories(ADType::Reward));
    reward.ShowReward([] {}, "", "Network Error");
    EXPECT_EQ(slot(0).requests, 1);
}

}  // namespace

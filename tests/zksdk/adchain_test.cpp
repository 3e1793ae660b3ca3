/*
 * Drives a manager's chain of ad slots through requests, failures, time-outs, shows and closes,
 * with scripted slots in place of real networks. The chain owns its slots while net.slots keeps
 * plain pointers to them, so a test can make a slot answer and then count its requests and shows.
 * An answer is given first and frame() is called next; the checks on its effects follow that
 * frame. What the caller hears is collected in seen, in the order of arrival. Time moves through
 * frame(seconds), which is how the 30-second time-out is reached.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptedAd.h"
#include "SdkTest.h"
#include "zksdk/ad/AdManagerBase.h"
#include "zksdk/analytics/Analytics.h"

using namespace ZkSDK::Ad;
namespace Ad = ZkSDK::Ad;
using sdktest::ScriptedAd;
using S = ZkSDK::Ad::AdState;

namespace {

// A manager of any kind over a chain of scripted slots.
class TestChain : public AdManagerBase {
public:
    // kind_ is set before the body runs, so ADType() already answers with the right kind if the
    // base class asks for it while the slots are created and added.
    TestChain(Ad::ADType kind, bool isLoadedShow, sdktest::ScriptedNetwork& net, int slots)
        : AdManagerBase(isLoadedShow), kind_(kind) {
        std::vector<std::string> ids;
        for (int i = 0; i < slots; ++i) ids.push_back("unit-" + std::to_string(i));
        std::vector<std::unique_ptr<IAd>> chain;
        CreateAds(chain, ids, {}, platform::AdPosition::Bottom, net.factories(kind).mobile);
        AddAds(std::move(chain));
    }
    Ad::ADType ADType() const override { return kind_; }

private:
    Ad::ADType kind_;
};

struct Seen {
    S state;
    int id;  // -1: no slot
    bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Seen& s) { return o << wordOf(s.state) << "#" << s.id; }

class Chain : public sdktest::SdkTest {
protected:
    Chain() { ZkSDK::Tools::MainThreadDispatcher::Instance(); }

    // The handler captures this and appends, so several shows in one test build up one history. An
    // event without a slot comes with a null ad and is stored as -1.
    StateHandler recorder() {
        return [this](S state, IAd* ad) { seen.push_back({state, ad ? ad->Id() : -1}); };
    }
    ScriptedAd& slot(int i) { return *net.slots.at(i); }
    // The counts stand in slot order: {1, 1, 0} means that the walk has reached the second slot
    // and not the third.
    std::vector<int> requests() const {
        std::vector<int> r;
        for (auto* s : net.slots) r.push_back(s->requests);
        return r;
    }
    bool held(const std::string& name) const {
        auto list = ZkSDK::Analytics::Analytics::EventList();
        return std::find(list.begin(), list.end(), name) != list.end();
    }

    sdktest::ScriptedNetwork net;
    std::vector<Seen> seen;
};

TEST_F(Chain, CreateAdsSkipsEmptyIdsAndLinksTheSlotsInOrder) {
    std::vector<std::unique_ptr<IAd>> chain;
    // The empty id takes up no number: "B" is third in the list but gets Id 1.
    AdManagerBase::CreateAds(chain, {"A", "", "B"}, {}, platform::AdPosition::Bottom,
                             net.factories(Ad::ADType::Banner).mobile);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0]->Id(), 0);
    EXPECT_EQ(chain[1]->Id(), 1);
    EXPECT_EQ(chain[1]->AdUnitId(), "B");
    EXPECT_EQ(chain[0]->NextAd(), chain[1].get());
    EXPECT_EQ(chain[1]->NextAd(), nullptr);

    // The second call must also link the old last slot to the new one, or a walk would stop at
    // "B".
    AdManagerBase::CreateAds(chain, {"C"}, {}, platform::AdPosition::Bottom, net.factories(Ad::ADType::Banner).mobile);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[2]->Id(), 2) << "numbering goes on from the slots already there";
    EXPECT_EQ(chain[1]->NextAd(), chain[2].get());
}

TEST_F(Chain, FailuresWalkTheChainToItsEnd) {
    TestChain chain(Ad::ADType::Interstitial, false, net, 3);
    chain.ShowAd(recorder(), "LevelEnd");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), (Seen{S::OnNoAdLoaded, -1})) << "the caller hears first that nothing is loaded";
    EXPECT_EQ(requests(), (std::vector<int>{1, 0, 0}));

    slot(0).answerFailedToLoad();
    frame();
    EXPECT_EQ(requests(), (std::vector<int>{1, 1, 0}));
    slot(1).answerFailedToLoad();
    frame();
    EXPECT_EQ(requests(), (std::vector<int>{1, 1, 1}));
    // The last slot has no next one, so the walk ends here instead of returning to slot 0.
    slot(2).answerFailedToLoad();
    frame();
    EXPECT_EQ(requests(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(log.contains("AD: + RequestAd Next Ad Is Null, Ad Id: 2, ADType: Interstitial"));
    EXPECT_EQ(seen.back(), (Seen{S::OnAdFailedToLoad, 2}));

    frame(60);
    EXPECT_EQ(requests(), (std::vector<int>{1, 1, 1})) << "answered requests never time out";
    EXPECT_TRUE(chain.IsCanRequestAd()) << "the walk is over: a new one may start";
}

TEST_F(Chain, ATimeOutRequestsTheNextSlotAndKeepsTheSlotLoading) {
    TestChain chain(Ad::ADType::Interstitial, false, net, 2);
    chain.ShowAd(recorder(), "Pause");
    // 29.5 + 0.5 is exactly 30, and the time-out fires on reaching that value.
    frame(29.5f);
    EXPECT_EQ(requests(), (std::vector<int>{1, 0}));
    frame(0.5f);
    EXPECT_EQ(requests(), (std::vector<int>{1, 1}));
    EXPECT_NE(std::find(seen.begin(), seen.end(), Seen{S::OnAdTimeOutLoad, 0}), seen.end());
    EXPECT_EQ(slot(0).AdLoadState(), S::OnAdLoading) << "the network was not told to stop";
    EXPECT_TRUE(log.contains("AD: Request Time Out, ADType: Interstitial"));
    EXPECT_TRUE(held("AD_Interstitial_RequestAdTimeOut_Id_0_None"));

    // With slot 1 failed the walk has nowhere left to go, but slot 0 is still waiting for its
    // network, and that one loading slot is enough to refuse a new walk.
    slot(1).answerFailedToLoad();
    frame();
    EXPECT_FALSE(chain.IsCanRequestAd()) << "the timed-out slot is still loading";
    chain.RequestAd();
    EXPECT_EQ(requests(), (std::vector<int>{1, 1}));

    // The first network answers late: its slot is loaded and kept for the next show.
    slot(0).answerLoaded();
    frame();
    EXPECT_EQ(slot(0).AdLoadState(), S::OnAdLoaded);
    EXPECT_EQ(slot(0).shows, 0);
    EXPECT_EQ(seen.back(), (Seen{S::OnAdLoaded, 0}));
    chain.ShowAd(recorder(), "Pause");
    EXPECT_EQ(slot(0).shows, 1);
}

TEST_F(Chain, ALateBannerIsShownWhenTheCallerStillWantsIt) {
    TestChain chain(Ad::ADType::Banner, true, net, 2);
    chain.ShowAd(nullptr, "Menu");
    frame(30.0f);
    ASSERT_EQ(requests(), (std::vector<int>{1, 1}));
    // The manager was built with isLoadedShow true, so the load itself leads to the show, even
    // though the time-out has already moved the walk on to slot 1.
    slot(0).answerLoaded();
    frame();
    EXPECT_EQ(slot(0).shows, 1);
    EXPECT_EQ(chain.CurShowedAd(), &slot(0));
}

TEST_F(Chain, ANewRequestOfASlotRestartsItsTimeOut) {
    TestChain chain(Ad::ADType::Interstitial, false, net, 2);
    chain.RequestAd();
    frame(20.0f);
    slot(0).answerFailedToLoad();  // answered at 20 s; the second slot is asked now
    frame();
    slot(1).answerFailedToLoad();
    frame();
    chain.RequestAd();  // the walk starts again at 20 s
    EXPECT_EQ(requests(), (std::vector<int>{2, 1}));
    // After these 29 s the clock stands at about 49 s. A time-out left over from the first request
    // would have fired at 30 s and asked slot 1 again; the new one is due 30 s after the second
    // walk began, at about 50 s.
    frame(29.0f);
    EXPECT_EQ(requests(), (std::vector<int>{2, 1})) << "the first request's time-out is gone";
    frame(1.0f);
    EXPECT_EQ(requests(), (std::vector<int>{2, 2}));
}

TEST_F(Chain, HideBeforeLoadKeepsTheLoadedBannerHidden) {
    TestChain chain(Ad::ADType::Banner, true, net, 1);
    chain.ShowAd(recorder(), "Menu");
    // Hiding withdraws the wish to show, so the load that follows leaves the banner loaded but
    // unseen until the next ShowAd.
    chain.HideAd();
    slot(0).answerLoaded();
    frame();
    EXPECT_EQ(slot(0).shows, 0);
    EXPECT_GE(slot(0).hides, 1);
    EXPECT_EQ(slot(0).AdLoadState(), S::OnAdLoaded);
    EXPECT_EQ(chain.CurShowedAd(), nullptr);

    chain.ShowAd(recorder(), "Menu");
    EXPECT_EQ(slot(0).shows, 1);
    EXPECT_EQ(chain.CurShowedAd(), &slot(0));
}

TEST_F(Chain, CloseRequestsTheFirstSlotAgainWithoutAskingWhetherItMay) {
    TestChain chain(Ad::ADType::Interstitial, false, net, 3);
    chain.RequestAd();
    slot(0).answerFailedToLoad();
    frame();
    slot(1).answerLoaded();
    frame();
    frame(40.0f);  // the third slot was never asked; nothing times out
    chain.ShowAd(recorder(), "LevelEnd");
    ASSERT_EQ(slot(1).shows, 1);
    slot(2).RequestAd(nullptr);  // another walk left a slot loading: IsCanRequestAd would say no
    ASSERT_EQ(slot(2).AdLoadState(), S::OnAdLoading);

    slot(1).answerClosed();
    frame();
    // One request came from the walk and one from the close, which starts at slot 0 although slot
    // 2 is still loading.
    EXPECT_EQ(slot(0).requests, 2);
    EXPECT_DOUBLE_EQ(chain.LastCloseAdTime(), engine::Time::realtimeSinceStartup());
    EXPECT_TRUE(log.contains("AD: AdClosed and Request First Ad, Ad Id: 1, ADType: Interstitial"));
}

TEST_F(Chain, ReentrantEventsReachTheCallerInsideOut) {
    // The second slot's network already holds an ad, so asking it answers at
    // once, inside the first slot's failure.
    TestChain chain(Ad::ADType::Interstitial, false, net, 2);
    chain.ShowAd(recorder(), "LevelEnd");
    slot(1).holdReadyAd();
    seen.clear();
    slot(0).answerFailedToLoad();
    frame();
    // The next slot is asked before the failure is passed on, so slot 1's events are complete
    // before the caller hears that slot 0 failed.
    EXPECT_EQ(seen,
              (std::vector<Seen>{{S::OnAdHided, 0}, {S::OnAdHided, 1}, {S::OnAdLoaded, 1}, {S::OnAdFailedToLoad, 0}}));
    EXPECT_EQ(slot(1).AdLoadState(), S::OnAdLoaded);
}

TEST_F(Chain, ACallerThatAsksAgainFromItsHandlerIsSafe) {
    TestChain chain(Ad::ADType::Interstitial, false, net, 1);
    int calls = 0;
    StateHandler again = [&](S state, IAd*) {
        // This ShowAd replaces the std::function that is running at this moment, so the manager
        // must not destroy that function, with its captures, before the call returns. The counter
        // keeps the handler from asking a second time.
        if (state == S::OnNoAdLoaded && ++calls == 1) chain.ShowAd(recorder(), "again");  // replaces this handler
    };
    chain.ShowAd(again, "first");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.front(), (Seen{S::OnNoAdLoaded, -1}));
    EXPECT_EQ(slot(0).requests, 1);
}

TEST_F(Chain, RemovedAdsAnswerTheCallerAndRequestNothing) {
    TestChain chain(Ad::ADType::Banner, true, net, 1);
    chain.SetIsRemoveAds(true);
    chain.ShowAd(recorder(), "Menu");
    chain.RequestAd();
    EXPECT_EQ(seen, (std::vector<Seen>{{S::OnRemoveAds, -1}}));
    EXPECT_EQ(slot(0).requests, 0);
    EXPECT_TRUE(held("AD_Banner_Show_IsRemoveAds"));
    EXPECT_TRUE(held("AD_Banner_RequestAd_IsRemoveAds"));
}

TEST_F(Chain, AskingWhetherItMayRequestIsReported) {
    TestChain chain(Ad::ADType::Reward, false, net, 1);
    EXPECT_TRUE(chain.IsCanRequestAd());
    EXPECT_TRUE(log.contains("AD: IsCanRequestAd: True，ADType: Reward"));
    EXPECT_TRUE(held("AD_Reward_CanRequestAd_True"));
}

}  // namespace

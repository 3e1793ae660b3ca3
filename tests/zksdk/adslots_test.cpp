/*
 * Checks the slots of both ad networks against scripted packages: which package calls a slot
 * makes, and which states, log lines and analytics names come back. The usual path is to create a
 * slot, request it with recorder(), move time by the script's delay and compare the states heard.
 * Mobile slots come from a factory, while video slots are built directly or as part of a manager's
 * chain. One test follows an InterstitialManager as it falls back from the mobile network to the
 * video network.
 */
#include <gtest/gtest.h>

#include "AdLayerTest.h"
#include "zksdk/ad/InterstitialManager.h"
#include "zksdk/ad/MobileAdSlot.h"
#include "zksdk/ad/NetworkAds.h"
#include "zksdk/ad/RewardManager.h"
#include "zksdk/ad/videoads/VideoAdSlot.h"
#include "zksdk/analytics/Analytics.h"

using namespace ZkSDK::Ad;
using platform::AdScenario;
using platform::ScriptedAnswer;
using K = ScriptedAnswer::Kind;
using S = ZkSDK::Ad::AdState;
using Names = std::vector<std::string>;

namespace {

class Slots : public sdktest::AdLayerTest {
protected:
    // The npa flag is set before the slot is handed out, since it has to be in place when the
    // request is made.
    std::unique_ptr<IAd> mobileSlot(ADType kind, const std::string& unit, bool npa = false) {
        auto ad = NetworkSlotFactories(kind).mobile(0, unit, platform::AdSize::Banner(), platform::AdPosition::Bottom);
        ad->SetIsNpa(npa);
        return ad;
    }
    StateHandler recorder() {
        return [this](S s, IAd*) { states.push_back(s); };
    }
    // Each call starts again from the default scenario, so changes from an earlier call or loop
    // pass do not add up.
    void scenario(const std::function<void(AdScenario&)>& change) {
        AdScenario s = AdScenario::Default();
        change(s);
        useScenario(s);
    }
    std::vector<S> states;
};

// The default delay of 0.5 s matches the advance(0.5f) steps in the tests: one step brings one
// answer.
ScriptedAnswer answer(K kind, double delay = 0.5) {
    ScriptedAnswer a;
    a.kind = kind;
    a.delay = delay;
    return a;
}

TEST_F(Slots, OneSlotClassServesTheThreeKindsByItsTable) {
    struct Case {
        ADType kind;
        const char* unit;
        const char* word;  // in the package's record
        const char* loadedLine;
        // A banner reports OnAdLoaded, yet IsLoaded stays false for it, and its second request
        // loads anew.
        bool loaded;            // IsLoaded after the load
        bool destroysReplaced;  // a second request destroys the first object
    };
    const std::vector<Case> cases = {
        {ADType::Interstitial, "unit-i", "interstitial", "AD: Interstitial AdLoaded, Id:0", true, true},
        {ADType::Reward, "unit-r", "rewarded", "AD: Reward AdLoaded, Id:0", true, false},
        {ADType::Banner, "unit-b", "banner", "AD: Banner AdLoaded, Id:0", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        auto ad = mobileSlot(c.kind, c.unit);
        states.clear();
        ad->RequestAd(recorder());
        advance(0.5f);
        EXPECT_TRUE(log.contains(c.loadedLine));
        ASSERT_GE(states.size(), 2u);
        EXPECT_EQ(std::vector<S>(states.begin(), states.begin() + 2), (std::vector<S>{S::OnAdLoading, S::OnAdLoaded}));
        EXPECT_EQ(ad->IsLoaded(), c.loaded);
        const std::string unit = std::string(c.word) + " " + c.unit;
        ad->RequestAd(recorder());
        EXPECT_EQ(callsOf(mobileAds->record(), "new " + unit).size(), c.loaded ? 1u : 2u)
            << "a loaded full-screen slot answers at once; a banner always loads anew";
        // Here the banner alone has replaced its object. The full-screen kinds need a failed load
        // before they do so, as in the next test.
        if (!c.loaded) {
            EXPECT_EQ(!callsOf(mobileAds->record(), "destroy " + unit).empty(), c.destroysReplaced);
        }
    }
    EXPECT_FALSE(mobileAds->bannerVisible()) << "a fresh banner is hidden until its manager shows it";
}

TEST_F(Slots, TheReplacedInterstitialIsDestroyedAndTheRewardedIsNot) {
    // After a failed load the slot has nothing to answer with, so the second request makes a new
    // object and the fate of the old one can be seen.
    scenario([](AdScenario& s) { s.mobile.interstitial.attempts = s.mobile.rewarded.attempts = {answer(K::Fail)}; });
    for (auto [kind, word] : {std::pair{ADType::Interstitial, "interstitial"}, std::pair{ADType::Reward, "rewarded"}}) {
        auto ad = mobileSlot(kind, "u");
        ad->RequestAd(recorder());
        advance(0.5f);
        ad->RequestAd(recorder());
        EXPECT_EQ(!callsOf(mobileAds->record(), std::string("destroy ") + word).empty(), kind == ADType::Interstitial);
    }
}

TEST_F(Slots, RequestsCarryNpaOnlyForNonPersonalisedSlots) {
    for (bool npa : {true, false}) {
        mobileAds->record().clearCalls();
        auto ad = mobileSlot(ADType::Interstitial, "u", npa);
        ad->RequestAd(recorder());
        EXPECT_EQ(callsOf(mobileAds->record(), "load"),
                  (Names{npa ? "load interstitial u npa=1" : "load interstitial u"}));
        EXPECT_TRUE(log.contains(npa ? "Ad Request Npa True" : "Ad Request Npa false"));
    }
}

TEST_F(Slots, AFailedLoadIsReportedWithItsCodeAndACleanedMessage) {
    scenario([](AdScenario& s) {
        ScriptedAnswer fail = answer(K::Fail);
        fail.code = 3;
        fail.message = "No fill. <ad>: try later";
        s.mobile.interstitial.attempts = {fail};
    });
    auto ad = mobileSlot(ADType::Interstitial, "u");
    ad->RequestAd(recorder());
    // Drops the events of the request itself, so that the whole list below belongs to the failure.
    ZkSDK::Analytics::Analytics::DiscardHeldBack();
    advance(0.5f);
    EXPECT_EQ(states.back(), S::OnAdFailedToLoad);
    EXPECT_TRUE(log.contains("AD: Interstitial AdFailedToLoad with message: No fill. <ad>: try later Id:0"));
    // Each name adds one detail to the one before: the slot's id, the code, then the message. In
    // the message every space and punctuation mark becomes one underscore, so ". <" and ">: " turn
    // into three each, while the log line above keeps the text as it came.
    EXPECT_EQ(ZkSDK::Analytics::Analytics::EventList(),
              (Names{"AD_Interstitial_OnAdFailedToLoad", "AD_Interstitial_OnAdFailedToLoad_Id_0",
                     "AD_Interstitial_OnAdFailedToLoad_Id_0_3",
                     "AD_Interstitial_OnAdFailedToLoad_Id_0_3_No_fill___ad___try_later"}));
}

TEST_F(Slots, EventsOfASlotThatIsGoneAreDropped) {
    auto ad = mobileSlot(ADType::Reward, "u");
    ad->RequestAd(recorder());
    // The answer is still due at 0.5 s when the slot is destroyed. It must reach neither the slot
    // nor the caller's handler, so the loading state from before stays the single one recorded.
    ad.reset();
    advance(0.5f);
    EXPECT_FALSE(log.containsPart("AdLoaded"));
    EXPECT_EQ(states, (std::vector<S>{S::OnAdLoading}));
}

// ---- The chain falls back from the mobile-ad network to the video network ----

TEST_F(Slots, AFailedMobileInterstitialFallsBackToTheVideoPlacement) {
    scenario([](AdScenario& s) { s.mobile.interstitial.attempts = {answer(K::Fail)}; });
    InterstitialManager m(false, false);
    ASSERT_EQ(m.AdList().size(), 2u);
    m.RequestAd();
    advance(0.5f);
    EXPECT_EQ(callsOf(videoAds->record(), "load"), (Names{"load Interstitial_Android"}));
    // The mobile failure came at 0.5 s and started the video load, whose own answer needs another
    // half second.
    advance(0.5f);
    EXPECT_TRUE(m.IsLoaded());

    int continued = 0;
    m.ShowInterstitial("LevelEnd", [&] { ++continued; });
    EXPECT_EQ(callsOf(videoAds->record(), "show"), (Names{"show Interstitial_Android"}));
    EXPECT_EQ(continued, 0);
    advance(0.5f);
    EXPECT_EQ(continued, 1) << "the game goes on when the video starts";
    advance(1.0f);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(callsOf(mobileAds->record(), "load").size(), 2u) << "the close requests the chain from its first slot";
}

// ---- The order of a rewarded ad's events ----

TEST_F(Slots, ARewardIsReportedBeforeTheCloseAndOnlyForAWatchedAd) {
    struct Case {
        const char* name;
        bool video;
        K show;
        std::vector<S> afterShow;
    };
    // The sequences differ by network. A click on a rewarded video adds a second OnAdOpening, and
    // a skipped video ends without OnAdClosed. The mobile network adds OnPaidEvent after the
    // impression and reports the close even when the ad was skipped.
    const std::vector<Case> cases = {
        {"video completed",
         true,
         K::Fill,
         {S::OnAdShow, S::OnAdOpening, S::OnAdDidRecordImpression, S::OnAdReward, S::OnAdClosed}},
        {"video skipped", true, K::Skip, {S::OnAdShow, S::OnAdOpening, S::OnAdDidRecordImpression}},
        {"video clicked",
         true,
         K::Click,
         {S::OnAdShow, S::OnAdOpening, S::OnAdOpening, S::OnAdDidRecordImpression, S::OnAdReward, S::OnAdClosed}},
        {"mobile completed",
         false,
         K::Fill,
         {S::OnAdShow, S::OnAdOpening, S::OnAdDidRecordImpression, S::OnPaidEvent, S::OnAdReward, S::OnAdClosed}},
        {"mobile skipped",
         false,
         K::Skip,
         {S::OnAdShow, S::OnAdOpening, S::OnAdDidRecordImpression, S::OnPaidEvent, S::OnAdClosed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both networks get the same script, because the slot's network is chosen further down.
        scenario(
            [&](AdScenario& s) { s.video.rewardedShow.attempts = s.mobile.rewardedShow.attempts = {answer(c.show)}; });
        std::unique_ptr<IAd> ad;
        if (c.video) ad = std::make_unique<VideoAds::Reward>(1, "Rewarded_Android", false);
        else ad = mobileSlot(ADType::Reward, "u");
        ad->RequestAd(recorder());
        advance(0.5f);
        states.clear();
        ad->Show("Store");
        advance(0.5f);
        advance(1.0f);
        EXPECT_EQ(states, c.afterShow);
    }
}

TEST_F(Slots, AClickOnAVideoInterstitialChangesNoState) {
    scenario([](AdScenario& s) { s.video.interstitialShow.attempts = {answer(K::Click)}; });
    VideoAds::Interstitial ad(1, "Interstitial_Android", false);
    ad.RequestAd(recorder());
    advance(0.5f);
    states.clear();
    ad.Show("LevelEnd");
    advance(0.5f);
    advance(1.0f);
    // Unlike the clicked rewarded video, this one has a single OnAdOpening. The click shows up as
    // an analytics event instead, with the slot's id and the place given to Show.
    EXPECT_EQ(states, (std::vector<S>{S::OnAdShow, S::OnAdOpening, S::OnAdDidRecordImpression, S::OnAdClosed}));
    EXPECT_TRUE(sent("AD_Interstitial_OnAdClick_Id_1_LevelEnd"));
}

TEST_F(Slots, TheVideoNetworkStartsOnceWithItsGameIdAndReportsAFailure) {
    scenario([](AdScenario& s) {
        ScriptedAnswer fail = answer(K::Fail);
        fail.name = "INVALID_ARGUMENT";
        fail.message = "bad game id";
        s.video.start.attempts = {fail};
    });
    startAdLayer();
    // Checked before advance(), so the call belongs to startAdLayer() itself. Comparing the whole
    // list also shows that there was just one.
    EXPECT_EQ(callsOf(videoAds->record(), "initialize"), (Names{"initialize 4000001 test=0 perPlacement=1"}));
    advance(0.5f);
    EXPECT_TRUE(log.contains("AD: VideoAds Initialization Failed: INVALID_ARGUMENT - bad game id"));
    // The failure is reported under two names, one plain and one ending in the error's name; the
    // message goes to the log line.
    EXPECT_TRUE(sent("InitSDK_InitADMgr_InitVideoAds_Failed"));
    EXPECT_TRUE(sent("InitSDK_InitADMgr_InitVideoAds_Failed_INVALID_ARGUMENT"));
}

}  // namespace

/*
 * Runs the ad layer from start-up over scripted consent and mobile-ad packages and checks what is
 * stored, logged and requested. A test sets its scenario and stored preferences where it needs
 * them, then calls startAdLayer() and moves time with advance(). Terms come first and consent
 * second; the ad requests follow once the network has completed its start or the 30-second
 * time-out has fired. The parameterised tests run one body over a table of cases, and the TEST_F
 * tests on the same fixtures look at single situations.
 */
#include <gtest/gtest.h>

#include "AdLayerTest.h"
#include "engine/prefs/Prefs.h"
#include "zksdk/ad/BannerManager.h"
#include "zksdk/ad/InterstitialManager.h"
#include "zksdk/ad/RewardManager.h"
#include "zksdk/analytics/Analytics.h"

using platform::AdScenario;
using platform::ScriptedAnswer;
using ZkSDK::Ad::AdMgr;
using K = ScriptedAnswer::Kind;
using Names = std::vector<std::string>;

namespace sdktest {
// Joins the events still held back with those already handed to the client, so a name is found on
// whichever side it is. The held ones come first, and a name on both sides appears twice.
std::vector<std::string> AdLayerTest::clientEventsOrHeld() const {
    auto held = ZkSDK::Analytics::Analytics::EventList();
    auto sentToClient = clientEvents();
    held.insert(held.end(), sentToClient.begin(), sentToClient.end());
    return held;
}
}  // namespace sdktest

namespace {

ScriptedAnswer answer(K kind, double delay) {
    ScriptedAnswer a;
    a.kind = kind;
    a.delay = delay;
    return a;
}

// ---- Start-up: the network's completion or the 30-second time-out, whichever is first ----

struct StartCase {
    // GoogleTest makes the test's name from this, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    ScriptedAnswer start;
    std::vector<float> steps;  // seconds, moved one after the other
    bool completed;            // "AD: Initialize Complete"
    bool timedOut;             // "AD: Initialize Time Out"
};

// Tests written with TEST_F on this fixture have no parameter, so they must not call GetParam().
class StartUp : public sdktest::AdLayerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, TheFirstTriggerLoadsTheAdsAndTheLaterDoesNothing) {
    const StartCase& c = GetParam();
    AdScenario s = AdScenario::Default();
    s.mobile.start.attempts = {c.start};
    useScenario(s);
    startAdLayer();
    EXPECT_TRUE(callsOf(mobileAds->record(), "load").empty()) << "no request before the network is up";
    for (float seconds : c.steps) advance(seconds);
    advance(40);  // whatever could still come has come

    EXPECT_EQ(log.contains("AD: Initialize Complete"), c.completed);
    EXPECT_EQ(log.contains("AD: Initialize Time Out"), c.timedOut);
    // The count matters in the case where both triggers come: the second one must not load again.
    EXPECT_EQ(linesOf("AD: Load Ads"), 1);
    EXPECT_EQ(callsOf(mobileAds->record(), "load"),
              (Names{"load banner zk-mobile-ads/banner-1", "load interstitial zk-mobile-ads/interstitial-1",
                     "load rewarded zk-mobile-ads/rewarded-1"}))
        << "one first request per kind";
    EXPECT_EQ(sent("InitSDK_InitADMgr_TimeOut"), c.timedOut);
    EXPECT_EQ(engine::Prefs::getInt("SureEU", 0), 1);
}

// In the last case the time-out fires at 30 s and loads the ads; the next two steps bring the
// clock to 31.1 s, past the completion due at 31 s. That completion is still logged, but the list
// of requests stays the same.
INSTANTIATE_TEST_SUITE_P(
    AdLayer, StartUp,
    ::testing::Values(StartCase{"completionFirst", answer(K::Fill, 0.5), {0.5f, 0.1f}, true, false},
                      StartCase{"timeOutFirst", answer(K::Never, 0), {29.9f, 0.1f, 0.1f}, false, true},
                      StartCase{
                          "lateCompletionChangesNothing", answer(K::Fill, 31), {30.0f, 0.1f, 1.0f, 0.1f}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, NothingIsRequestedBeforeEitherTrigger) {
    AdScenario s = AdScenario::Default();
    s.mobile.start.attempts = {answer(K::Never, 0)};
    useScenario(s);
    startAdLayer();
    advance(29.9f);
    EXPECT_FALSE(log.contains("AD: Load Ads"));
    EXPECT_TRUE(callsOf(mobileAds->record(), "load").empty());
}

// ---- Consent steps ----

struct ConsentCase {
    const char* name;
    bool termsAccepted;
    bool gdprApplies;
    const char* answer;  // the consent dialog's
    bool termsCloses;
    bool termsShown, consentShown;
    bool adsRequested;
    int eu, accept, sureEU;  // stored afterwards (-1: absent)
    // Compared with each request that was made; a case without requests leaves it unchecked.
    bool npa;
};

class ConsentSteps : public sdktest::AdLayerTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentSteps, EachAnswerIsStoredAndDecidesTheFirstRequests) {
    const ConsentCase& c = GetParam();
    AdScenario s = AdScenario::Default();
    s.consent.termsAccepted = c.termsAccepted;
    s.consent.gdprApplies = c.gdprApplies;
    s.consent.consentAnswer = c.answer;
    s.consent.termsDialogCloses = c.termsCloses;
    useScenario(s);
    startAdLayer();
    // The terms, the consent and the network start follow one another, so time moves in several
    // steps. The total of 3 s is far below the 30-second time-out, which therefore cannot be what
    // loads the ads.
    for (int i = 0; i < 6; ++i) advance(0.5f);

    EXPECT_EQ(!callsOf(consent->record(), "terms").empty(), c.termsShown);
    EXPECT_EQ(!callsOf(consent->record(), "consent").empty(), c.consentShown);
    const auto loads = callsOf(mobileAds->record(), "load");
    EXPECT_EQ(!loads.empty(), c.adsRequested);
    // hasKey separates a stored 0 from a missing key, and the table needs both: a refusal is 0, a
    // question without an answer is -1.
    auto stored = [](const char* key) { return engine::Prefs::hasKey(key) ? engine::Prefs::getInt(key) : -1; };
    EXPECT_EQ(stored("EU"), c.eu);
    EXPECT_EQ(stored("EU_AcceptPersonalizedAds"), c.accept);
    EXPECT_EQ(stored("SureEU"), c.sureEU);
    for (const auto& l : loads) EXPECT_EQ(l.ends_with(" npa=1"), c.npa) << l;
    if (c.adsRequested) {
        EXPECT_EQ(loads.size(), 3u) << "all three kinds";
        for (const auto& ad : AdMgr::Instance().InterstitialManager()->AdList()) EXPECT_EQ(ad->IsNpa(), c.npa);
    }
}

// Closing the dialog without an answer counts as no: the stored choice is 0 and the requests are
// non-personalised. While the dialog stays open EU is already 1, but the choice and SureEU are
// missing and nothing is requested. Outside the EEA no EU value is written, not even 0.
INSTANTIATE_TEST_SUITE_P(
    AdLayer, ConsentSteps,
    ::testing::Values(
        ConsentCase{"firstRunInTheEEASaysNo", false, true, "no", true, true, true, true, 1, 0, 1, true},
        ConsentCase{"inTheEEASaysYes", true, true, "yes", true, false, true, true, 1, 1, 1, false},
        ConsentCase{"closedWithoutAnAnswer", true, true, "closed", true, false, true, true, 1, 0, 1, true},
        ConsentCase{"consentDialogNeverClosed", true, true, "never", true, false, true, false, 1, -1, -1, false},
        ConsentCase{"termsDialogNeverClosed", false, true, "yes", false, true, false, false, -1, -1, -1, false},
        ConsentCase{"outsideTheEEA", false, false, "yes", true, true, false, true, -1, -1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentSteps, TheDialogsCarryTheirTextsAndLinks) {
    AdScenario s = AdScenario::Default();
    s.consent.termsAccepted = false;
    s.consent.gdprApplies = true;
    useScenario(s);
    startAdLayer();
    advance(0.5f);
    advance(0.1f);
    EXPECT_EQ(callsOf(consent->record(), "terms"),
              (Names{"terms https://ads.example/terms https://www.zkgames.example/privacy.html"}));
    // The consent dialog follows the answer to the terms, hence a second pair of steps.
    advance(0.5f);
    advance(0.1f);
    const auto sections = consent->lastSections();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].id, "Ads");
    EXPECT_EQ(sections[0].title, "Ads Personalization");
    EXPECT_TRUE(sections[0].toggleOn);
    EXPECT_EQ(callsOf(consent->record(), "consent"),
              (Names{"consent Ads | https://ads.example/privacy https://video-ads.example/privacy "
                     "https://www.zkgames.example/privacy.html"}));
    EXPECT_TRUE(log.contains("AD: Is user possibly located in the EEA: True"));
    EXPECT_TRUE(sent("AD_LocateGDPR_True"));
}

TEST_F(ConsentSteps, ALaterRunAsksNothingAndFollowsTheStoredChoice) {
    // Both values must be in place before startAdLayer(). With them stored the dialog stays closed
    // although GDPR applies, and the choice 0 gives the requests their npa=1.
    engine::Prefs::setInt("SureEU", 1);
    engine::Prefs::setInt("EU_AcceptPersonalizedAds", 0);
    AdScenario s = AdScenario::Default();
    s.consent.termsAccepted = true;
    s.consent.gdprApplies = true;
    useScenario(s);
    startAdLayer();
    advance(0.5f);
    advance(0.1f);
    EXPECT_TRUE(callsOf(consent->record(), "consent").empty());
    EXPECT_TRUE(log.contains("AD: Create Ad Manager, isNpa: True"));
    EXPECT_EQ(callsOf(mobileAds->record(), "load"),
              (Names{"load banner zk-mobile-ads/banner-1 npa=1", "load interstitial zk-mobile-ads/interstitial-1 npa=1",
                     "load rewarded zk-mobile-ads/rewarded-1 npa=1"}));
}

// ---- Removing ads ----

TEST_F(ConsentSteps, RemovingAdsStopsBannersAndInterstitialsOnly) {
    startAdLayer();
    AdMgr& ads = AdMgr::Instance();
    // The network has not started yet, so no kind has been requested; the flag set now keeps the
    // banner and the interstitial from their first request.
    ads.SetRemoveAds();
    EXPECT_EQ(engine::Prefs::getInt("RemoveAds", 0), 1);
    EXPECT_TRUE(ads.BannerManager()->IsRemoveAds());
    EXPECT_TRUE(ads.InterstitialManager()->IsRemoveAds());
    EXPECT_FALSE(ads.RewardManager()->IsRemoveAds());
    advance(0.5f);
    advance(0.1f);
    EXPECT_EQ(callsOf(mobileAds->record(), "load"), (Names{"load rewarded zk-mobile-ads/rewarded-1"}));
}

}  // namespace

#include <gtest/gtest.h>

#include "BridgeTest.h"
#include "bridge/Ads.h"
#include "bridge/AndroidRecMsg.h"
#include "bridge/ConsentAdmob.h"
#include "bridge/GameImp.h"
#include "bridge/GameManager.h"
#include "bridge/GameZk.h"
#include "bridge/HostCall.h"
#include "bridge/LoadLevelUnDestroyZk.h"
#include "bridge/LogsZk.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"  // SDKMgr.h reads AdMgr inline

using bridgetest::BridgeTest;
using platform::AdScenario;
using Names = std::vector<std::string>;

namespace {

// The base of all tests here. It adds the game root to the bridge fixture and offers the two
// objects most tests need: the receiver of Android's messages and the old ad bridge.
class Android : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        createRoot();
    }
    engine::Object& receiver() {
        engine::Object& o = w().createObject(platform::ScriptedAndroidJava::kReceiverObject);
        o.addComponent<AndroidRecMsg>();
        o.addComponent<Purchase1>();
        return o;
    }
    // One frame runs so that the component's start is over before the first request. A preference
    // the bridge reads at its start, such as removed ads, must therefore be set before this call.
    Ads& oldBridge() {
        Ads& ads = w().createObject("Ads").addComponent<Ads>();
        w().step(1.0f / 60);  // it starts
        return ads;
    }
    // Starts from the default scenario each time, so an answer scripted by an earlier call does
    // not linger: naming only `fullScreen` puts the rewarded answer back to "reward".
    void androidAnswers(const char* fullScreen, const char* rewarded = "reward") {
        AdScenario s = AdScenario::Default();
        s.android.fullScreen = fullScreen;
        s.android.rewarded = rewarded;
        useScenario(s);
    }
};

// ---- Messages to ReceiveFromAndroid ----

TEST_F(Android, EveryRewardMessagePaysOnceAndOtherMessagesNothing) {
    engine::Object& o = receiver();
    struct Case {
        const char* message;
        int paid;
    };
    for (const Case& c :
         {Case{"AdmobReward", 2000}, Case{"VideoAdsReward", 2000}, Case{"ChartboostAdsReward", 2000},
          Case{"Reward", 2000}, Case{"FirstInterstitialAd", 0}, Case{"AdAdmobLoaded", 0}, Case{"anything", 0}}) {
        // Read anew for each message, so a case is judged by its own payment and not by the 2000
        // coins of the cases before it.
        const int before = coins();
        o.sendMessage("ReceiveFromAndroid", std::string(c.message));
        EXPECT_EQ(coins() - before, c.paid) << c.message;
    }
    int action = 0;
    // A pending continuation replaces the default payment and is used up by the first reward. Two
    // messages thus give one run of the action and 2000 coins, not two runs or 4000 coins.
    GameInterface::rewardAction = [&] { ++action; };
    const int before = coins();
    o.sendMessage("ReceiveFromAndroid", std::string("AdmobReward"));
    o.sendMessage("ReceiveFromAndroid", std::string("AdmobReward"));
    EXPECT_EQ(action, 1) << "the pending continuation takes the first reward";
    EXPECT_EQ(coins() - before, 2000) << "and the second pays the default";
}

TEST_F(Android, TheBridgesRewardArrivesFromItsThreadAndPaysOnce) {
    receiver();
    Ads& ads = oldBridge();
    const int before = coins();
    // The call only records the request on the Java side; the reward comes back through the
    // receiver once the clock moves. The later extra second would show a second payment for the
    // same ad.
    ads.showRewardedVideoAd();
    EXPECT_EQ(java->record().count("zk.zksdk.AdsManager.showRewardedVideoAd"), 1);
    advance(0.5f);  // the Android side answers "AdmobReward" on its thread
    EXPECT_EQ(coins() - before, 2000);
    advance(1.0f);
    EXPECT_EQ(coins() - before, 2000);
}

TEST_F(Android, ACoinGrantAddsAWholeNumberAndRefusesAnythingElseWithAReason) {
    engine::Object& o = receiver();
    struct Case {
        const char* text;
        int added;
        const char* warning;  // the refusal's log line; empty when paid
    };
    // The whole text has to be a number that fits: a leading blank is accepted (" 5" pays 5), a
    // trailing letter is not ("12x" pays 0, not 12), and 99999999999 lies beyond a 32-bit int's
    // 2147483647. Zero is a valid grant that pays nothing and logs nothing; a negative number has
    // its own reason.
    for (const Case& c : {Case{"150", 150, ""}, Case{"0", 0, ""}, Case{" 5", 5, ""},
                          Case{"abc", 0, "PayItemByAds: not a whole number of coins: \"abc\""},
                          Case{"", 0, "PayItemByAds: not a whole number of coins: \"\""},
                          Case{"12x", 0, "PayItemByAds: not a whole number of coins: \"12x\""},
                          Case{"99999999999", 0, "PayItemByAds: not a whole number of coins: \"99999999999\""},
                          Case{"-20", 0, "PayItemByAds: a grant below zero is refused: \"-20\""}}) {
        // A new capture per case, so a refusal logged for an earlier text can't satisfy or spoil
        // the check of this one.
        log.emplace();
        const int before = coins();
        o.sendMessage("PayItemByAds", std::string(c.text));
        EXPECT_EQ(coins() - before, c.added) << "'" << c.text << "'";
        if (*c.warning) EXPECT_TRUE(log->containsPart(c.warning)) << "'" << c.text << "'";
        else EXPECT_FALSE(log->containsPart("PayItemByAds")) << "'" << c.text << "'";
    }
    // Reads the balance back in a new start, with no save asked for by the test. A fresh install
    // holds 15000 coins and the accepted grants add 150, 0 and 5, so 15155 must be stored.
    restart();
    createRoot();
    EXPECT_EQ(coins(), 15000 + 150 + 5) << "a grant is saved at once";
}

// ---- The old ad bridge ----

TEST_F(Android, AFullScreenRequestGoesOnAtTheFirstAnswerOrAfterTwoSeconds) {
    // "opened" and "none" are both answers and release the request alike; "silent" sends none, so
    // only the bridge's own two-second limit can release it.
    struct Case {
        const char* answer;
        float runsAt;  // seconds after the request
    };
    receiver();
    Ads& ads = oldBridge();
    for (const Case& c : {Case{"opened", 0.5f}, Case{"none", 0.5f}, Case{"silent", 2.0f}}) {
        SCOPED_TRACE(c.answer);
        androidAnswers(c.answer);
        int ran = 0;
        ads.showInterstitialAd([&] { ++ran; });
        EXPECT_TRUE(Ads::bShowAdmobIng);
        float t = 0;
        // Holds the continuation to a window. For a 0.5 s answer the checks inside the loop fall
        // at 0 and 0.25 s, and it must have run by 0.75 s; for the silent case the last check is
        // at 1.75 s and the limit is 2.25 s.
        while (t < c.runsAt - 0.01f) {
            EXPECT_EQ(ran, 0) << "at " << t;
            advance(0.25f);
            t += 0.25f;
        }
        advance(0.25f);
        EXPECT_EQ(ran, 1);
        // Three more seconds carry an answered request past its two-second limit, so a time-out
        // left armed would run the continuation a second time here.
        advance(3.0f);
        EXPECT_EQ(ran, 1) << "a later answer or the time-out runs nothing more";
        EXPECT_FALSE(Ads::bShowAdmobIng);
    }
}

TEST_F(Android, ANewRequestRunsTheContinuationItReplaces) {
    receiver();
    Ads& ads = oldBridge();
    androidAnswers("silent");
    std::vector<std::string> ran;
    ads.showInterstitialAd([&] { ran.push_back("first"); });
    advance(0.5f);
    // The replaced continuation runs inside this call, before any time passes, so no caller is
    // left waiting. The new request then has its own two seconds: asked at 0.5 s, it is released
    // by 2.5 s, and the first one's limit at 2 s runs nothing again.
    ads.showInterstitialAdNoAdZk([&] { ran.push_back("second"); });
    EXPECT_EQ(ran, (Names{"first"}));
    advance(2.0f);
    EXPECT_EQ(ran, (Names{"first", "second"}));
    EXPECT_EQ(callsOf(java->record(), "zk.zksdk.AdsManager.show"),
              (Names{"zk.zksdk.AdsManager.showInterstitialAd", "zk.zksdk.AdsManager.showInterstitialAdOnly"}));
}

TEST_F(Android, WithAdsRemovedOnlyRewardedAdsReachAndroid) {
    // Stored before the bridge is made, because the flag checked below is already set once its
    // first frame has run.
    engine::Prefs::setString("bRemoveAdsStrSDK", "true");
    Ads& ads = oldBridge();
    EXPECT_TRUE(Ads::bRemoveAds);
    // Drops the calls made while the bridge started, so the list compared at the end holds only
    // the three requests below. The full-screen request goes on at once and the banner request
    // leaves no call.
    java->record().clearCalls();
    int ran = 0;
    ads.showInterstitialAd([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    ads.displayBanner();
    ads.showRewardedVideoAd();
    EXPECT_EQ(java->record().calls(), (Names{"zk.zksdk.AdsManager.showRewardedVideoAd"}));
}

TEST_F(Android, AFailingAndroidCallIsLoggedAndTheRequestStillGoesOn) {
    Ads& ads = oldBridge();
    // The Java call throws, so no answer can follow. The exception stays inside the bridge and the
    // two-second limit releases the request, as it does for a silent network.
    java->record().throwError("zk.zksdk.AdsManager.showInterstitialAd", "java.lang.IllegalStateException: no activity");
    int ran = 0;
    EXPECT_NO_THROW(ads.showInterstitialAd([&] { ++ran; }));
    EXPECT_TRUE(log->containsPart("java.lang.IllegalStateException: no activity"));
    advance(2.0f);
    EXPECT_EQ(ran, 1);
    // A question to Android that throws reads as "no", so the caller gets a plain false instead of
    // an exception.
    java->record().throwError("zk.zksdk.AdsManager.hasRewardAds", "boom");
    EXPECT_FALSE(ads.hasRewardAds());
}

// ---- Store page and share sheet ----

TEST_F(Android, TheStorePageFallsBackToTheMarketAndThenTheWebAddress) {
    struct Case {
        const char* name;
        bool storeInstalled;
        bool intentRefused;
        int urlFailures;     // openUrl calls that throw
        const char* intent;  // the intent started, or empty
        Names urls;          // the URLs opened
    };
    // Three steps in order: an intent to the store app if it is installed, the market address,
    // then the web page. With one URL failure the market address is refused and the web page
    // opens; with two, both are refused and nothing is recorded, yet the call still returns
    // normally.
    const std::vector<Case> cases = {
        {"store app", true, false, 0, "market://details?id=com.zk.a", {}},
        {"no store app", false, false, 0, "", {"market://details?id=com.zk.a"}},
        {"intent refused", true, true, 0, "", {"market://details?id=com.zk.a"}},
        {"market refused", false, false, 1, "", {"https://play.google.com/store/apps/details?id=com.zk.a"}},
        {"nothing opens", false, false, 2, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, since installed apps, scripted errors and the record of opened
        // pages would otherwise carry over into the next one.
        android = std::make_shared<platform::ScriptedAndroid>();
        platform::AndroidHost::install(android);
        if (c.storeInstalled) android->installApp("com.android.vending");
        if (c.intentRefused) android->script().throwError("startActivity", "ActivityNotFoundException");
        android->script().throwError("openUrl", "no browser", c.urlFailures);
        EXPECT_NO_THROW(HostCall::OpenGooglePlay("com.zk.a"));
        const auto intents = android->startedIntents();
        EXPECT_EQ(intents.empty() ? std::string() : intents.front().data, c.intent);
        EXPECT_EQ(android->openedUrls(), c.urls);
    }
}

TEST_F(Android, TheShareSheetOffersTheGamesPageAndSwallowsAFailure) {
    GameZk::packageName = "com.zk.game";
    HostCall::ShareOther();
    // A copy of the record: a reference into the returned list would dangle.
    const std::vector<platform::Intent> intents = android->startedIntents();
    ASSERT_EQ(intents.size(), 1u);
    // The share sheet is two intents, one inside the other: the chooser carries the title, and its
    // target carries the text that is shared.
    const platform::Intent& chooser = intents.front();
    EXPECT_EQ(chooser.extra(platform::Intent::EXTRA_TITLE), "Share Games");
    ASSERT_TRUE(chooser.target);
    EXPECT_EQ(chooser.target->extra(platform::Intent::EXTRA_TEXT),
              "Vornhold Great Game. Download Url https://play.google.com/store/apps/details?id=com.zk.game");
    // The second share goes through GameManager instead of HostCall, so the failure is checked at
    // the outer entry: it is logged and does not reach the caller.
    android->script().throwError("startActivity", "SecurityException");
    EXPECT_NO_THROW(GameManager::ShareOther());
    EXPECT_TRUE(log->containsPart("SecurityException"));
}

// ---- Privacy link and the EU consent client ----

TEST_F(Android, ThePrivacyLinkOpensTheDialogInTheEEAAndThePageElsewhere) {
    for (bool inEea : {true, false}) {
        AdScenario s = AdScenario::Default(0);
        s.euPlugin.locationInEea = inEea;
        java = std::make_shared<platform::ScriptedAndroidJava>(s);
        platform::AndroidJava::install(java);
        // The link's choice rests on the location the plug-in has learnt, so a status check is
        // made first. The zero-second advance below delivers its answer without running a game
        // frame.
        java->newObject(ConsentAdmob::kPluginClass)->call("checkConsentStatus");
        platform::PackageThread::advance(0);
        android = std::make_shared<platform::ScriptedAndroid>();
        platform::AndroidHost::install(android);
        GameManager::OpenPrivateURL();
        EXPECT_EQ(java->record().count("zk.zksdk.AdsManager.showConsentDialog"), inEea ? 1 : 0);
        EXPECT_EQ(android->openedUrls(), inEea ? Names{} : Names{platform::ScriptedAndroidJava::kPrivacyPolicyUrl});
    }
}

// Adds the game's own consent panel and the client that asks the plug-in where the player is.
class EuConsent : public Android {
protected:
    // Runs 20 steps of 0.25 s, five seconds in all: the poll at 2 s finds no answer, the answer
    // comes at 3 s, and the poll at 4 s picks it up. The scenario is set before the client exists
    // so that its first question already meets it.
    void startClient(bool inEea) {
        AdScenario s = AdScenario::Default();
        s.euPlugin.locationInEea = inEea;
        s.euPlugin.answerAfter = 3;
        useScenario(s);
        makeClient();
        // Polled every 2 game seconds, answered at 3 s.
        for (int i = 0; i < 20; ++i) advance(0.25f);
    }
    // The consent panel with its close button, and the client that opens it.
    void makeClient() {
        engine::Object& panel = w().createObject("Consent");
        engine::Object& close = w().createObject("Close", &panel);
        ui = &w().createObject("ConsentUI").addComponent<ConsentUI>();
        ui->consentObj = &panel;
        ui->closeObj = &close;
        // Closed before the client is added, so an open panel later on can only be the client's
        // doing. The client comes last because it needs the panel and its close button already
        // linked.
        panel.setActive(false);
        w().createObject("ConsentAdmob").addComponent<ConsentAdmob>();
    }
    bool panelShown() { return ui->consentObj.get()->activeSelf(); }
    // Not owned: it points into the world's objects, so a test that calls restart() runs
    // makeClient() again before it looks at the panel.
    ConsentUI* ui = nullptr;
};

TEST_F(EuConsent, OutsideTheEEATheAnswerIsStoredAndNotAskedAgain) {
    startClient(false);
    EXPECT_EQ(engine::Prefs::getString("isLocationInEeaStr"), "false");
    EXPECT_FALSE(panelShown());
    EXPECT_NE(LogsZk::logstr.find("bConsentUpdated:True"), std::string::npos);
    restart();
    createRoot();
    // The log is static and still holds the first start's lines. Once it is emptied, the exact
    // match below shows that the stored answer settles the matter as the client is added, with no
    // frame run and no poll.
    LogsZk::logstr.clear();
    w().createObject("ConsentAdmob").addComponent<ConsentAdmob>();
    EXPECT_EQ(LogsZk::logstr, "No Location In Eea\r\n");
}

TEST_F(EuConsent, InTheEEAThePanelOpensWithoutCloseUntilThePlayerChooses) {
    startClient(true);
    EXPECT_TRUE(panelShown());
    // With no close button the player can't leave the panel without an answer. The refusal is
    // stored as "true", since the preference says whether to ask for non-personalised ads, and it
    // is passed on to the plug-in as well.
    EXPECT_FALSE(ui->closeObj.get()->activeSelf());
    ui->ConsentNo();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(engine::Prefs::getString("mShowNonPersonalizedAdRequestsStr"), "true");
    EXPECT_EQ(java->record().count(std::string(ConsentAdmob::kPluginClass) + ".setConsentStatusNonP"), 1);
}

// The game's panel and the SDK's dialog ask the same question: the player
// answers once, and that answer decides every ad request after it.
class OneConsent : public EuConsent {
protected:
    // A first start in the EEA for both: the SDK's dialogs close
    // `sdkDelay` seconds after they open, the plug-in answers after `pluginAfter`.
    void firstStart(double sdkDelay, const char* sdkAnswer, double pluginAfter) {
        // Sets both sides up as unanswered in the EEA but lets no time pass; the test's own run()
        // calls decide which side reaches the player first.
        AdScenario s = AdScenario::Default();
        s.consent.termsAccepted = false;
        s.consent.gdprApplies = true;
        s.consent.delay = sdkDelay;
        s.consent.consentAnswer = sdkAnswer;
        s.euPlugin.locationInEea = true;
        s.euPlugin.answerAfter = pluginAfter;
        useScenario(s);
        makeClient();
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) advance(0.25f);
    }
    // The ad requests the mobile-ad network was sent: how many, and how many personalised.
    std::pair<size_t, size_t> requests() {
        auto loads = callsOf(mobileAds->record(), "load");
        size_t personalised = 0;
        for (const auto& l : loads)
            if (l.find("npa=1") == std::string::npos) ++personalised;
        return {loads.size(), personalised};
    }
    int sdkDialogs() { return consent->record().count("consent"); }
};

TEST_F(OneConsent, ARefusalOnTheGamesPanelIsTheOnlyAnswerAndGovernsEveryRequest) {
    // The SDK's dialog is scripted to say "yes", the opposite of the panel's answer, so asking it
    // by mistake would show up as personalised requests. The plug-in answers at 0.5 s and is
    // polled at 2 s, so the panel is open at 3 s while the terms dialog still holds the SDK back.
    firstStart(/*the terms dialog stays up*/ 5, "yes", 0.5);
    run(3);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(requests().first, 0u) << "no request before the player answers";
    ui->ConsentNo();
    run(8);
    EXPECT_EQ(sdkDialogs(), 0) << "the SDK's dialog does not ask again";
    EXPECT_EQ(engine::Prefs::getInt("EU_AcceptPersonalizedAds", 1), 0);
    EXPECT_EQ(engine::Prefs::getString("mShowNonPersonalizedAdRequestsStr"), "true");
    auto [all, personalised] = requests();
    EXPECT_GE(all, 3u);
    EXPECT_EQ(personalised, 0u);

    restart();
    createRoot();
    makeClient();
    run(4);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(sdkDialogs(), 0);
    EXPECT_EQ(requests().second, 0u) << "the next start follows the stored refusal from its first request";
}

TEST_F(OneConsent, APanelLeftUnansweredWithItsSceneLetsTheSdkAsk) {
    firstStart(/*the terms dialog stays up*/ 5, "no", 0.5);
    run(3);
    ASSERT_TRUE(panelShown());
    // Nothing may read `ui` after this. The terms dialog closes at about 5 s and the consent
    // dialog stays up for another 5, so the eight seconds that follow, up to 11 s, leave just
    // enough time for the first ads to be requested.
    w().destroy(ui->object());  // its scene goes, unanswered
    run(8);
    EXPECT_EQ(sdkDialogs(), 1) << "the SDK's dialog asks instead";
    auto [all, personalised] = requests();
    EXPECT_GE(all, 3u) << "the ads do not wait for a panel that is gone";
    EXPECT_EQ(personalised, 0u);
}

TEST_F(OneConsent, AnAnswerInTheSdksDialogIsTakenOverByTheGamesPanel) {
    struct Case {
        const char* answer;
        const char* stored;
        const char* pluginCall;
    };
    // The two stores speak in opposite senses: "no" to personalised ads becomes "true" in the
    // game's preference, which asks for non-personalised ones, and "yes" becomes "false".
    for (const Case& c : {Case{"no", "true", "setConsentStatusNonP"}, Case{"yes", "false", "setConsentStatusP"}}) {
        SCOPED_TRACE(c.answer);
        // A new installation on a new phone.
        engine::Prefs::deleteAll();
        engine::Prefs::save();
        restart();
        mobileAds = std::make_shared<platform::ScriptedMobileAds>();
        consent = std::make_shared<platform::ScriptedConsentDialogs>();
        java = std::make_shared<platform::ScriptedAndroidJava>();
        platform::MobileAdsClient::install(mobileAds);
        platform::ConsentDialogs::install(consent);
        platform::AndroidJava::install(java);
        createRoot();
        // The order is the reverse of the panel's tests: both SDK dialogs are done after about a
        // second, while the plug-in answers at 3 s and is next polled at 4 s. By then the choice
        // exists, so the client hands it to the plug-in instead of opening the panel.
        firstStart(0.5, c.answer, 3);
        run(2);
        EXPECT_EQ(sdkDialogs(), 1);
        run(4);
        EXPECT_FALSE(panelShown()) << "answered once already";
        EXPECT_EQ(engine::Prefs::getString("mShowNonPersonalizedAdRequestsStr"), c.stored);
        EXPECT_EQ(java->record().count(std::string(ConsentAdmob::kPluginClass) + "." + c.pluginCall), 1);
        const bool refused = std::string(c.answer) == "no";
        EXPECT_EQ(requests().second == 0, refused);
    }
}

// A store of the older version can hold a refusal on the game's panel beside the ad layer's
// "personalised" (stored as 1, or never stored, which reads as 1). At the start the refusal wins
// and only the ad layer's answer is rewritten; a store whose answers agree is left as it is.
// The consent client starts before the game root here, so the ad layer's managers are made after it.
TEST_F(OneConsent, AStoredRefusalWinsOverTheAdLayersOlderAnswer) {
    struct Case {
        const char* name;
        const char* choice;           // the game's "mShowNonPersonalizedAdRequestsStr"
        std::optional<int> accepted;  // the ad layer's "EU_AcceptPersonalizedAds", when stored
        int acceptedAfter;
        bool personalised;  // the requests of the start
    };
    const Case cases[] = {
        {"refused on the panel, accepted in the SDK", "true", 1, 0, false},
        {"refused on the panel, never answered in the SDK", "true", std::nullopt, 0, false},
        {"refused in both", "true", 0, 0, false},
        {"accepted in both", "false", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::deleteAll();
        engine::Prefs::setString("isLocationInEeaStr", "true");
        engine::Prefs::setString("mShowNonPersonalizedAdRequestsStr", c.choice);
        engine::Prefs::setInt("EU", 1);
        engine::Prefs::setInt("SureEU", 1);
        // Left out when nothing was ever stored, which is a different start from a stored 1 even
        // though both read as accepted. For either one the refusal must end up written as 0.
        if (c.accepted) engine::Prefs::setInt("EU_AcceptPersonalizedAds", *c.accepted);
        engine::Prefs::save();
        restart();
        mobileAds = std::make_shared<platform::ScriptedMobileAds>();
        platform::MobileAdsClient::install(mobileAds);
        useScenario(AdScenario::Default());
        makeClient();
        createRoot();
        run(2);
        EXPECT_FALSE(panelShown());
        auto [all, personalised] = requests();
        EXPECT_GE(all, 3u);
        // All or none: a single request sent before the two answers were settled would break the
        // equality.
        EXPECT_EQ(personalised, c.personalised ? all : 0u);
        // Reading after another restart shows that the correction was saved, not just held in
        // memory. The default of -1 tells a value that was never written from a stored 0.
        restart();  // what the next start reads
        EXPECT_EQ(engine::Prefs::getInt("EU_AcceptPersonalizedAds", -1), c.acceptedAfter);
        EXPECT_EQ(engine::Prefs::getString("mShowNonPersonalizedAdRequestsStr"), c.choice);
        EXPECT_EQ(engine::Prefs::getInt("EU"), 1);
        EXPECT_EQ(engine::Prefs::getInt("SureEU"), 1);
    }
}

// A later answer in the SDK's own consent dialog (the facade's settings path) becomes the game's
// choice too: the next start keeps it instead of putting the earlier refusal back.
TEST_F(OneConsent, ALaterAnswerInTheSdksDialogIsKeptAtTheNextStart) {
    // Both stores begin with a refusal, so the first requests carry it. The dialog opened later
    // says "yes", and that answer has to replace the refusal on both sides.
    engine::Prefs::setString("isLocationInEeaStr", "true");
    engine::Prefs::setString("mShowNonPersonalizedAdRequestsStr", "true");
    engine::Prefs::setInt("EU", 1);
    engine::Prefs::setInt("SureEU", 1);
    engine::Prefs::setInt("EU_AcceptPersonalizedAds", 0);
    engine::Prefs::save();
    restart();
    AdScenario s = AdScenario::Default();
    s.consent.consentAnswer = "yes";
    useScenario(s);
    makeClient();
    createRoot();
    run(2);
    EXPECT_EQ(requests().second, 0u);
    ZkSDK::SDKMgr::ShowGDPRConsentDialogAndWait1();
    run(2);
    EXPECT_EQ(sdkDialogs(), 1);
    EXPECT_EQ(engine::Prefs::getString("mShowNonPersonalizedAdRequestsStr"), "false");
    EXPECT_EQ(java->record().count(std::string(ConsentAdmob::kPluginClass) + ".setConsentStatusP"), 1);

    restart();
    mobileAds = std::make_shared<platform::ScriptedMobileAds>();
    platform::MobileAdsClient::install(mobileAds);
    useScenario(s);
    makeClient();
    createRoot();
    run(2);
    EXPECT_EQ(engine::Prefs::getInt("EU_AcceptPersonalizedAds", -1), 1);
    auto [all, personalised] = requests();
    EXPECT_GE(all, 3u);
    EXPECT_EQ(personalised, all);
}

TEST_F(OneConsent, AStoredEEAAnswerWithNoChoiceOpensThePanelAtEveryStartUntilThePlayerChooses) {
    engine::Prefs::setString("isLocationInEeaStr", "true");
    engine::Prefs::save();
    // Two starts, because a panel left unanswered must not count as a choice. It opens as soon as
    // the client is made, before any time passes, as the location is read from the store and not
    // asked of the plug-in.
    for (int start = 0; start < 2; ++start) {
        restart();
        createRoot();
        makeClient();
        EXPECT_TRUE(panelShown()) << "start " << start;
        EXPECT_EQ(java->record().count(std::string(ConsentAdmob::kPluginClass) + ".checkConsentStatus"), 0)
            << "the stored answer is not asked again";
        run(1);
    }
    // No save is requested by the test, so the closed panel after the restart shows that the
    // choice stores itself.
    ui->ConsentYes();
    restart();
    createRoot();
    makeClient();
    run(1);
    EXPECT_FALSE(panelShown());
}

// ---- The kept object ----

TEST_F(Android, OnlyTheFirstKeptObjectSurvives) {
    engine::Object& first = w().createObject("KeepFirst");
    first.addComponent<LoadLevelUnDestroyZk>();
    w().createObject("KeepSecond").addComponent<LoadLevelUnDestroyZk>();
    // Both objects exist until a frame has run; then the later one has removed itself, and the
    // shared instance still points to the first.
    w().step(1.0f / 60);
    EXPECT_EQ(LoadLevelUnDestroyZk::Instance.get(), &first);
    EXPECT_NE(w().find("KeepFirst"), nullptr);
    EXPECT_EQ(w().find("KeepSecond"), nullptr);
}

}  // namespace

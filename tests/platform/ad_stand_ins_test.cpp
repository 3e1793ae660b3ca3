#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/DataError.h"
#include "platform/AdScenarioFile.h"
#include "platform/PackageThread.h"
#include "platform/consent/ScriptedConsentDialogs.h"
#include "platform/mobileads/ScriptedMobileAds.h"
#include "platform/videoads/ScriptedVideoAds.h"

using namespace platform;
using K = ScriptedAnswer::Kind;

namespace {

// The clock is static and outlives a test, so it is reset on both sides: delays count from a known
// time, and time advanced here does not leak into the next test.
class StandIns : public ::testing::Test {
protected:
    StandIns() { PackageThread::resetClock(); }
    ~StandIns() override { PackageThread::resetClock(); }
};

TEST_F(StandIns, CallbacksRunOnThePackagesThreadWhenTheClockReachesThem) {
    PackageThread thread("net");
    std::vector<std::string> ran;
    std::thread::id where;
    thread.post(1.0, [&] { ran.push_back("late"); });
    thread.post(0.0, [&] {
        ran.push_back("now");
        where = std::this_thread::get_id();
    });
    thread.post(0.5, [&] { ran.push_back("soon"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the clock moves";
    // Advancing by zero moves no time but still runs what is already due. The tests use this to
    // flush work posted with a zero delay.
    PackageThread::advance(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    EXPECT_NE(where, std::this_thread::get_id());
    // The clock now stands at 0.75, past the 0.5 of "soon" but short of the 1.0 of "late". The
    // next step brings it to exactly 1.0, so a task whose time equals the clock counts as due.
    // These fractions are exact in binary, so rounding plays no part.
    PackageThread::advance(0.75);
    PackageThread::advance(0.25);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "soon", "late"}));
    EXPECT_EQ(thread.pending(), 0u);
}

TEST_F(StandIns, ACallbackThatThrowsDoesNotStopItsThread) {
    PackageThread thread("net");
    int ran = 0;
    // Posted ahead of the counting task, so ran reaching 1 means the worker caught the exception
    // and carried on. One that escaped a thread's function would end the whole process.
    thread.post(0, [] { throw std::runtime_error("listener failed"); });
    thread.post(0, [&] { ++ran; });
    PackageThread::advance(0);
    EXPECT_EQ(ran, 1);
}

TEST_F(StandIns, ACallbackMayPostAndMayLetGoOfItsOwnThread) {
    auto thread = std::make_shared<PackageThread>("net");
    std::vector<std::string> ran;
    // The raw pointer lets the task post to its own thread without owning it. The inner task is
    // due at the current time, so the same advance must run it too.
    thread->post(0, [&, raw = thread.get()] {
        ran.push_back("first");
        raw->post(0, [&] { ran.push_back("posted by a callback"); });
    });
    PackageThread::advance(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "posted by a callback"}));
    // Taken while thread still owns the object, since the next statement moves that ownership into
    // the task. The weak pointer can then tell whether the object was destroyed.
    std::weak_ptr<PackageThread> self = thread;
    thread->post(0, [&ran, owner = std::move(thread)]() mutable {
        owner.reset();  // not the last owner yet: the task itself holds one
        ran.push_back("let go");
    });
    PackageThread::advance(0);  // the task and with it the thread's last owner go on the worker
    EXPECT_EQ(ran.back(), "let go");
    EXPECT_TRUE(self.expired());
    PackageThread::advance(1);  // a thread that is gone is not driven
}

TEST_F(StandIns, MobileAdsAnswerEachAttemptAsScriptedAndTheLastRepeats) {
    AdScenario s = AdScenario::Default();
    ScriptedAnswer fail;
    fail.kind = K::Fail;
    fail.code = 2;
    // With no delay the answer is due at once, so the advance(0) in the loop is enough to deliver
    // it.
    fail.delay = 0;
    ScriptedAnswer never;
    never.kind = K::Never;
    ScriptedAnswer fill;
    fill.delay = 0;
    s.mobile.interstitial.attempts = {fail, never, fill};
    auto net = std::make_shared<ScriptedMobileAds>(s);
    std::vector<std::string> got;
    // Four attempts meet a script of three: attempt 0 fails with code 2, attempt 1 gets no
    // callback, attempt 2 loads, and attempt 3 loads by repeating the last entry. That leaves
    // three strings for four loads. A new ad is made on each pass, so the place in the script has
    // to carry over from one ad to the next.
    for (int attempt = 0; attempt < 4; ++attempt) {
        auto ad = net->newInterstitialAd("u");
        AdListener l;
        l.onAdLoaded = [&] { got.push_back("loaded"); };
        l.onAdFailedToLoad = [&](const AdError& e) { got.push_back("failed " + std::to_string(e.code)); };
        ad->setListener(l);
        ad->loadAd({});
        PackageThread::advance(0);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"failed 2", "loaded", "loaded"}));
}

TEST_F(StandIns, TheMobilePackageRunsItsMainThreadActionsAtItsUpdate) {
    ScriptedMobileAds net;
    int ran = 0;
    // Joining guarantees the call has returned before ran is read, so a 0 there means the action
    // was queued and not run by the posting thread.
    std::thread([&] { net.executeOnMainThread([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    net.update();
    EXPECT_EQ(ran, 1);
}

TEST_F(StandIns, AMainThreadActionThatThrowsCostsTheOthersNothing) {
    ScriptedMobileAds net;
    std::vector<int> ran;
    net.executeOnMainThread([&] { ran.push_back(1); });
    net.executeOnMainThread([] { throw std::runtime_error("boom"); });
    net.executeOnMainThread([&] { ran.push_back(3); });
    // The batch runs to its end, then the failure reaches the caller.
    EXPECT_THROW(net.update(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    // The batch was taken off the queue although one action threw, so a second update neither
    // repeats 1 and 3 nor throws again.
    net.update();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(StandIns, AShowOfAnAdNotLoadedFails) {
    ScriptedMobileAds mobile;
    auto ad = mobile.newRewardedAd("u");
    int failedCode = -1;
    AdListener l;
    l.onAdFailedToShow = [&](const AdError& e) { failedCode = e.code; };
    ad->setListener(l);
    ad->show();
    PackageThread::advance(0);
    EXPECT_EQ(failedCode, AdError::ERROR_CODE_INTERNAL_ERROR);

    // Only the failure callback records anything. If the show started or completed instead, error
    // would stay empty and the comparison below would fail.
    struct Show : VideoAdsShowListener {
        std::string error;
        void OnAdsShowFailure(const std::string&, const std::string& e, const std::string&) override { error = e; }
        void OnAdsShowStart(const std::string&) override {}
        void OnAdsShowClick(const std::string&) override {}
        void OnAdsShowComplete(const std::string&, ShowCompletionState) override {}
    };
    ScriptedVideoAds video;
    auto listener = std::make_shared<Show>();
    video.Show("Rewarded_Android", listener);
    PackageThread::advance(0);
    EXPECT_EQ(listener->error, VideoAdsError::NOT_READY);
}

TEST_F(StandIns, TheConsentDialogStoresTheSectionAnswer) {
    struct Case {
        const char* answer;
        ConsentState state;
        bool closes;
    };
    // Closing and deciding are separate: "closed" runs the callback yet leaves the section at
    // NotGiven, while "never" does neither.
    for (const Case& c : {Case{"yes", ConsentState::Yes, true}, Case{"no", ConsentState::No, true},
                          Case{"closed", ConsentState::NotGiven, true}, Case{"never", ConsentState::NotGiven, false}}) {
        AdScenario s = AdScenario::Default(0);
        s.consent.consentAnswer = c.answer;
        ScriptedConsentDialogs dialogs(s);
        std::atomic<bool> closed{false};
        dialogs.showConsentDialog({{"Ads", "t", "x", true}}, {}, [&] { closed = true; });
        PackageThread::advance(0);
        EXPECT_EQ(closed.load(), c.closes) << c.answer;
        EXPECT_EQ(dialogs.consentState("Ads"), c.state) << c.answer;
    }
}

// ---- The scenario file ----

TEST(AdScenarioFile, ReadsAnswersPerKindAndAttempt) {
    // An answer may be a bare word, an object or a list mixing both, and each form is read back
    // through at(n). The top-level delay of 0.25 goes to entries that name none, such as the bare
    // "fill" at index 1, and also to banner, which the text does not mention.
    AdScenario s = AdScenarioFile::parse(R"({
        "delay": 0.25,
        "mobileAds": {"start": "never",
                      "interstitial": [{"answer": "fail", "code": 1, "message": "bad"}, "fill"],
                      "rewardedShow": {"answer": "skip", "watch": 3}},
        "videoAds": {"rewarded": "timeout"},
        "consent": {"termsAccepted": false, "gdprApplies": true, "answer": "no"},
        "euConsent": {"locationInEea": true, "answerAfter": -1},
        "androidAds": {"fullScreen": "none"}
    })");
    EXPECT_EQ(s.mobile.start.at(0).kind, K::Never);
    EXPECT_EQ(s.mobile.interstitial.at(0).kind, K::Fail);
    EXPECT_EQ(s.mobile.interstitial.at(0).code, 1);
    EXPECT_EQ(s.mobile.interstitial.at(0).message, "bad");
    // The list has two entries, so index 7 falls back to index 1, the fill.
    EXPECT_EQ(s.mobile.interstitial.at(7).kind, K::Fill) << "the last answer repeats";
    EXPECT_DOUBLE_EQ(s.mobile.interstitial.at(1).delay, 0.25);
    EXPECT_EQ(s.mobile.rewardedShow.at(0).kind, K::Skip);
    EXPECT_DOUBLE_EQ(s.mobile.rewardedShow.at(0).watch, 3);
    EXPECT_EQ(s.video.rewarded.at(0).kind, K::TimeOut);
    EXPECT_EQ(s.mobile.banner.at(0).kind, K::Fill) << "what is not named fills";
    EXPECT_DOUBLE_EQ(s.mobile.banner.at(0).delay, 0.25);
    EXPECT_FALSE(s.consent.termsAccepted);
    EXPECT_TRUE(s.consent.gdprApplies);
    EXPECT_EQ(s.consent.consentAnswer, "no");
    EXPECT_TRUE(s.euPlugin.locationInEea);
    // A negative answerAfter is accepted and stays negative, unlike a negative delay, which the
    // next test expects to be refused.
    EXPECT_LT(s.euPlugin.answerAfter, 0);
    EXPECT_EQ(s.android.fullScreen, "none");
}

TEST(AdScenarioFile, RefusesWhatItDoesNotKnowAndNamesWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is searched for as a part of the error text, so a case can pin the full path of
    // keys or just one telling word.
    const std::vector<Case> cases = {
        {R"({"mobileAd": {}})", "ads.json: mobileAd: unknown key"},
        {R"({"mobileAds": {"interstitial": "fills"}})",
         "ads.json: mobileAds: interstitial: unknown answer \"fills\" (fill, fail, timeout, never, skip, click)"},
        {R"({"mobileAds": {"banner": [{"answer": "fill", "delay": -1}]}})", "delay"},
        {R"({"mobileAds": {"banner": []}})", "ads.json: mobileAds: banner: expects at least one answer"},
        {R"({"consent": {"answer": "maybe"}})",
         "ads.json: consent: answer: unknown \"maybe\" (yes, no, closed, never)"},
        {R"({"delay": "1"})", "ads.json: delay: expects"},
        {R"({"delay": 1, "delay": 2})", "duplicate key"},
        {"[1]", "ads.json"},
    };
    for (const auto& c : cases) {
        try {
            AdScenarioFile::parse(c.text, "ads.json");
            // ADD_FAILURE notes the failure and lets the loop go on, so one wrongly accepted text
            // does not hide the results of the cases after it.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace

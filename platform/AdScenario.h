#pragma once
// How the stand-ins of the ad networks, the consent dialogs and the maker's
// Android ad bridge behave: one scenario for a whole run, read from a JSON
// file (AdScenarioFile, format in assets/ads/README.md) or built by a test.
//
// Each kind of request has a list of answers, one per attempt: attempt n
// takes entry n, and the last entry stands for every later attempt. An empty
// list answers as the default scenario does: it fills after a short delay.
#include <string>
#include <vector>

namespace platform {

// One answer of a package to a load, a start-up or a show.
struct ScriptedAnswer {
    enum class Kind {
        Fill,     // loads (a start-up completes; a show plays to its end)
        Fail,     // fails with `code` (the mobile-ad package) or `name` (the video-ad package) and `message`
        TimeOut,  // the package gives up on its own: a failure with its time-out code or name
        Never,    // no answer at all
        Skip,     // shows only: the user closes the ad early (no reward)
        Click,    // shows only: the user taps the ad while it plays, then it plays to its end
    };
    Kind kind = Kind::Fill;
    double delay = 0.5;  // stand-in seconds before the answer (a show: before it opens)
    double watch = 1.0;  // shows: seconds from opening to the end
    int code = 3;        // mobile-ad error code
    std::string name;    // video-ad error name; empty: the one that fits the failure
    std::string message = "No fill.";
};

// Answers per attempt; the last repeats.
struct AnswerList {
    std::vector<ScriptedAnswer> attempts;
    // The answer to attempt `n` (from 0).
    ScriptedAnswer at(int n) const;
};

struct AdScenario {
    struct MobileAds {
        AnswerList start;  // the network's start-up completion (Fail reads as Never: it has no failure)
        AnswerList banner, interstitial, rewarded;              // loads, per kind
        AnswerList bannerShow, interstitialShow, rewardedShow;  // shows (the banner: only Fail matters)
    } mobile;
    struct VideoAds {
        AnswerList start;
        AnswerList interstitial, rewarded;          // loads, per placement kind
        AnswerList interstitialShow, rewardedShow;  // shows
    } video;
    struct Consent {
        bool termsAccepted = true;  // the terms of service were accepted on an earlier run
        bool gdprApplies = false;   // the user is possibly in the EEA
        // How the dialogs close: "yes", "no" (the toggle switched off), "closed"
        // (closed without touching the toggle: consent not given), "never".
        std::string consentAnswer = "yes";
        bool termsDialogCloses = true;
        double delay = 0.5;  // seconds until a dialog closes
    } consent;
    struct EuConsentPlugin {
        bool locationInEea = false;
        double answerAfter = 0.5;  // seconds until bConsentUpdated turns true; < 0: never
    } euPlugin;
    struct AndroidAdBridge {
        // The answer of the maker's Android bridge to a full-screen request:
        // "opened" (it sends "AdmobFullOpened"), "none" ("NotAdmobFull"), "silent".
        std::string fullScreen = "opened";
        // A rewarded request: "reward" (sends "AdmobReward"), "none" (nothing).
        std::string rewarded = "reward";
        bool hasRewardAds = true;
        bool hasInterstitialAds = true;
        double delay = 0.5;
    } android;

    // Every request fills after `delay`; start-ups complete after it.
    static AdScenario Default(double delay = 0.5);
};

}  // namespace platform

namespace platform {
// Installs a stand-in of every ad-related package (the mobile-ad and video-ad
// networks, the consent dialogs, the Android classes) that follows `scenario`.
void installAdStandIns(const AdScenario& scenario);
}  // namespace platform

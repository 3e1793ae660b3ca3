#include "platform/AdScenario.h"

namespace platform {

// With two entries, attempts 0 and 1 take their own and attempt 5 takes entry 1; a negative n
// counts as 0. An empty list gives a default ScriptedAnswer, a fill after 0.5 s.
ScriptedAnswer AnswerList::at(int n) const {
    if (attempts.empty()) return {};
    if (n < 0) n = 0;
    return attempts[static_cast<std::size_t>(n) < attempts.size() ? static_cast<std::size_t>(n) : attempts.size() - 1];
}

AdScenario AdScenario::Default(double delay) {
    AdScenario s;
    ScriptedAnswer fill;
    fill.delay = delay;
    // A list left out here would stay empty and answer after 0.5 s, ignoring delay.
    for (AnswerList* l : {&s.mobile.start, &s.mobile.banner, &s.mobile.interstitial, &s.mobile.rewarded,
                          &s.mobile.bannerShow, &s.mobile.interstitialShow, &s.mobile.rewardedShow, &s.video.start,
                          &s.video.interstitial, &s.video.rewarded, &s.video.interstitialShow, &s.video.rewardedShow})
        l->attempts = {fill};
    s.consent.delay = delay;
    s.euPlugin.answerAfter = delay;
    s.android.delay = delay;
    return s;
}

}  // namespace platform

#include "platform/android/ScriptedAndroidJava.h"
#include "platform/consent/ScriptedConsentDialogs.h"
#include "platform/mobileads/ScriptedMobileAds.h"
#include "platform/videoads/ScriptedVideoAds.h"

namespace platform {

void installAdStandIns(const AdScenario& scenario) {
    MobileAdsClient::install(std::make_shared<ScriptedMobileAds>(scenario));
    VideoAdsClient::install(std::make_shared<ScriptedVideoAds>(scenario));
    ConsentDialogs::install(std::make_shared<ScriptedConsentDialogs>(scenario));
    AndroidJava::install(std::make_shared<ScriptedAndroidJava>(scenario));
}

}  // namespace platform

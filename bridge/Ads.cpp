/*
 * Passes ad requests to static methods of the Android ad class and holds the continuation of a
 * full-screen request until it can run. FullScreenRequest stores the continuation, raises
 * bShowAdmobIng, starts the time-out routine and only then calls Android. The routine watches that
 * flag at the end of each frame: once it is lowered the routine just ends, otherwise it runs the
 * continuation itself when time is up. The request state is static, so it is shared by all
 * instances and not tied to one scene's component.
 */
#include "bridge/Ads.h"

#include <exception>

#include "bridge/GameManager.h"
#include "bridge/LogsZk.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "platform/android/AndroidJava.h"

ZK_REGISTER_COMPONENT(AdsFromResume)
ZK_REGISTER_COMPONENT(Ads)

bool AdsFromResume::bShowAdsFromResume = true;
bool AdsFromResume::bLeft = false;
float AdsFromResume::preTime = 0;

bool Ads::bFirst = true;
bool Ads::HasPlayedGame = false;
bool Ads::LoadingAdsShowed = false;
engine::Handle<Ads> Ads::ads;
bool Ads::bRemoveAds = false;
bool Ads::bShowAdmobIng = false;
Ads::Action Ads::action;
bool Ads::bAdShowing = false;
bool Ads::bShowZkAd = true;
int Ads::showAdsCount = 0;
int Ads::show3Ads = -1;

ZK_PROCESS_STATE_VALUES(AdsFromResume, AdsFromResume::bShowAdsFromResume, AdsFromResume::bLeft, AdsFromResume::preTime);

ZK_PROCESS_STATE_VALUES(AdsBridge, Ads::bFirst, Ads::HasPlayedGame, Ads::LoadingAdsShowed, Ads::ads, Ads::bRemoveAds,
                        Ads::bShowAdmobIng, Ads::action, Ads::bAdShowing, Ads::bShowZkAd, Ads::showAdsCount,
                        Ads::show3Ads);

namespace {
constexpr const char* kCheckTimeOut = "CheckTimeOutAdmobShow";
float realNow() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }
}  // namespace

void Ads::bind(engine::ClassBinder<Ads>&) {}

// Any stored value other than exactly "false" counts as ads removed, and a missing one as not
// removed. The flag is set even in the editor or test mode, where only the banner call is skipped.
void Ads::onStart() {
    ads = this;
    bRemoveAds = engine::Prefs::getString(strRemoveAds, "false") != "false";
    if (engine::Device::isEditor() || GameManager::bTestMode) return;
    if (bRemoveAds) hideBanner();
}

// Fetching the bridge is inside the try as well, so an exception from it is logged too. False is
// also what a successful call without a result returns, so it only means something when wantsBool
// is set.
bool Ads::Call(const char* method, bool wantsBool) {
    try {
        auto java = platform::AndroidJava::current();
        if (wantsBool) return java->callStaticBool(adsManagerClass, method);
        java->callStatic(adsManagerClass, method);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Ads: ") + method + ": " + e.what());
    }
    return false;
}

void Ads::hideBanner() {
    LogsZk::Log("hideBanner");
    Call("hideBanner");
}

bool Ads::hasRewardAds() {
    const bool has = Call("hasRewardAds", true);
    LogsZk::Log(std::string("HasRewardAds") + (has ? "True" : "False"));
    return has;
}

bool Ads::hasInterstitialAds() {
    const bool has = Call("hasInterstitialAds", true);
    LogsZk::Log(std::string("hasInterstitialAds") + (has ? "True" : "False"));
    return has;
}

// Unlike a full-screen request, this one has no continuation or time-out here and ignores
// bRemoveAds.
void Ads::showRewardedVideoAd() {
    LogsZk::Log("showRewardedVideoAd");
    preTime = realNow();
    bAdShowing = true;
    Call("showRewardedVideoAd");
}

void Ads::showInterstitialAd(Action act) {
    FullScreenRequest(std::move(act), bShowZkAd ? "showInterstitialAd" : "showInterstitialAdOnly");
}

void Ads::showInterstitialAdNoAdZk(Action act) { FullScreenRequest(std::move(act), "showInterstitialAdOnly"); }

void Ads::displayBanner() {
    if (bRemoveAds) return;
    LogsZk::Log("displayBanner");
    Call("displayBanner");
}

void Ads::ShowAdsZk() {
    preTime = realNow();
    bAdShowing = true;
    Call("showAdsZk");
}

void Ads::ShowAdsExitZk() {
    preTime = realNow();
    bAdShowing = true;
    Call("showAdsExitZk");
}

// The action is emptied before it runs, so a continuation may store a new one without it being
// wiped, and a second call finds nothing to run.
void Ads::RunPendingAction() {
    if (Action run = std::exchange(action, nullptr)) run();
}

void Ads::FullScreenRequest(Action act, const char* method) {
    bAdShowing = true;
    // With ads removed the continuation runs at once, before this returns, and any pending request
    // is left as it is.
    if (bRemoveAds) {
        if (act) act();
        return;
    }
    LogsZk::Log("showInterstitialAd");
    preTime = realNow();
    // The request this one replaces still gets its continuation.
    RunPendingAction();
    action = std::move(act);
    bShowAdmobIng = true;
    // The old routine would time out the new request too early: started at 10.0 s it ends at 12.0,
    // while a request made at 11.5 may wait until 13.5.
    stopRoutine(kCheckTimeOut);
    startRoutine(kCheckTimeOut, CheckTimeOutAdmobShow());
    // Called last, so the continuation and flag are in place however soon the answer comes. If the
    // call fails, the time-out still runs the continuation.
    Call(method);
}

engine::Routine Ads::CheckTimeOutAdmobShow() {
    const double start = engine::Time::realtimeSinceStartup();
    bShowAdmobIng = true;
    for (;;) {
        co_await engine::EndOfFrame{};
        if (!bShowAdmobIng) co_return;
        if (engine::Time::realtimeSinceStartup() - start >= kShowTimeOutSeconds) {
            // Lowered before the continuation runs, because that may make a new request and raise
            // the flag again.
            bShowAdmobIng = false;
            RunPendingAction();
            co_return;
        }
    }
}

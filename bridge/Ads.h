#pragma once
// The older ad bridge: a scene component that asks the maker's Android ad
// bridge class "zk.zksdk.AdsManager" directly, through static methods without
// arguments, for banners, full-screen and rewarded ads. A full-screen request
// waits for the Android side's answer ("AdmobFullOpened" or "NotAdmobFull",
// handled by AndroidRecMsg) or 2 seconds of real time, whichever comes first,
// and then runs its continuation once.
//
// A failing Android call is logged and never reaches the caller. A new
// full-screen request first runs the continuation still pending from the
// last one, so no continuation is ever lost.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

// The base of the ad bridge: its pause and resume handler does nothing.
class AdsFromResume : public engine::Component {
    ZK_COMPONENT(AdsFromResume, engine::Component)
public:
    static bool bShowAdsFromResume;
    static bool bLeft;
    static float preTime;  // real time of the last ad request
    std::string msg;
};

class Ads : public AdsFromResume {
    ZK_COMPONENT(Ads, AdsFromResume)
public:
    using Action = std::function<void()>;
    static constexpr float kShowTimeOutSeconds = 2.0f;

    static bool bFirst;              // cleared by the start-up loading screen; read by nothing
    static bool HasPlayedGame;       // set when the heads-up display is created; read by nothing
    static bool LoadingAdsShowed;    // set by the start-up loading screen; read by nothing
    static engine::Handle<Ads> ads;  // the scene instance, set when it starts
    static bool bRemoveAds;          // banners and full-screen ads are skipped
    static bool bShowAdmobIng;       // a full-screen ad was asked for and has neither opened nor failed
    static Action action;            // the pending full-screen continuation
    static bool bAdShowing;          // read by nothing
    static bool bShowZkAd;           // full-screen requests may show the maker's own promotion
    static constexpr const char* adsManagerClass = "zk.zksdk.AdsManager";
    static int showAdsCount;
    static int show3Ads;

    std::string strRemoveAds = "bRemoveAdsStrSDK";

    static void bind(engine::ClassBinder<Ads>& b);
    void onStart() override;

    void hideBanner();
    bool hasRewardAds();
    bool hasInterstitialAds();
    void showRewardedVideoAd();
    void showInterstitialAd(Action act);
    void showInterstitialAdNoAdZk(Action act);
    void displayBanner();
    void ShowAdsZk();
    void ShowAdsExitZk();

    // The pending continuation, taken and run; the Android answers and the time-out end here.
    static void RunPendingAction();

private:
    void FullScreenRequest(Action act, const char* method);
    engine::Routine CheckTimeOutAdmobShow();
    // The Android call; a failure is logged and answers false.
    bool Call(const char* method, bool wantsBool = false);
};

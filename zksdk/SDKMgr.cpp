/*
 * Brings the SDK up in a fixed order and afterwards forwards the game's requests to the layer that
 * serves them. InitSDK sets up the main-thread dispatcher, the app configuration, cross-promotion,
 * Firebase and ads in turn. The remote-configuration answer comes back later through the
 * dispatcher to OnRemoteConfigFetched, which passes it to the game and then to the cross-promotion
 * manager. Banner, interstitial and reward calls go through the m_AdMGr handle, which is empty
 * until InitSDK fills it; until then they take their fallback path. The consent, store and share
 * calls do not use that handle.
 */
#include "zksdk/SDKMgr.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "zksdk/EventEnums.h"
#include "zksdk/FireBaseMgr.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/ad/BannerManager.h"
#include "zksdk/ad/InterstitialManager.h"
#include "zksdk/ad/RewardManager.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/config/AppConfig.h"
#include "zksdk/config/SDKConfig.h"
#include "zksdk/selfads/SelfAdsMgr.h"
#include "zksdk/tools/MainThreadDispatcher.h"
#include "zksdk/tools/PersistentSingleton.h"
#include "zksdk/tools/SdkTools.h"

namespace ZkSDK {

ZK_REGISTER_COMPONENT(SDKMgr)

using Config::SDKConfig;
using engine::Log;

engine::Handle<SDKMgr> SDKMgr::m_SDKMgr;

ZK_PROCESS_STATE_VALUES(SDKMgr, SDKMgr::m_SDKMgr);

SDKMgr& SDKMgr::Instance() { return Tools::persistentSingleton(m_SDKMgr, "SDKMgr"); }

void SDKMgr::InitSDK(ISDK* sDK, bool isBannerLoadedShow, platform::AdSize bannerSize, platform::AdPosition adPosition) {
    if (m_IsInitedSDK) return;
    Log::info("InitSDK");
    // Set before the work starts, so a call to InitSDK made from within one of the steps below
    // also returns at once.
    m_IsInitedSDK = true;
    // Before anything that may call back from another thread.
    Tools::MainThreadDispatcher::Instance();
    Analytics::Analytics::Event({EventType::InitSDK});

    if (IsInitSDKFirst()) {
        SetIsInitSDKFirst(false);
        Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitSDKFirst});
    }

    // IsTest must be settled before the ad layer reads any id.
    InitAppConfig();

    // Stored ahead of the Firebase start, since OnRemoteConfigFetched reads it when the fetch
    // answers.
    m_SDK = sDK;
    // The cross-promotion manager must exist before a remote list can arrive.
    SelfAdsMgr = &SelfAds::SelfAdsMgr::Instance();
    // The member has the same name as its class. Before "::" the language looks up only types and
    // namespaces, so the right side still names the class.
    FireBaseMgr = &FireBaseMgr::Instance();
    FireBaseMgr->Init(RemoteConfigFetchHandler());

    m_AdMGr = &Ad::AdMgr::Instance();
    m_AdMGr->Init(isBannerLoadedShow, bannerSize, adPosition);
}

// Reads the bundled configuration and applies its test-ad and logging switches. On failure both
// keep the values they had, and InitSDK carries on with the remaining steps.
void SDKMgr::InitAppConfig() {
    Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitAppConfig});
    std::optional<Config::AppConfig> config;
    // Preset to the unreadable-file message, which holds if readAsset gives nothing; FromJson
    // receives the address so that it can put its own reason there.
    std::string why = std::string(Config::AppConfig::FileName) + " cannot be read";
    if (auto text = engine::Files::readAsset(Config::AppConfig::FileName))
        config = Config::AppConfig::FromJson(*text, &why);
    if (!config) {
        Log::warning("ZkSDK: " + why);
        Log::warning("ZkSDK: AppConfig is null");
        Analytics::Analytics::Event(
            {EventType::InitSDK, InitSDKEnum::InitAppConfig, Result::Failed, Result::ConfigFileIsNull});
        return;
    }
    SDKConfig::IsTest = config->IsTestAd;
    // Logged before LogEnable is applied, so a configuration that turns logging off does not
    // suppress the line telling which kind of ads is in use.
    Log::info(config->IsTestAd ? "ZkSDK: 正在使用测试广告" : "ZkSDK: 正在使用正式广告");
    Log::setEnabled(config->LogEnable);
    Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitAppConfig, Result::Success});
}

// The outer lambda only queues the inner one, which resolves the handle on the main thread.
// Capturing a handle instead of a bare this lets a late answer fall away when the component is
// gone.
RemoteConfig::RemoteConfigFetchCallBack SDKMgr::RemoteConfigFetchHandler() {
    return [self = engine::Handle<SDKMgr>(this)](int status) {
        Tools::MainThreadDispatcher::executeInUpdate([self, status] {
            if (SDKMgr* mgr = self.get()) mgr->OnRemoteConfigFetched(status);
        });
    };
}

// Status 0 is the one value taken as success; with any other, neither the game nor the
// cross-promotion manager hears of the fetch.
void SDKMgr::OnRemoteConfigFetched(int status) {
    if (status != 0 || !FireBaseMgr) return;
    if (m_SDK) m_SDK->FetchRemoteConfigSuccess(FireBaseMgr->FireBaseRemoteConfig);
    // Without a default, an absent value stays nullopt and is passed on as such; only the log line
    // shows it as empty text.
    auto value = FireBaseMgr->FireBaseRemoteConfig.GetValue(SelfGamesConfigKey, std::nullopt);
    Log::info("Firebase: RemoteSelfGamesConfig:" + value.value_or(""));
    if (SelfAds::SelfAdsMgr* selfAds = SelfAdsMgr.get()) selfAds->HandleRemoteSelfGamesConfig(value);
}

// Without a banner manager the request is dropped, not kept for later.
void SDKMgr::ShowBanner(const std::string& adPos) {
    Ad::AdMgr* ads = m_AdMGr.get();
    if (ads && ads->BannerManager()) ads->BannerManager()->ShowAd(nullptr, adPos);
}

void SDKMgr::HideBanner() {
    Ad::AdMgr* ads = m_AdMGr.get();
    if (ads && ads->BannerManager()) ads->BannerManager()->HideAd();
}

void SDKMgr::ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction) {
    Ad::AdMgr* ads = m_AdMGr.get();
    if (ads && ads->InterstitialManager()) {
        ads->InterstitialManager()->ShowInterstitial(adPos, std::move(showNextAction));
        return;
    }
    // Runs on the caller's stack, before ShowInterstitial returns. The test is needed because
    // calling an empty std::function throws.
    if (showNextAction) showNextAction();
}

void SDKMgr::ShowReward(std::function<void()> rewardAction, const std::string& adPos, const std::string& timeOutTips) {
    Ad::AdMgr* ads = m_AdMGr.get();
    if (ads && ads->RewardManager()) {
        ads->RewardManager()->ShowReward(std::move(rewardAction), adPos, timeOutTips);
        return;
    }
    if (rewardAction) rewardAction();
}

void SDKMgr::Event(const std::string& name) { Analytics::Analytics::Event(name); }

void SDKMgr::ShowGDPRConsentDialogAndWait() {
    // GDPRAccpet is handed over as the callback for the dialog's answer, and it records the
    // consent with the ad layer.
    startRoutine(Ad::AdMgr::Instance().ShowGDPRConsentDialogAndWait(&SDKMgr::GDPRAccpet));
}

void SDKMgr::ShowGDPRConsentDialogAndWait1() { Instance().ShowGDPRConsentDialogAndWait(); }

void SDKMgr::ShowPrivacy() {
    if (Ad::AdMgr::Instance().IsEU()) {
        ShowGDPRConsentDialogAndWait1();
        return;
    }
    Tools::SdkTools::OpenUrl(SDKConfig::Url_Privacy);
}

void SDKMgr::GDPRAccpet(bool result) {
    Log::info(std::string("GDPRAccpet Result: ") + std::string(Analytics::boolText(result)));
    Ad::AdMgr::Instance().RecordConsent(result);
}

// Opens the store the same way as OpenGooglePlay; the second event word, Rate, keeps the two apart
// in analytics.
void SDKMgr::Rate(const std::string& package) {
    Log::info("Rate: " + package);
    Tools::SdkTools::OpenGooglePlay(package);
    Analytics::Analytics::Event({EventType::Other, OtherEnum::Rate, package});
}

void SDKMgr::OpenGooglePlay(const std::string& package) {
    Log::info("OpenGooglePlay: " + package);
    Tools::SdkTools::OpenGooglePlay(package);
    Analytics::Analytics::Event({EventType::Other, OtherEnum::OpenGooglePlay, package});
}

void SDKMgr::ShareOther(const std::string& package) {
    Log::info("ShareOther: " + package);
    Tools::SdkTools::ShareOther(package);
    Analytics::Analytics::Event({EventType::Other, OtherEnum::ShareOther, package});
}

// The presence of the key decides, not its value, so the 0 stored by InitSDK is what ends the
// first run.
bool SDKMgr::IsInitSDKFirst() const { return !engine::Prefs::hasKey(InitSDKFirst); }

void SDKMgr::SetIsInitSDKFirst(bool first) {
    m_IsInitSDKFirst = first;
    engine::Prefs::setInt(InitSDKFirst, first ? 1 : 0);
}

}  // namespace ZkSDK

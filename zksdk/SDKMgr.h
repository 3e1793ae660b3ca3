#pragma once
// The one entry point through which the game reaches the SDK, on the object
// "SDKMgr" kept across scene loads. The game root starts it once per process
// with InitSDK; the screens then show and hide banners, ask for full-screen
// and rewarded ads, and open store pages, the share sheet and the privacy
// page through it. The facade owns no ad logic: it hands each request to the
// ad layer's kind manager, and continues at once when there is none.
//
// Main thread only, except the remote-configuration handler, which may be
// called from any thread and only posts to the main-thread dispatcher.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProcessState.h"
#include "platform/mobileads/AdSize.h"
#include "zksdk/ISDK.h"
#include "zksdk/remoteconfig/FireBaseRemoteConfig.h"

namespace ZkSDK {

class FireBaseMgr;
namespace Ad {
class AdMgr;
}
namespace SelfAds {
class SelfAdsMgr;
}

class SDKMgr : public engine::Component {
    ZK_COMPONENT(SDKMgr, engine::Component)
public:
    static constexpr const char* SelfGamesConfigKey = "SelfGamesConfig";
    static constexpr const char* InitSDKFirst = "InitSDKFirst";

    // The one found in the loaded scenes, else a new one; creating it does nothing else.
    static SDKMgr& Instance();

    // Start-up, once per process: later calls do nothing. `sDK` must outlive the SDK.
    void InitSDK(ISDK* sDK, bool isBannerLoadedShow, platform::AdSize bannerSize, platform::AdPosition adPosition);

    void ShowBanner(const std::string& adPos);
    void HideBanner();
    // Continues with showNextAction after the ad (at once without an
    // interstitial manager); the continuation is never swallowed.
    void ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction);
    // Runs rewardAction once the ad was watched (at once without a reward manager).
    void ShowReward(std::function<void()> rewardAction, const std::string& adPos, const std::string& timeOutTips);
    void Event(const std::string& name);

    // The consent dialog of the settings path, as a routine on this object.
    void ShowGDPRConsentDialogAndWait();
    static void ShowGDPRConsentDialogAndWait1();
    // The consent dialog for EU users, else the maker's privacy page.
    static void ShowPrivacy();
    static void GDPRAccpet(bool result);

    static void Rate(const std::string& package);
    static void OpenGooglePlay(const std::string& package);
    static void ShareOther(const std::string& package);

    // True while the first-run marker "InitSDKFirst" is not stored.
    bool IsInitSDKFirst() const;
    void SetIsInitSDKFirst(bool first);

    // The handler given to the services' start-up for the remote-configuration
    // fetch status; callable from any thread.
    RemoteConfig::RemoteConfigFetchCallBack RemoteConfigFetchHandler();

    bool IsInitedSDK() const { return m_IsInitedSDK; }
    Ad::AdMgr* AdMgr() const { return m_AdMGr.get(); }

    ZkSDK::FireBaseMgr* FireBaseMgr = nullptr;
    engine::Handle<SelfAds::SelfAdsMgr> SelfAdsMgr;

private:
    ZK_PROCESS_STATE_ACCESS(SDKMgr);
    static engine::Handle<SDKMgr> m_SDKMgr;

    void InitAppConfig();
    void OnRemoteConfigFetched(int status);

    engine::Handle<Ad::AdMgr> m_AdMGr;
    ISDK* m_SDK = nullptr;
    bool m_IsInitedSDK = false;
    bool m_IsInitSDKFirst = true;
};

}  // namespace ZkSDK

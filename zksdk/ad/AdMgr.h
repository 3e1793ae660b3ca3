#pragma once
// The ad layer's root on the object "AdMgr", kept across scene loads: the
// three kind managers, the stored consent flags, and the host of the ad
// layer's routines (the slots' request time-outs run on its object).
//
// The layer's start-up (networks, managers, consent steps, first requests)
// is not connected yet: Init keeps its arguments and builds nothing, so the
// managers stay absent and the facade continues every ad request at once.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "platform/mobileads/AdSize.h"

namespace ZkSDK::Ad {

class BannerManager;
class InterstitialManager;
class RewardManager;

class AdMgr : public engine::Component {
    ZK_COMPONENT(AdMgr, engine::Component)
public:
    static constexpr const char* EU = "EU";
    static constexpr const char* EU_AcceptPersonalizedAds = "EU_AcceptPersonalizedAds";

    AdMgr();
    ~AdMgr() override;

    // The one found in the loaded scenes, else a new one. Main thread.
    static AdMgr& Instance();

    void Init(bool isBannerLoadedShow, platform::AdSize bannerSize, platform::AdPosition adPosition);

    Ad::BannerManager* BannerManager() const { return m_BannerManager.get(); }
    Ad::InterstitialManager* InterstitialManager() const { return m_InterstitialManager.get(); }
    Ad::RewardManager* RewardManager() const { return m_RewardManager.get(); }

    // Stored flags: read from the preferences store once, then cached; a
    // write goes to both (the store is saved with the next save).
    bool IsEU();
    void SetIsEU(bool eu);
    bool IsEUAccpetPersonalizedAds();
    void SetIsEUAccpetPersonalizedAds(bool accepted);

    // Sets the non-personalised flag on every slot of the three managers.
    void SetNpa(bool isNpa);

    // Shows the GDPR consent dialog and, once it is closed, calls gdprAction
    // with true when personalised ads were left on. No consent package is
    // connected yet: the routine ends without a dialog and calls nothing.
    engine::Routine ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction);

private:
    ZK_PROCESS_STATE_ACCESS(AdMgr);
    static engine::Handle<AdMgr> m_AdMgr;

    int m_EU = -1;
    int m_EU_AccpetPersonalizedAds = -1;
    bool m_IsBannerLoadedShow = false;
    platform::AdSize m_BannerSize;
    platform::AdPosition m_AdPosition = platform::AdPosition::Bottom;
    std::unique_ptr<Ad::BannerManager> m_BannerManager;
    std::unique_ptr<Ad::InterstitialManager> m_InterstitialManager;
    std::unique_ptr<Ad::RewardManager> m_RewardManager;
};

}  // namespace ZkSDK::Ad

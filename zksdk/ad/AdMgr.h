#pragma once
// The ad layer's root on the object "AdMgr", kept across scene loads: the
// three kind managers, the stored consent flags, and the host of the ad
// layer's routines (the slots' request time-outs run on its object).
//
// Start-up (Init, once per process): the video-ad network starts, the
// managers are built with the stored consent, and the mobile-ad network
// starts. Whichever comes first of its completion and a 30-second time-out
// leads through the consent steps (the terms of service until accepted, the
// GDPR consent dialog for users under GDPR until once settled) to the first
// requests of all three kinds. A dialog never closed means no ads this run.
//
// Main thread, except the network's start-up completion, which the mobile-ad
// package's own executor moves to the main thread (run from onFrame).
#include <functional>
#include <memory>
#include <optional>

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
    static constexpr const char* RemoveAdsStr = "RemoveAds";
    static constexpr const char* EU = "EU";
    static constexpr const char* SureEU = "SureEU";
    static constexpr const char* EU_AcceptPersonalizedAds = "EU_AcceptPersonalizedAds";
    static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";
    // Real seconds the network's start-up may take before the ads go on without it.
    static constexpr float kInitializeTimeOutSeconds = 30.0f;

    AdMgr();
    ~AdMgr() override;

    // The one found in the loaded scenes, else a new one. Main thread.
    static AdMgr& Instance();
    // The one made so far, or nullptr; never makes one.
    static AdMgr* Current() { return m_AdMgr.get(); }

    void Init(bool isBannerLoadedShow, platform::AdSize bannerSize, platform::AdPosition adPosition);

    Ad::BannerManager* BannerManager() const { return m_BannerManager.get(); }
    Ad::InterstitialManager* InterstitialManager() const { return m_InterstitialManager.get(); }
    Ad::RewardManager* RewardManager() const { return m_RewardManager.get(); }

    // Stored flags: read from the preferences store once, then cached; a
    // write goes to both (only SetRemoveAds saves the store at once).
    bool IsRemoveAds();
    // Banners and interstitials off for good; rewarded ads stay.
    void SetRemoveAds();
    bool IsEU();
    void SetIsEU(bool eu);
    bool IsSureEU();
    void SetIsSureEU(bool sure);
    bool IsEUAccpetPersonalizedAds();
    void SetIsEUAccpetPersonalizedAds(bool accepted);

    // Sets the non-personalised flag on every slot of the three managers.
    void SetNpa(bool isNpa);

    // The player's one answer to the personalised-ads question, wherever it
    // was asked (the SDK's dialog, the game's own panel, the settings path):
    // stored, applied to every slot, and the consent steps settled, so that
    // every later request follows it and the question is not asked again.
    void RecordConsent(bool accepted);
    // Told every answer RecordConsent records, wherever it was asked, so that
    // a consent record of the game's own keeps agreeing with it.
    std::function<void(bool accepted)> OnConsentRecorded;
    // The answer itself, without settling anything else: stored as the ad
    // layer's answer and applied to every slot. Save the store after it.
    void ApplyConsent(bool accepted);
    // The answer given in this installation, when the player in the EEA has
    // given one; nothing while it was never asked.
    std::optional<bool> ConsentAnswer();
    // The SDK's own consent dialog is open for the first-run question.
    bool IsConsentAsking() const { return m_IsConsentAsking; }
    // The game asks the question itself: while it does, the first-run step
    // waits for its answer instead of opening the SDK's dialog.
    void SetConsentAskedElsewhere(bool asking) { m_IsConsentAskedElsewhere = asking; }

    // Shows the GDPR consent dialog and, once it is closed, calls gdprAction
    // with true exactly when the "Ads" section was answered yes.
    engine::Routine ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction);

    // The step after the network's start-up; runs once, the later trigger does nothing.
    void LoadMobileAds();
    // The first-run consent callback.
    void GDRPAccpet(bool isAccpetPersonalizedAds);
    // The first requests of all three kinds, once per process.
    void LoadAdsEx();

    void onFrame() override;

private:
    ZK_PROCESS_STATE_ACCESS(AdMgr);
    static engine::Handle<AdMgr> m_AdMgr;

    engine::Routine InitializeTimeOut();
    void AfterTerms();
    engine::Routine WaitForConsentElsewhere();

    int m_IsRemoveAds = -1;
    int m_EU = -1;
    int m_SureEU = -1;
    int m_EU_AccpetPersonalizedAds = -1;
    bool m_IsBannerLoadedShow = false;
    platform::AdSize m_BannerSize;
    platform::AdPosition m_AdPosition = platform::AdPosition::Bottom;
    bool m_IsExecuteLoadMobileAds = false;
    bool m_IsLoadAds = false;
    bool m_Inited = false;
    bool m_IsConsentAsking = false;
    bool m_IsConsentAskedElsewhere = false;
    std::unique_ptr<Ad::BannerManager> m_BannerManager;
    std::unique_ptr<Ad::InterstitialManager> m_InterstitialManager;
    std::unique_ptr<Ad::RewardManager> m_RewardManager;
};

}  // namespace ZkSDK::Ad

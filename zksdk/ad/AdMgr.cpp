/*
 * Starts the ad layer and holds back every ad request until the terms and consent steps are over.
 * Init builds the three managers closed to requests and starts the network; its completion or the
 * time-out, whichever comes first, leads to LoadMobileAds, then AfterTerms, then LoadAdsEx, which
 * opens the managers and sends the first requests. AfterTerms may first wait for a consent answer,
 * given here or in the game's own dialog. The answers are kept in Prefs and cached in members, so
 * a later start can skip the settled steps.
 */
#include "zksdk/ad/AdMgr.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/Prefs.h"
#include "platform/consent/ConsentDialogs.h"
#include "platform/mobileads/MobileAds.h"
#include "zksdk/EventEnums.h"
#include "zksdk/ad/BannerManager.h"
#include "zksdk/ad/InterstitialManager.h"
#include "zksdk/ad/RewardManager.h"
#include "zksdk/ad/videoads/VideoAdsMgr.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/config/SDKConfig.h"
#include "zksdk/tools/MainThreadDispatcher.h"
#include "zksdk/tools/PersistentSingleton.h"

namespace ZkSDK::Ad {

ZK_REGISTER_COMPONENT(AdMgr)

using Analytics::boolText;
using Config::SDKConfig;
using engine::Log;

engine::Handle<AdMgr> AdMgr::m_AdMgr;

ZK_PROCESS_STATE_VALUES(AdMgr, AdMgr::m_AdMgr);

namespace {
constexpr const char* kInitializeTimeOut = "InitializeTimeOut";
constexpr const char* kWaitForConsentElsewhere = "WaitForConsentElsewhere";

// A negative cache means not read yet. After the first read Prefs is not asked again, so changes
// must go through storeFlag, which updates both. Stored values other than 1 read as false.
bool cachedFlag(int& cache, const char* key, int fallback) {
    if (cache < 0) cache = engine::Prefs::getInt(key, fallback);
    return cache == 1;
}
void storeFlag(int& cache, const char* key, bool on) {
    cache = on ? 1 : 0;
    // Does not save by itself; RecordConsent and SetRemoveAds call Prefs::save once their flags
    // are set.
    engine::Prefs::setInt(key, cache);
}
}  // namespace

// Defined here because destroying the managers' unique_ptrs needs their complete types, which this
// file includes.
AdMgr::AdMgr() = default;
AdMgr::~AdMgr() = default;

AdMgr& AdMgr::Instance() { return Tools::persistentSingleton(m_AdMgr, "AdMgr"); }

void AdMgr::Init(bool isBannerLoadedShow, platform::AdSize bannerSize, platform::AdPosition adPosition) {
    Log::info("AD: Init");
    Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr});
    m_IsBannerLoadedShow = isBannerLoadedShow;
    m_BannerSize = bannerSize;
    m_AdPosition = adPosition;

    if (SDKConfig::IsConfigVideoAds) VideoAds::VideoAdsMgr::Instance().InitializeAds();

    // With no stored answer the personalised flag reads true and isNpa is false. A later answer
    // reaches the slots through SetNpa before LoadAdsEx sends the first requests.
    const bool isNpa = !IsEUAccpetPersonalizedAds();
    Log::infof("AD: Create Ad Manager, isNpa: ", boolText(isNpa));
    m_BannerManager = std::make_unique<Ad::BannerManager>(m_IsBannerLoadedShow, m_BannerSize, m_AdPosition, isNpa);
    m_InterstitialManager = std::make_unique<Ad::InterstitialManager>(false, isNpa);
    m_RewardManager = std::make_unique<Ad::RewardManager>(false, isNpa);
    // No request before the consent steps end (LoadAdsEx).
    m_BannerManager->SetIsRequestAllowed(false);
    m_InterstitialManager->SetIsRequestAllowed(false);
    m_RewardManager->SetIsRequestAllowed(false);
    const bool removed = IsRemoveAds();
    // The reward manager is left out, so reward ads stay available to players who removed ads.
    if (removed) {
        m_BannerManager->SetIsRemoveAds(true);
        m_InterstitialManager->SetIsRemoveAds(true);
    }
    Log::infof("AD: IsRemoveAds:", boolText(removed));
    m_Inited = true;

    // The completion may come on the network's thread: it reports from
    // there and hands the next step to the package's main-thread executor.
    platform::MobileAdsClient::current()->initialize([self = engine::Handle<AdMgr>(this)] {
        Log::info("AD: Initialize Complete");
        Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr, Result::Success});
        // The queued step runs from update() in onFrame, which needs m_Inited. The handle is
        // looked up only then, so the step is dropped if this object is gone.
        platform::MobileAdsClient::current()->executeOnMainThread([self] {
            if (AdMgr* ads = self.get()) ads->LoadMobileAds();
        });
    });

    m_IsExecuteLoadMobileAds = false;
    // Keeps the start from hanging when the network never reports completion.
    startRoutine(kInitializeTimeOut, InitializeTimeOut());
}

void AdMgr::onFrame() {
    // The mobile-ad package's executor runs its queued actions once per frame.
    if (m_Inited) platform::MobileAdsClient::current()->update();
}

engine::Routine AdMgr::InitializeTimeOut() {
    co_await engine::WaitRealSeconds{kInitializeTimeOutSeconds};
    Log::info("AD: Initialize Time Out");
    Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr, Result::TimeOut});
    LoadMobileAds();
}

// Reached from both the completion and the time-out. Stopping the routine keeps a finished start
// from being reported as timed out, and the flag turns away a completion that comes after the
// time-out, so the dialogs open once.
void AdMgr::LoadMobileAds() {
    stopRoutine(kInitializeTimeOut);
    if (m_IsExecuteLoadMobileAds) return;
    m_IsExecuteLoadMobileAds = true;
    auto consent = platform::ConsentDialogs::current();
    if (consent->termsOfServiceAccepted()) {
        AfterTerms();
        return;
    }
    consent->showTermsOfService(
        {{"Terms of Service", SDKConfig::ServiceLink}, {"Privacy Policy", SDKConfig::Url_Privacy}},
        [self = engine::Handle<AdMgr>(this)] {
            // Moves the dialog's answer into the main thread's update before any ad state is
            // touched.
            Tools::MainThreadDispatcher::executeInUpdate([self] {
                if (AdMgr* ads = self.get()) ads->AfterTerms();
            });
        });
}

// Runs a second time when the wait for the game's own question ends. If RecordConsent settled it,
// the first branch loads the ads; if not, the question is asked here.
void AdMgr::AfterTerms() {
    if (IsSureEU()) {
        LoadAdsEx();
        return;
    }
    if (m_IsConsentAskedElsewhere) {
        // The player is answering the game's own question: one answer serves both.
        Log::info("AD: Consent asked by the game, waiting for its answer");
        startRoutine(kWaitForConsentElsewhere, WaitForConsentElsewhere());
        return;
    }
    Log::info("AD: Request GDRP");
    const bool applies = platform::ConsentDialogs::current()->isGDPRApplicable();
    Log::infof("AD: Is user possibly located in the EEA: ", boolText(applies));
    // Only this branch marks the player as EU. Elsewhere LoadAdsEx follows directly and marks the
    // question settled, so the next start takes the first branch above.
    if (applies) {
        SetIsEU(true);
        m_IsConsentAsking = true;
        startRoutine(ShowGDPRConsentDialogAndWait([self = engine::Handle<AdMgr>(this)](bool accepted) {
            if (AdMgr* ads = self.get()) ads->GDRPAccpet(accepted);
        }));
    } else {
        LoadAdsEx();
    }
    Analytics::Analytics::Event({EventType::AD, std::string(wordOf(ZkSDK::AdState::Locate)) + "GDPR", applies});
}

void AdMgr::GDRPAccpet(bool isAccpetPersonalizedAds) {
    Log::infof("AD: GDRP Accpet Personalized Ads :", boolText(isAccpetPersonalizedAds));
    Analytics::Analytics::Event({EventType::AD, ZkSDK::AdState::IsEUAccpetPAds, isAccpetPersonalizedAds});
    m_IsConsentAsking = false;
    // Must come before LoadAdsEx: the slots need the new npa value before their first request is
    // built.
    RecordConsent(isAccpetPersonalizedAds);
    LoadAdsEx();
}

engine::Routine AdMgr::WaitForConsentElsewhere() {
    co_await engine::WaitUntil{[this] { return !m_IsConsentAskedElsewhere; }};
    // Answered there: settled, the ads load. Put away unanswered: asked here.
    AfterTerms();
}

// Serves an answer from either dialog. The listener is told last, when the flags are stored and
// the slots updated, so it can already read the result through ConsentAnswer.
void AdMgr::RecordConsent(bool accepted) {
    SetIsEU(true);
    ApplyConsent(accepted);
    // The question is settled for later starts; the first requests of this
    // one still come from the consent steps (LoadAdsEx).
    if (!IsSureEU()) SetIsSureEU(true);
    engine::Prefs::save();
    if (OnConsentRecorded) OnConsentRecorded(accepted);
}

void AdMgr::ApplyConsent(bool accepted) {
    SetIsEUAccpetPersonalizedAds(accepted);
    // The two flags are opposites: accepted means npa false, refused means npa true.
    SetNpa(!accepted);
}

std::optional<bool> AdMgr::ConsentAnswer() {
    // Settled alone is not an answer, since LoadAdsEx also settles it for players who were never
    // asked. For them the personalised flag would read its fallback of 1 and look like a yes.
    if (IsEU() && IsSureEU()) return IsEUAccpetPersonalizedAds();
    return std::nullopt;
}

void AdMgr::LoadAdsEx() {
    // Lets the first requests go out once, whichever path gets here first.
    if (m_IsLoadAds) return;
    m_IsLoadAds = true;
    if (!IsSureEU()) SetIsSureEU(true);
    Log::info("AD: Load Ads");
    Analytics::Analytics::Event({EventType::AD, ZkSDK::AdState::LoadAds});
    for (AdManagerBase* m :
         {static_cast<AdManagerBase*>(m_BannerManager.get()), static_cast<AdManagerBase*>(m_InterstitialManager.get()),
          static_cast<AdManagerBase*>(m_RewardManager.get())}) {
        if (!m) continue;
        // Must come before RequestAd, which would otherwise be held. Requests held earlier were
        // dropped, not queued, and this one takes their place.
        m->SetIsRequestAllowed(true);
        m->RequestAd();
    }
}

bool AdMgr::IsRemoveAds() { return cachedFlag(m_IsRemoveAds, RemoveAdsStr, 0); }

void AdMgr::SetRemoveAds() {
    storeFlag(m_IsRemoveAds, RemoveAdsStr, true);
    engine::Prefs::save();
    Analytics::Analytics::Event({EventType::AD, "IsRemoveAds"});
    Log::infof("AD: IsRemoveAds:", boolText(true));
    // The managers do not exist before Init, which reads the stored flag itself.
    if (m_BannerManager) m_BannerManager->SetIsRemoveAds(true);
    if (m_InterstitialManager) m_InterstitialManager->SetIsRemoveAds(true);
}

bool AdMgr::IsEU() { return cachedFlag(m_EU, EU, 0); }
void AdMgr::SetIsEU(bool eu) { storeFlag(m_EU, EU, eu); }
bool AdMgr::IsSureEU() { return cachedFlag(m_SureEU, SureEU, 0); }
void AdMgr::SetIsSureEU(bool sure) { storeFlag(m_SureEU, SureEU, sure); }
// The fallback is 1, unlike the other flags: without a stored answer ads count as personalised.
bool AdMgr::IsEUAccpetPersonalizedAds() { return cachedFlag(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, 1); }
void AdMgr::SetIsEUAccpetPersonalizedAds(bool accepted) {
    storeFlag(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, accepted);
}

void AdMgr::SetNpa(bool isNpa) {
    Log::infof("AD: Set Npa: ", boolText(isNpa));
    if (m_BannerManager) m_BannerManager->SetNpa(isNpa);
    if (m_InterstitialManager) m_InterstitialManager->SetNpa(isNpa);
    if (m_RewardManager) m_RewardManager->SetNpa(isNpa);
}

// The action is taken by value so that the routine's frame owns it; a reference could dangle once
// the routine waits.
engine::Routine AdMgr::ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction) {
    // Shared and atomic because the closing callback may run on another thread and may outlive
    // this routine.
    auto closed = std::make_shared<std::atomic<bool>>(false);
    auto consent = platform::ConsentDialogs::current();
    consent->showConsentDialog(
        {{ADS_PERSONALIZATION_CONSENT, "Ads Personalization",
          "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still receive ads, but "
          "they will no longer be tailored toward you.",
          true}},
        {{"Mobile ads", SDKConfig::MobileAdsPrivacyUrl},
         {"Video ads", SDKConfig::VideoAdsPrivacyUrl},
         {"Privacy Policy", SDKConfig::Url_Privacy}},
        [closed] { closed->store(true); });
    // The frame keeps `closed` alive; the wait holds only a plain pointer to it.
    const std::atomic<bool>* isClosed = closed.get();
    co_await engine::WaitUntil{[isClosed] { return isClosed->load(); }};
    // Only a clear Yes counts as consent; any other state is recorded as a refusal.
    const bool yes = consent->consentState(ADS_PERSONALIZATION_CONSENT) == platform::ConsentState::Yes;
    if (gdprAction) gdprAction(yes);
}

}  // namespace ZkSDK::Ad

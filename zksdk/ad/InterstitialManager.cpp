#include "zksdk/ad/InterstitialManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "zksdk/EventEnums.h"
#include "zksdk/SdkLoading.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/config/SDKConfig.h"

namespace ZkSDK::Ad {

using Analytics::numberText;
using Config::SDKConfig;
using engine::Log;
using S = Ad::AdState;

InterstitialManager::InterstitialManager(bool isLoadedShow, bool isNpa, const SlotFactories& factories)
    : AdManagerBase(isLoadedShow) {
    BuildChain({SDKConfig::InterstitialAdID1(), SDKConfig::InterstitialAdID2(), SDKConfig::InterstitialAdID3()},
               {SDKConfig::VideoAds_InterstitialAdID1()}, factories, platform::AdSize::Banner(),
               platform::AdPosition::Bottom, isNpa);
}

void InterstitialManager::ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction) {
    Analytics::Analytics::Event({EventType::AD, Ad::ADType::Interstitial, ZkSDK::AdState::TriggerShow, adPos}, {2});
    const double now = engine::Time::realtimeSinceStartup();
    Log::infof("AD: RealtimeSinceStartup: ", numberText(now));
    if (!SDKConfig::IsTest && now - m_PreShowInterstitialTime < ShowInterstitialCDTime) {
        Log::infof("AD: ShowInterstitial at CD time ", numberText(ShowInterstitialCDTime));
        Analytics::Analytics::Event({EventType::AD, Ad::ADType::Interstitial, ZkSDK::AdState::Show,
                                     "AtCDtime_" + numberText(ShowInterstitialCDTime), adPos},
                                    {3});
        m_LastShowResult = ShowResult::Skipped;
        if (showNextAction) showNextAction();
        return;
    }
    m_ShowNextAction = std::move(showNextAction);
    m_IsWaiting = true;
    const unsigned request = ++m_Request;
    // The overlay bounds the wait; without one nothing would, so the game
    // goes on at once and the ad, if any, comes over it. Once the overlay
    // stops waiting with this request still open, the game goes on without it.
    const bool held = SdkLoading::Show("", [this, request] {
        if (!m_IsWaiting || request != m_Request) return;
        Log::info("AD: Interstitial gave up waiting for the ad");
        Release(ShowResult::TimedOut, false);
    });
    if (!held) Release(ShowResult::Failed, false);
    ShowAd([this](S state, IAd* ad) { AdStateHandlerInterstitial(state, ad); }, adPos);
}

void InterstitialManager::Release(ShowResult result, bool hideOverlay) {
    if (!m_IsWaiting) {
        if (hideOverlay) SdkLoading::Hide();
        return;
    }
    m_IsWaiting = false;
    m_LastShowResult = result;
    // Settled before the overlay closes, so that its close does not give the
    // request up a second time; the continuation runs last, since it may ask
    // for the next ad and show the overlay again.
    auto next = std::exchange(m_ShowNextAction, nullptr);
    if (hideOverlay) SdkLoading::Hide();
    if (next) next();
}

void InterstitialManager::AdStateHandlerInterstitial(Ad::AdState adState, IAd*) {
    switch (adState) {
        case S::OnNoAdLoaded:
        case S::OnAdFailedToLoad:
        case S::OnAdFailedShow: Release(ShowResult::Failed, true); break;
        case S::OnAdOpening:
        case S::OnAdDidRecordImpression:
        case S::OnAdClosed: Release(ShowResult::Shown, true); break;
        case S::OnRemoveAds: Release(ShowResult::Skipped, true); break;
        case S::OnAdShow: m_PreShowInterstitialTime = engine::Time::realtimeSinceStartup(); break;
        default: break;
    }
}

const char* wordOf(InterstitialManager::ShowResult result) {
    using R = InterstitialManager::ShowResult;
    switch (result) {
        case R::Shown: return "shown";
        case R::Failed: return "failed";
        case R::TimedOut: return "timed out";
        case R::Skipped: return "skipped";
        case R::None: break;
    }
    return "none";
}

}  // namespace ZkSDK::Ad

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
        if (showNextAction) showNextAction();
        return;
    }
    m_ShowNextAction = std::move(showNextAction);
    SdkLoading::Show("");
    ShowAd([this](S state, IAd* ad) { AdStateHandlerInterstitial(state, ad); }, adPos);
}

void InterstitialManager::AdStateHandlerInterstitial(Ad::AdState adState, IAd*) {
    switch (adState) {
        case S::OnNoAdLoaded:
        case S::OnAdFailedToLoad:
        case S::OnAdFailedShow:
        case S::OnAdOpening:
        case S::OnAdDidRecordImpression:
        case S::OnAdClosed:
        case S::OnRemoveAds: {
            SdkLoading::Hide();
            // Cleared before it runs: the continuation may ask for the next ad.
            auto next = std::exchange(m_ShowNextAction, nullptr);
            if (next) next();
            break;
        }
        case S::OnAdShow: m_PreShowInterstitialTime = engine::Time::realtimeSinceStartup(); break;
        default: break;
    }
}

}  // namespace ZkSDK::Ad

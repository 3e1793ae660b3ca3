/*
 * Ties the reward chain to the loading overlay: ShowReward stores the action and opens the
 * overlay, then the slots' states close it, show a late ad or pay the reward.
 */
#include "zksdk/ad/RewardManager.h"

#include "zksdk/SdkLoading.h"
#include "zksdk/config/SDKConfig.h"

namespace ZkSDK::Ad {

using Config::SDKConfig;
using S = Ad::AdState;

RewardManager::RewardManager(bool isLoadedShow, bool isNpa, const SlotFactories& factories)
    : AdManagerBase(isLoadedShow) {
    BuildChain({SDKConfig::RewardedAdID1(), SDKConfig::RewardedAdID2(), SDKConfig::RewardedAdID3()},
               {SDKConfig::VideoAds_RewardedAdID1()}, factories, platform::AdSize::Banner(),
               platform::AdPosition::Bottom, isNpa);
}

void RewardManager::ShowReward(std::function<void()> rewardAction, const std::string& adPos,
                               const std::string& timeOutTips) {
    // Stored before ShowAd, since the handler reads it when states arrive.
    m_RewardAction = std::move(rewardAction);
    SdkLoading::Show(timeOutTips);
    ShowAd([this](S state, IAd* ad) { AdStateHandlerReward(state, ad); }, adPos);
}

void RewardManager::AdStateHandlerReward(Ad::AdState adState, IAd* ad) {
    switch (adState) {
        // The overlay closes but the action stays, because the reward may follow the opening. A
        // failed load is not listed, so the overlay remains up for a later slot.
        case S::OnAdFailedShow:
        case S::OnAdOpening:
        case S::OnAdDidRecordImpression:
        case S::OnAdClosed:
        case S::OnRemoveAds: SdkLoading::Hide(); break;
        case S::OnAdLoaded: {
            SdkLoading* overlay = SdkLoading::Instance();
            // Without a pending action, say after the reward was paid, a newly loaded ad does not
            // open.
            if (ad && overlay && !overlay->IsTimeOut() && m_RewardAction) ad->Show("");
            break;
        }
        case S::OnAdReward: {
            // Cleared before it runs: a reward is paid at most once per request.
            auto reward = std::exchange(m_RewardAction, nullptr);
            if (reward) reward();
            break;
        }
        default: break;
    }
}

}  // namespace ZkSDK::Ad

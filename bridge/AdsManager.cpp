#include "bridge/AdsManager.h"

#include "bridge/GameImp.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"  // SDKMgr.h reads AdMgr inline
#include "zksdk/ad/RewardManager.h"

std::vector<AdsManager::Action> AdsManager::interstitialAction;

ZK_PROCESS_STATE_VALUES(AdsManager, AdsManager::interstitialAction);

void AdsManager::RunInterstitialActions() {
    if (interstitialAction.empty()) return;
    // Emptied before they run: a continuation may queue the next request.
    std::vector<Action> run = std::exchange(interstitialAction, {});
    for (auto& action : run)
        if (action) action();
}

void AdsManager::ShowFullAds(Action action, bool) {
    interstitialAction.push_back(std::move(action));
    ZkSDK::SDKMgr::Instance().ShowInterstitial("", &AdsManager::RunInterstitialActions);
}

void AdsManager::ShowFullAdsNoAdZk(Action action) { ShowFullAds(std::move(action), true); }

void AdsManager::ShowBanner() { ZkSDK::SDKMgr::Instance().ShowBanner(""); }

void AdsManager::HideBanner() { ZkSDK::SDKMgr::Instance().HideBanner(); }

void AdsManager::AskForReward(const std::optional<std::string>& rewardItem) {
    ZkSDK::SDKMgr::Instance().ShowReward(
        [rewardItem] {
            // An ad watched to its end always pays. One that opened after the
            // wait was given up ("Network Error") is paid with the default
            // reward and its message, wherever the player is by then, not by
            // the screen that asked: the player may have left it meanwhile,
            // even for a level, where the menu's reward interface is gone.
            const ZkSDK::Ad::AdMgr* ads = ZkSDK::SDKMgr::Instance().AdMgr();
            if (ads && ads->RewardManager() && ads->RewardManager()->IsRewardLate()) {
                GameInterface::rewardAction = nullptr;
                GameImp::PayDefaultReward();
                return;
            }
            if (GameInterface* game = GameInterface::gameInterface.get()) game->Reward(rewardItem);
        },
        "", "Network Error");
}

void AdsManager::ShowRewardAds(const std::optional<std::string>& rewardItem) {
    // A request without an item pays the default: no earlier screen's
    // continuation may take its reward.
    if (!rewardItem) GameInterface::rewardAction = nullptr;
    AskForReward(rewardItem);
}

void AdsManager::ShowRewardAds(int i, const std::optional<std::string>& rewardItem) {
    GameImp::fr = i;
    engine::Log::info("Zk++GetFreeCoint");
    AskForReward(rewardItem);
}

void AdsManager::ShowRewardAds(Action action, int i, const std::optional<std::string>& rewardItem) {
    GameInterface::rewardAction = std::move(action);
    ShowRewardAds(i, rewardItem);
}

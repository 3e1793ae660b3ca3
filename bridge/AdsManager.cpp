#include "bridge/AdsManager.h"

#include "bridge/GameImp.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UiSystem.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"  // SDKMgr.h reads AdMgr inline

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
    // The button the player pressed to ask, when a button asked: it goes with
    // its screen's scene. A rewarded ad may open late, after the wait was
    // given up, when the player has left that scene meanwhile.
    engine::Handle<engine::Object> button(engine::UiSystem::currentButton());
    const bool fromButton = button.get() != nullptr;
    ZkSDK::SDKMgr::Instance().ShowReward(
        [rewardItem, button, fromButton] {
            if (fromButton && !button.get()) {
                // An ad watched to its end always pays. The screen that asked
                // is gone and can pay nothing: the default reward pays instead,
                // and the display of wherever the player is now says so.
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

#pragma once
// Shows a rewarded ad on the player's request and runs the reward once the
// ad was watched. While the loading overlay is up, a slot that loads late is
// shown at once; once the overlay has timed out, a late load is kept for
// next time and no reward runs.
#include <functional>
#include <string>

#include "zksdk/ad/AdManagerBase.h"
#include "zksdk/ad/NetworkAds.h"

namespace ZkSDK::Ad {

class RewardManager : public AdManagerBase {
public:
    RewardManager(bool isLoadedShow, bool isNpa,
                  const SlotFactories& factories = NetworkSlotFactories(Ad::ADType::Reward));

    Ad::ADType ADType() const override { return Ad::ADType::Reward; }

    // Replaces any pending reward action (also with none). timeOutTips is
    // the overlay's text when no ad came in time.
    void ShowReward(std::function<void()> rewardAction, const std::string& adPos, const std::string& timeOutTips);
    void AdStateHandlerReward(Ad::AdState adState, IAd* ad);

private:
    std::function<void()> m_RewardAction;
};

}  // namespace ZkSDK::Ad

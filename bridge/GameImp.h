#pragma once
// The game's reward interface: a reward runs the pending reward continuation
// of the screen that asked for it, or, with none pending, pays 2000 coins.
#include "bridge/GameInterface.h"

class GameImp : public GameInterface {
public:
    static constexpr int kDefaultRewardCoins = 2000;
    static int fr;  // the index of the last rewarded request; nothing reads it

    void Reward(const std::optional<std::string>& rewardItem) override;
    // The reward with no screen's continuation: 2000 coins, and the message saying so.
    static void PayDefaultReward();
};

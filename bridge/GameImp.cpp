#include "bridge/GameImp.h"

#include <utility>

#include "engine/core/ProcessState.h"
#include "game/LevelDisplay.h"
#include "game/PlayerR.h"

int GameImp::fr = -1;

ZK_PROCESS_STATE_VALUES(GameImp, GameImp::fr);

void GameImp::Reward(const std::optional<std::string>&) {
    // Taken before it runs: the continuation may ask for the next rewarded ad.
    if (Action action = std::exchange(rewardAction, nullptr)) {
        action();
        return;
    }
    PayDefaultReward();
}

void GameImp::PayDefaultReward() {
    if (PlayerR* player = PlayerR::profile.get()) player->setCoins(player->coins() + kDefaultRewardCoins);
    LevelDisplay::current().ShowMessage("Get 2000 Coins.");
}

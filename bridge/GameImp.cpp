#include "bridge/GameImp.h"

#include "engine/core/ProcessState.h"
#include "game/PlayerR.h"
#include "player/PlayerRManager.h"
#include "screens/ShowMessage.h"

int GameImp::fr = -1;

ZK_PROCESS_STATE_VALUES(GameImp, GameImp::fr);

void GameImp::Reward(const std::optional<std::string>&) {
    // Taken before it runs: the continuation may ask for the next rewarded ad.
    if (Action action = std::exchange(rewardAction, nullptr)) {
        action();
        return;
    }
    if (PlayerR* player = PlayerRManager::player.get()) player->setCoins(player->coins() + kDefaultRewardCoins);
    if (ShowMessage* msg = ShowMessage::msg.get()) msg->showMsg("Get 2000 Coins.");
}

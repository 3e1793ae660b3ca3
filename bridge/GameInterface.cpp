#include "bridge/GameInterface.h"

#include "engine/core/ProcessState.h"

std::unique_ptr<GameInterface> GameInterface::gameInterface;
GameInterface::Action GameInterface::rewardAction;

ZK_PROCESS_STATE(GameInterface) {
    GameInterface::gameInterface.reset();
    GameInterface::rewardAction = nullptr;
}

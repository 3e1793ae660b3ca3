/*
 * Defines the process-wide reward receiver and pending continuation, both empty at start.
 */
#include "bridge/GameInterface.h"

#include "engine/core/ProcessState.h"

std::unique_ptr<GameInterface> GameInterface::gameInterface;
GameInterface::Action GameInterface::rewardAction;

ZK_PROCESS_STATE_VALUES(GameInterface, GameInterface::gameInterface, GameInterface::rewardAction);

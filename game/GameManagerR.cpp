/*
 * Holds the level's coin count and its reset to zero.
 */
#include "game/GameManagerR.h"

#include "engine/core/ProcessState.h"

int GameManagerR::rewardCoins = 0;

ZK_PROCESS_STATE(GameManagerR) { GameManagerR::rewardCoins = 0; }

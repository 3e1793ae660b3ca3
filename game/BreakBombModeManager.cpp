/*
 * Defines the mode's shared counters and settings, which are statics and so belong to the class,
 * not to one manager object.
 */
#include "game/BreakBombModeManager.h"

#include "engine/core/ProcessState.h"

engine::Handle<BreakBombModeManager> BreakBombModeManager::breakBombModeManager;
int BreakBombModeManager::ai = 1;
bool BreakBombModeManager::breakingBomb = false;
int BreakBombModeManager::headshots = 0;
int BreakBombModeManager::killedCount = 0;
int BreakBombModeManager::curSelectLevel = 1;
int BreakBombModeManager::gangstersCount = 0;
int BreakBombModeManager::needBreakBombCount = 0;
int BreakBombModeManager::hasBreakedBombCount = 0;
float BreakBombModeManager::timeLimit = 0;
float BreakBombModeManager::playTime = 0;

// Repeats the starting values of the definitions above, and the two lists must agree: a new static
// needs a line in both. Note that ai and curSelectLevel start at 1, not 0.
ZK_PROCESS_STATE(BreakBombModeManager) {
    BreakBombModeManager::breakBombModeManager = {};
    BreakBombModeManager::ai = 1;
    BreakBombModeManager::breakingBomb = false;
    BreakBombModeManager::headshots = 0;
    BreakBombModeManager::killedCount = 0;
    BreakBombModeManager::curSelectLevel = 1;
    BreakBombModeManager::gangstersCount = 0;
    BreakBombModeManager::needBreakBombCount = 0;
    BreakBombModeManager::hasBreakedBombCount = 0;
    BreakBombModeManager::timeLimit = 0;
    BreakBombModeManager::playTime = 0;
}

ZK_REGISTER_COMPONENT(BreakBombModeManager)

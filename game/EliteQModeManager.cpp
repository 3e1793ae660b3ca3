/*
 * Defines the elite mode's shared score and timing state, held by the class rather than by a
 * manager object.
 */
#include "game/EliteQModeManager.h"

#include "engine/core/ProcessState.h"

engine::Handle<EliteQModeManager> EliteQModeManager::eliteQModeManager;
int EliteQModeManager::ai = 1;
int EliteQModeManager::headshots = 0;
int EliteQModeManager::killedCount = 0;
float EliteQModeManager::playTime = 0;

// Must match the starting values above; a static added there needs its line here too.
ZK_PROCESS_STATE(EliteQModeManager) {
    EliteQModeManager::eliteQModeManager = {};
    EliteQModeManager::ai = 1;
    EliteQModeManager::headshots = 0;
    EliteQModeManager::killedCount = 0;
    EliteQModeManager::playTime = 0;
}

ZK_REGISTER_COMPONENT(EliteQModeManager)

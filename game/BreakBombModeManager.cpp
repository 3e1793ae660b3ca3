#include "game/BreakBombModeManager.h"

#include "engine/core/ProcessState.h"

engine::Handle<BreakBombModeManager> BreakBombModeManager::breakBombModeManager;
int BreakBombModeManager::ai = 1;
bool BreakBombModeManager::breakingBomb = false;
int BreakBombModeManager::headshots = 0;
int BreakBombModeManager::killedCount = 0;

ZK_PROCESS_STATE(BreakBombModeManager) {
    BreakBombModeManager::breakBombModeManager = {};
    BreakBombModeManager::ai = 1;
    BreakBombModeManager::breakingBomb = false;
    BreakBombModeManager::headshots = 0;
    BreakBombModeManager::killedCount = 0;
}

ZK_REGISTER_COMPONENT(BreakBombModeManager)

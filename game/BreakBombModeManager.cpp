#include "game/BreakBombModeManager.h"

#include "engine/core/ProcessState.h"

int BreakBombModeManager::ai = 1;
bool BreakBombModeManager::breakingBomb = false;

ZK_PROCESS_STATE(BreakBombModeManager) {
    BreakBombModeManager::ai = 1;
    BreakBombModeManager::breakingBomb = false;
}

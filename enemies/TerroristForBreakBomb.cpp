#include "enemies/TerroristForBreakBomb.h"

#include "modes/BreakBombModeManager.h"

void TerroristForBreakBomb::countKill(bool bHitHead) {
    if (bHitHead) BreakBombModeManager::headshots += 1;
    BreakBombModeManager::killedCount += 1;
}

void TerroristForBreakBomb::checkMode() {
    if (BreakBombModeManager* m = BreakBombModeManager::breakBombModeManager.get()) m->CheckQGangsters();
}

ZK_REGISTER_COMPONENT(TerroristForBreakBomb)

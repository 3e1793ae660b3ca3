#include "enemies/TargetCamera.h"
#include "game/LevelState.h"

#include "engine/core/ProcessState.h"
#include "modes/GameManagerR.h"
#include "game/GameR.h"
#include "game/PlayerR.h"
#include "player/PlayerRManager.h"
#include "modes/ZombieQModeManager.h"
#include "screens/OverUI.h"

float TargetCamera::sliderValue = 0;

ZK_PROCESS_STATE_VALUES(TargetCamera, TargetCamera::sliderValue);

void TargetCamera::onFrame() {
    if (!ZombieQModeManager::LevelRunning()) return;
    const float c = ZombieQModeManager::crystalBlood;
    if (c < 0 && bLive) {
        bLive = false;
        LevelState::over = true;
        LevelState::won = false;
        if (PlayerR* p = PlayerRManager::player.get()) p->blood = 0;
        if (OverUI* over = OverUI::overUIScript.get()) over->ShowGameOver(1);
        return;
    }
    if (c == preBlood) return;
    const float full = ZombieQModeManager::fullCrystalBlood;
    sliderValue = full != 0 ? c / full : 0;
    preBlood = c;
}

ZK_REGISTER_COMPONENT(TargetCamera)

/*
 * Follows the crystal's health from frame to frame. Loss is handled before publishing, and bLive
 * lets this component report it once.
 */
#include "enemies/TargetCamera.h"

#include "engine/core/ProcessState.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"

float TargetCamera::sliderValue = 0;

ZK_PROCESS_STATE_VALUES(TargetCamera, TargetCamera::sliderValue);

namespace {
// A zombie level has placed its crystal and is still running.
bool watching() {
    return LevelState::crystal.at && !LevelState::over && GameR::modeManager &&
           GameR::modeManager->curMode == GameMode::ZombieMode;
}
}  // namespace

void TargetCamera::onFrame() {
    if (!watching()) return;
    const LevelCrystal& c = LevelState::crystal;
    // A health of exactly 0 still counts as standing; the loss needs a value below it.
    if (c.blood < 0 && bLive) {
        bLive = false;
        if (PlayerR* p = PlayerR::profile.get()) p->blood = 0;
        LevelRules::current().EndLevel(LevelEnd::CrystalLost);
        return;
    }
    // Unchanged health needs no new fraction.
    if (c.blood == preBlood) return;
    // A full health of 0 publishes 0 instead of dividing by it.
    sliderValue = c.fullBlood != 0 ? c.blood / c.fullBlood : 0;
    preBlood = c.blood;
}

ZK_REGISTER_COMPONENT(TargetCamera)

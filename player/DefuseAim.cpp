/*
 * Turns per-frame aim results into single start and stop calls on the overlay's defuse bar,
 * remembering between frames only through breakingBomb and the overlay's current bomb.
 */
#include "player/DefuseAim.h"

#include "engine/core/Object.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "screens/QDT.h"

namespace DefuseAim {

bool active() { return GameR::modeManager && GameR::modeManager->curMode == GameMode::BreakBomb; }

bool aimAt(engine::Object* aimed) {
    if (!active()) return false;
    QDT* overlay = QDT::qdt.get();
    if (aimed && aimed->tag() == "BombBreak") {
        // The flag stays set when the aim jumps straight to another bomb, so the bomb is compared
        // too and the bar starts anew.
        const bool running = BreakBombModeManager::breakingBomb && overlay && overlay->curBreakBomb.get() == aimed;
        if (!running && overlay) overlay->ShowBreakBomb(true, aimed);
        BreakBombModeManager::breakingBomb = true;
        return true;
    }
    release();
    return false;
}

void release() {
    if (!BreakBombModeManager::breakingBomb) return;
    if (QDT* overlay = QDT::qdt.get()) overlay->ShowBreakBomb(false, {});
    BreakBombModeManager::breakingBomb = false;
}

}  // namespace DefuseAim

/*
 * Takes a bomb out of the level, either defused by message, which raises the manager's static
 * count, or blown up by a per-frame look at the level's end flags.
 */
#include "modes/BreakBomb.h"

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "game/GameSoundResPlayR.h"
#include "game/LevelState.h"
#include "modes/BreakBombModeManager.h"
#include "modes/GamePlayR.h"

void BreakBomb::bind(engine::ClassBinder<BreakBomb>& b) {
    b.field("explosionEffect", &BreakBomb::explosionEffect);
    b.method("Breaked", &BreakBomb::Breaked);
}

void BreakBomb::Breaked() {
    // Tested before it is set, so a repeated message does not count the same bomb twice.
    if (!bBreaked) BreakBombModeManager::hasBreakedBombCount += 1;
    bBreaked = true;
    if (GameSoundResPlayR* s = GamePlayR::gameSoundResPlay.get()) s->PlayGoodOne();
    world().destroy(object());
}

void BreakBomb::onFrame() {
    if (!LevelState::over || LevelState::won || bDestroy) return;
    if (explosionEffect) engine::instantiate(*explosionEffect, transform().position(), engine::Quat(1, 0, 0, 0));
    bDestroy = true;
    world().destroy(object());
}

ZK_REGISTER_COMPONENT(BreakBomb)

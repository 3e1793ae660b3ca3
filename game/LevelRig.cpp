/*
 * Sends button calls to the registered rig, or to a plain base instance that only sets flags.
 */
#include "game/LevelRig.h"

#include "engine/core/ProcessState.h"
#include "game/LevelState.h"

namespace {
LevelRig heldButtons;
LevelRig* registered = nullptr;
}  // namespace

ZK_PROCESS_STATE_VALUES(LevelRig, registered);

void LevelRig::Reload() { LevelState::controls.reload = true; }
void LevelRig::Jump() { LevelState::controls.jump = true; }
void LevelRig::Crouch() { LevelState::controls.crouch = true; }

LevelRig& LevelRig::current() { return registered ? *registered : heldButtons; }
void LevelRig::set(LevelRig* rig) { registered = rig; }
// The comparison keeps a departing rig from removing a successor that has already registered.
void LevelRig::unset(const LevelRig* rig) {
    if (registered == rig) registered = nullptr;
}

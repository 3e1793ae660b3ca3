/*
 * Routes display calls through one unowned pointer, so a registered display must be removed before
 * it is destroyed.
 */
#include "game/LevelDisplay.h"

#include "engine/core/ProcessState.h"

namespace {
LevelDisplay nothingShown;
LevelDisplay* registered = nullptr;
}  // namespace

ZK_PROCESS_STATE_VALUES(LevelDisplay, registered);

LevelDisplay& LevelDisplay::current() { return registered ? *registered : nothingShown; }
void LevelDisplay::set(LevelDisplay* display) { registered = display; }

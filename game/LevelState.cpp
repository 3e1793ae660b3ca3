/*
 * Holds the running level's shared flags, counters and controls as statics, with a narrow reset
 * for each level and a wider one for the process.
 */
#include "game/LevelState.h"

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "game/GameR.h"
#include "game/GameState.h"

bool LevelState::over = false;
bool LevelState::won = false;
LevelEnd LevelState::reason = LevelEnd::None;
LevelTally LevelState::tally;
LevelControls LevelState::controls;
bool LevelState::sightRaised = false;
LevelCrystal LevelState::crystal;
bool LevelState::breakingBomb = false;
bool LevelState::rescueingHostag = false;
LevelDecoy LevelState::decoy;
bool LevelState::fireHeld = false;
float LevelState::gStartCoolTime = -100;
float LevelState::gCoolTime = 10;

// Clear() leaves these last four values alone, so they are reset here and have to match the
// initialisers above. With -100 and 10, a throw at game time 0 already has 100 seconds behind it.
ZK_PROCESS_STATE(LevelState) {
    LevelState::Clear();
    LevelState::decoy = {};
    LevelState::fireHeld = false;
    LevelState::gStartCoolTime = -100;
    LevelState::gCoolTime = 10;
}

void LevelState::Clear() {
    over = false;
    won = false;
    reason = LevelEnd::None;
    tally = {};
    controls = {};
    sightRaised = false;
    crystal = {};
    breakingBomb = false;
    rescueingHostag = false;
}

// The in-level weapon offer stops the game time without leaving GAMEPLAY.
bool LevelState::InputLive() {
    return !over && GameR::gameState == GameState::GAMEPLAY && engine::Time::timeScale() > 0;
}

/*
 * Runs a level of gangster waves toward a fixed number of kills. CreateQGangsters resets the
 * level's numbers and spawns the first wave through GangsterWaveManager, which ends in afterWave
 * and so in CheckQGangsters. GameManagerR::EnemyDied calls the same check after each counted kill
 * in the competitive and knife modes. Kills, head shots and the wave number live in the shared
 * level tally, while the target and the start time belong to this class.
 */
#include "modes/GangsterQModeManager.h"

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelDisplay.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "modes/WaveRules.h"

engine::Handle<GangsterQModeManager> GangsterQModeManager::gangsterQModeManager;
int GangsterQModeManager::gangstersCount = 2;
int GangsterQModeManager::eCount = 2;
int GangsterQModeManager::ai = 1;
int& GangsterQModeManager::curWave = LevelState::tally.wave;
int& GangsterQModeManager::headshots = LevelState::tally.headShots;
int& GangsterQModeManager::killedCount = LevelState::tally.kills;
float GangsterQModeManager::playTime = 0;

ZK_PROCESS_STATE_VALUES(GangsterQModeManager, GangsterQModeManager::gangsterQModeManager,
                        GangsterQModeManager::gangstersCount, GangsterQModeManager::eCount, GangsterQModeManager::ai,
                        GangsterQModeManager::playTime);

namespace {

int mode() { return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode; }

}  // namespace

void GangsterQModeManager::onCreate() { gangsterQModeManager = this; }

void GangsterQModeManager::onDestroy() {
    // Clears the handle only while it still names this manager, so one published later by another
    // manager stays.
    if (gangsterQModeManager.get() == this) gangsterQModeManager.reset();
}

void GangsterQModeManager::CreateQGangsters() {
    HostageRescueModeManager::rescueingHostag = false;
    BreakBombModeManager::breakingBomb = false;
    gPoints.clear();
    playTime = static_cast<float>(engine::Time::time());
    WaveRules::clearShots();
    gangstersCount = eCount;
    // Zero, because spawnWave adds one before it shows the round, so the first wave reads 1.
    curWave = 0;
    headshots = 0;
    // spawnWave limits the wave to gangstersCount - killedCount, so kills left from before would
    // shrink it.
    killedCount = 0;
    // The first wave belongs to the level's start: the end flag may still
    // hold the last level's until the start has run through.
    spawnWave();
}

void GangsterQModeManager::MakeGangsters(engine::Vec3 pos) {
    const int m = mode();
    if (m != GameMode::CompetitiveMode && m != GameMode::KnifeMode) return;
    GangsterWaveManager::MakeGangsters(pos);
}

void GangsterQModeManager::CheckQGangsters() {
    const Census c = takeCensus(killedCount, gangstersCount);
    if (c.alive == 0) WaveRules::waveCleared(*this, "CreateQG", killedCount, gangstersCount);
    logRoles(c);
    CheckAI(c.fighting, c.randomWalk, c.hide);
    LevelDisplay::current().RefreshPlayData();
}

ZK_REGISTER_COMPONENT(GangsterQModeManager)

/*
 * Runs a level of killing gangsters in waves while bombs stand about. CreateQGangsters resets the
 * counters, spawns the first wave, places the bombs and starts the countdown; CheckQGangsters
 * takes a census, tests for the win and otherwise has the roles checked again. A separate static
 * part turns the player's aim into the start and stop of the defuse bar, with breakingBomb and
 * aimedBomb as its state. Kills, headshots, wave and time limit live in LevelState's tally, which
 * the references here share.
 */
#include "modes/BreakBombModeManager.h"

#include "enemies/TerroristForBreakBomb.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelDisplay.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/SpawnPoints.h"
#include "modes/BreakBomb.h"
#include "modes/NumericalModeManagers.h"
#include "modes/WaveRules.h"

using engine::Handle;
using engine::Log;
using engine::Object;

engine::Handle<BreakBombModeManager> BreakBombModeManager::breakBombModeManager;
int BreakBombModeManager::ai = 1;
bool& BreakBombModeManager::breakingBomb = LevelState::breakingBomb;
engine::Handle<engine::Object> BreakBombModeManager::aimedBomb;
int& BreakBombModeManager::headshots = LevelState::tally.headShots;
int& BreakBombModeManager::killedCount = LevelState::tally.kills;
int BreakBombModeManager::curSelectLevel = 1;
int BreakBombModeManager::gangstersCount = 0;
int BreakBombModeManager::needBreakBombCount = 0;
int BreakBombModeManager::hasBreakedBombCount = 0;
float& BreakBombModeManager::timeLimit = LevelState::tally.timeLimit;
float BreakBombModeManager::playTime = 0;
int& BreakBombModeManager::curWave = LevelState::tally.wave;

// The reference members are left out: their storage belongs to LevelState.
ZK_PROCESS_STATE_VALUES(BreakBombModeManager, BreakBombModeManager::breakBombModeManager, BreakBombModeManager::ai,
                        BreakBombModeManager::aimedBomb, BreakBombModeManager::curSelectLevel,
                        BreakBombModeManager::gangstersCount, BreakBombModeManager::needBreakBombCount,
                        BreakBombModeManager::hasBreakedBombCount, BreakBombModeManager::playTime);

void BreakBombModeManager::bind(engine::ClassBinder<BreakBombModeManager>& b) {
    b.field("bombPref", &BreakBombModeManager::bombPref);
}

void BreakBombModeManager::onDestroy() {
    // Another manager may have published itself since; its handle must stay.
    if (breakBombModeManager.get() == this) breakBombModeManager.reset();
}

Terrorist* BreakBombModeManager::roleOf(Object& gangster) const {
    return gangster.getComponent<TerroristForBreakBomb>();
}

void BreakBombModeManager::CreateQGangsters() {
    gangstersList.clear();
    bombsList.clear();
    gPoints.clear();
    WaveRules::clearShots();
    // The counters come before the wave and the bombs: waveCounters hands them to the wave code,
    // and CreateBombs places needBreakBombCount bombs.
    gangstersCount = NumericalBreakBombModeManager::getGangstersCount(curSelectLevel);
    timeLimit = static_cast<float>(NumericalBreakBombModeManager::getTimeLimit(curSelectLevel));
    needBreakBombCount = NumericalBreakBombModeManager::getNeedBreakBombCount(curSelectLevel);
    hasBreakedBombCount = 0;
    curWave = 0;
    headshots = 0;
    killedCount = 0;
    // The first wave belongs to the level's start, as in the competitive mode.
    spawnWave();
    CreateBombs();
    startCountdown(playTime);
}

void BreakBombModeManager::CreateBombs() {
    if (!bombPref) {
        Log::warning("CreateBombs: no bomb template");
        return;
    }
    const std::vector<Handle<Object>> points = SpawnPoints::collect(world(), "BombBreak");
    // Too few points is only logged; placement is still attempted with the points there are.
    if (static_cast<int>(points.size()) < needBreakBombCount)
        Log::warningf("CreateBombs: ", points.size(), " bomb points for ", needBreakBombCount, " bombs");
    WaveRules::atDistinctPoints(points, needBreakBombCount, [this](engine::Vec3 pos) {
        // The template's own placement keeps its rotation; only the position is the point's.
        Object& b = engine::instantiate(*bombPref);
        b.transform().setPosition(pos);
        bombsList.emplace_back(b);
    });
}

bool BreakBombModeManager::CheckQGangsters() {
    const Census c = takeCensus(killedCount, gangstersCount);
    // Once the level is over (lost by time or death, or already won), no end action.
    const bool won = c.alive == 0 && WaveRules::waveCleared(*this, "CreateQG", killedCount, gangstersCount);
    if (won) return true;
    logRoles(c);
    CheckAI(c.fighting, c.randomWalk, c.hide);
    LevelDisplay::current().RefreshPlayData();
    return false;
}

// Only reads, unlike CheckQGangsters: between waves, with none alive but 5 of 12 killed, it is
// false.
bool BreakBombModeManager::CheckQGangsters2() const { return census().alive == 0 && killedCount >= gangstersCount; }

bool BreakBombModeManager::TakesAim() {
    return GameR::modeManager && GameR::modeManager->curMode == GameMode::BreakBomb;
}

bool BreakBombModeManager::PlayerAimsAt(engine::Object* aimed) {
    if (!TakesAim()) return false;
    if (aimed && aimed->tag() == "BombBreak") {
        // Both tests matter: once the aim has slipped off, breakingBomb is false, so the same bomb
        // starts anew; a move straight from one bomb to another fails the handle test and starts
        // the bar for the new one.
        const bool running = breakingBomb && aimedBomb.get() == aimed;
        if (!running) LevelDisplay::current().ShowBreakBomb(true, aimed);
        aimedBomb = aimed;
        breakingBomb = true;
        return true;
    }
    PlayerStopsAiming();
    return false;
}

void BreakBombModeManager::PlayerStopsAiming() {
    // PlayerAimsAt comes here whenever the aim is not on a bomb, so the overlay is told only when
    // a bar was running.
    if (!breakingBomb) return;
    LevelDisplay::current().ShowBreakBomb(false, {});
    breakingBomb = false;
}

ZK_REGISTER_COMPONENT(BreakBombModeManager)

#include "modes/BreakBombModeManager.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "enemies/TerroristForBreakBomb.h"
#include "modes/BreakBomb.h"
#include "modes/NumericalModeManagers.h"
#include "game/SpawnPoints.h"
#include "modes/WaveRules.h"
#include "screens/PlayUI.h"
#include "screens/QDT.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"

using engine::Handle;
using engine::Log;
using engine::Object;

engine::Handle<BreakBombModeManager> BreakBombModeManager::breakBombModeManager;
int BreakBombModeManager::ai = 1;
bool BreakBombModeManager::breakingBomb = false;
int BreakBombModeManager::headshots = 0;
int BreakBombModeManager::killedCount = 0;
int BreakBombModeManager::curSelectLevel = 1;
int BreakBombModeManager::gangstersCount = 0;
int BreakBombModeManager::needBreakBombCount = 0;
int BreakBombModeManager::hasBreakedBombCount = 0;
float BreakBombModeManager::timeLimit = 0;
float BreakBombModeManager::playTime = 0;
int BreakBombModeManager::curWave = 0;

ZK_PROCESS_STATE_VALUES(BreakBombModeManager, BreakBombModeManager::breakBombModeManager, BreakBombModeManager::ai,
                        BreakBombModeManager::breakingBomb, BreakBombModeManager::headshots,
                        BreakBombModeManager::killedCount, BreakBombModeManager::curSelectLevel,
                        BreakBombModeManager::gangstersCount, BreakBombModeManager::needBreakBombCount,
                        BreakBombModeManager::hasBreakedBombCount, BreakBombModeManager::timeLimit,
                        BreakBombModeManager::playTime, BreakBombModeManager::curWave);

void BreakBombModeManager::bind(engine::ClassBinder<BreakBombModeManager>& b) {
    b.field("bombPref", &BreakBombModeManager::bombPref);
}

void BreakBombModeManager::onDestroy() {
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
    if (PlayUI* ui = PlayUI::playUIScript.get()) ui->updatePlayData();
    return false;
}

bool BreakBombModeManager::CheckQGangsters2() const { return census().alive == 0 && killedCount >= gangstersCount; }

bool BreakBombModeManager::TakesAim() {
    return GameR::modeManager && GameR::modeManager->curMode == GameMode::BreakBomb;
}

bool BreakBombModeManager::PlayerAimsAt(engine::Object* aimed) {
    if (!TakesAim()) return false;
    QDT* overlay = QDT::qdt.get();
    if (aimed && aimed->tag() == "BombBreak") {
        const bool running = breakingBomb && overlay && overlay->curBreakBomb.get() == aimed;
        if (!running && overlay) overlay->ShowBreakBomb(true, aimed);
        breakingBomb = true;
        return true;
    }
    PlayerStopsAiming();
    return false;
}

void BreakBombModeManager::PlayerStopsAiming() {
    if (!breakingBomb) return;
    if (QDT* overlay = QDT::qdt.get()) overlay->ShowBreakBomb(false, {});
    breakingBomb = false;
}

ZK_REGISTER_COMPONENT(BreakBombModeManager)

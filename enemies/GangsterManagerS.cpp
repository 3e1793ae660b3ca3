/*
 * Runs a sniper level as a chain of waves. makeGangsters resets the shared counters and calls the
 * first wave; each wave gets its fighting quota and banner at once and spawns later through a
 * delayed call. Deaths come back through GangsterDied, which calls the next wave once no tagged
 * gangster is left, or ends the level as won when the kills reach the level's size. Level size and
 * vantage point both follow from curSelectLevel. Medical kits run beside this from the frame pass.
 */
#include "enemies/GangsterManagerS.h"

#include <algorithm>
#include <string>

#include "enemies/GangsterS.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameState.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/SpawnPoints.h"

using namespace engine::literals;

using engine::Handle;
using engine::Object;
using engine::Random;

Handle<GangsterManagerS> GangsterManagerS::gangsterManagerScript;
int GangsterManagerS::curSelectLevel = -1;
int GangsterManagerS::gCountOneLevel_DefaultMode = 0;
int GangsterManagerS::gCountOneWave_DefaultMode = 0;
int GangsterManagerS::gCountKilled_DefaultMode = 0;
int GangsterManagerS::headshots = 0;
float GangsterManagerS::timeLimit = 0;
float GangsterManagerS::playTime = 0;

ZK_PROCESS_STATE_VALUES(GangsterManagerS, GangsterManagerS::gangsterManagerScript, GangsterManagerS::curSelectLevel,
                        GangsterManagerS::gCountOneLevel_DefaultMode, GangsterManagerS::gCountOneWave_DefaultMode,
                        GangsterManagerS::gCountKilled_DefaultMode, GangsterManagerS::headshots,
                        GangsterManagerS::timeLimit, GangsterManagerS::playTime);

namespace {

float now() { return static_cast<float>(engine::Time::time()); }

// The index counts from 0, so level 1 uses "Pos0".
std::string posName() { return "Pos" + std::to_string(GangsterManagerS::VantageIndex()); }

const MapR* currentMap() { return GameR::mapManager ? GameR::mapManager->GetCurMap() : nullptr; }

// Takes a random point out of `points`.
Object* takeRandom(std::vector<Handle<Object>>& points) {
    // The upper bound is exclusive, so the index always fits, but the list must not be empty: both
    // callers test that first. Erasing the point keeps two gangsters of one wave off the same
    // spot. The result is null when the point's object is gone.
    const auto i = static_cast<std::size_t>(Random::range(0, static_cast<int>(points.size())));
    Object* p = points[i].get();
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
}

}  // namespace

void GangsterManagerS::bind(engine::ClassBinder<GangsterManagerS>& b) {
    b.field("gangster", &GangsterManagerS::gangster).field("medical", &GangsterManagerS::medical);
    // The wave timer calls this method by name, so the string must match the one passed to invoke.
    b.method("makeGangstersWaveDelay", &GangsterManagerS::makeGangstersWaveDelay);
}

void GangsterManagerS::onCreate() { gangsterManagerScript = this; }

void GangsterManagerS::onDestroy() {
    // Another manager may have published itself before this one is destroyed; its handle must
    // stay.
    if (gangsterManagerScript.get() == this) gangsterManagerScript.reset();
}

void GangsterManagerS::onFrame() {
    // Every level's rig carries the manager; its kits drop at the sniper
    // vantage point and belong to the sniper mode's levels only.
    if (GameR::modeManager && GameR::modeManager->curMode == GameMode::SniperMode) MakeMedical();
}

// Level 7 has 8 gangsters; from level 499 on the size stays at 500.
int GangsterManagerS::LevelSize(int level) { return std::min(level + 1, kMaxLevelSize); }

int GangsterManagerS::VantageIndex(int chosenLevel, int posCount) {
    // This test also keeps the modulo from dividing by zero. With 3 vantage points, levels 1, 2, 3
    // and 4 give 0, 1, 2 and 0.
    if (chosenLevel < 1 || posCount <= 0) return 0;
    return (chosenLevel - 1) % posCount;
}

int GangsterManagerS::VantageIndex() {
    const MapR* map = currentMap();
    return VantageIndex(curSelectLevel, map ? map->playerPosCount : 0);
}

bool GangsterManagerS::LookDownVantage() {
    const MapR* map = currentMap();
    if (!map || map->playerPosCount <= 0 || curSelectLevel < 1) return false;
    const auto k = static_cast<std::size_t>(VantageIndex());
    // The flag list can be shorter than the map's vantage-point count; a vantage point without a
    // flag counts as not looking down.
    return k < map->posPlayerAtUp.size() && map->posPlayerAtUp[k];
}

int GangsterManagerS::PlayLevel() { return std::max(curSelectLevel, 1); }

std::vector<Handle<Object>> GangsterManagerS::PosPoints(engine::World& world, std::string_view set) {
    return SpawnPoints::collect(world, set, posName());
}

void GangsterManagerS::makeGangsters(float levelTimeLimit) {
    // A level never chosen plays as the first, so its size, time and
    // vantage point are those of level 1.
    curSelectLevel = PlayLevel();
    // Needs the level corrected just above: with a level below 1, LookDownVantage would answer
    // false even if the first vantage point looks down.
    GangsterS::bLookDownMap = LookDownVantage();
    if (PlayerR* p = PlayerR::profile.get()) {
        p->shootCount = 0;
        p->shoothited = 0;
    }
    timeLimit = levelTimeLimit;
    playTime = now();
    LevelState::tally.level = curSelectLevel;
    LevelState::tally.timeLimit = timeLimit;
    LevelDisplay::current().StartCountdown();
    GangsterS::gangsterPoints.clear();
    GangsterS::hidePoints.clear();
    curWave = 0;
    gCountKilled_DefaultMode = 0;
    headshots = 0;
    GangsterS::crossFireState = CrossFireState::NO_CrossFire;
    // The wave call below ends in a spawn that subtracts the kills from this size, so both
    // counters are set before it.
    gCountOneLevel_DefaultMode = LevelSize(curSelectLevel);
    makeGangstersWaveDefaultMode();
}

void GangsterManagerS::makeGangstersWaveDefaultMode() {
    // Bounded by the size of the previous wave: the new one is drawn only
    // when it spawns (0 before the first wave of the process: quota 0).
    const float cap =
        std::min(static_cast<float>(curSelectLevel) * 0.1f + 1, static_cast<float>(gCountOneWave_DefaultMode));
    // The cast drops the fraction. At level 25 after a wave of 5 the cap is min(3.5, 5) = 3.5, so
    // the quota is 1 to 3; at level 5 the cap is at most 1.5 and the quota no more than 1.
    GangsterS::fightingGCount = static_cast<int>(Random::range(1.0f, cap));
    curWave += 1;
    LevelState::tally.wave = curWave;
    LevelDisplay::current().ShowRounds(std::to_string(curWave));
    if (GameSoundResPlayR* snd = GameSoundResPlayR::gameSoundResPlayR.get()) snd->PlayNextWave();
    invoke("makeGangstersWaveDelay"_name, kWaveDelay);
}

void GangsterManagerS::makeGangstersWaveDelay() {
    // A wave requested before the level ended does not come after it.
    if (LevelState::over) return;
    // Draws 4 or 5, as the upper bound is exclusive. The last wave is cut to what is left: level 7
    // needs 8 kills, so after a first wave of 5 killed, the second has 3. The uncut draw is what
    // the next quota is bounded by.
    gCountOneWave_DefaultMode = Random::range(4, 6);
    int n = std::min(gCountOneLevel_DefaultMode - gCountKilled_DefaultMode, gCountOneWave_DefaultMode);
    GangsterS::ResetGangster();
    // Runs before the spawn, since it clears by tag and would take the new gangsters too.
    clearDieGangsters();
    std::vector<Handle<Object>> ground = PosPoints(world(), "FreePoint");
    engine::Log::infof("GangstersPoint", GameR::mapManager ? GameR::mapManager->curMapIndex1 : 0);
    std::vector<Handle<Object>> top = PosPoints(world(), "TopPoint");
    // Raised points get fewer than n gangsters, so at least one is left for the ground whenever n
    // is 1 or more. With n = 5, a draw of 2 and one raised point, t is 1 and 4 go to the ground.
    const int t = std::min(static_cast<int>(top.size()), Random::range(0, std::max(n, 0)));
    n -= t;
    if (ground.empty() || !gangster) return;
    // With fewer points than gangsters the wave comes out smaller. Nobody is lost to the level,
    // because the next wave is sized from the kills and not from what was spawned.
    for (int i = 0; i < n && !ground.empty(); ++i)
        if (Object* p = takeRandom(ground))
            engine::instantiate(*gangster, p->transform().position(), engine::Quat{1, 0, 0, 0});
    for (int i = 0; i < t && !top.empty(); ++i) {
        Object* p = takeRandom(top);
        if (!p) continue;
        Object& g = engine::instantiate(*gangster, p->transform().position(), engine::Quat{1, 0, 0, 0});
        if (GangsterS* s = g.getComponent<GangsterS>()) s->bTop = true;
    }
}

void GangsterManagerS::GangsterDied(const EnemyDeath& death) {
    // Counted before the test for the level's end, so a late kill still shows in the totals.
    if (death.headShot) headshots += 1;
    gCountKilled_DefaultMode += 1;
    // A kill after the level ended (a late bullet after the time ran out or the
    // player died) calls no wave and wins nothing.
    engine::World* w = engine::World::currentOrNull();
    // One gangster still tagged "Gangsters" means the wave is not over, so the dying one must have
    // lost that tag before this call.
    if (LevelState::over || !w || w->findWithTag("Gangsters")) return;
    if (gCountKilled_DefaultMode < gCountOneLevel_DefaultMode) {
        if (GangsterManagerS* m = gangsterManagerScript.get()) m->makeGangstersWaveDefaultMode();
        return;
    }
    LevelRules::current().EndLevel(LevelEnd::Won);
}

void GangsterManagerS::clearDieGangsters() {
    for (const char* tag : {"GangstersDeath", "Gangsters"})
        for (Object* o : world().findAllWithTag(tag)) world().destroy(*o);
}

void GangsterManagerS::MakeMedical() {
    if (GameR::gameState != GameState::GAMEPLAY) return;
    // The first gameplay frame starts the clock, so the first draw comes after a full interval and
    // not at once.
    if (makeMedicalTime == 0) makeMedicalTime = now();
    if (now() - makeMedicalTime > kMedicalEvery) {
        // The draw is 0 to 9, so 6 to 9 gives a kit: four chances in ten.
        if (Random::range(0, 10) >= 6) bMakeMedical = true;
        makeMedicalTime = now();
    }
    const PlayerR* p = PlayerR::profile.get();
    // The pending kit waits here while the player is dead or above the limit: at 71 health it
    // stays pending, at 70 it goes on.
    if (!bMakeMedical || !p || p->blood <= 0 || p->blood > kMedicalHealth) return;
    if (!world().findWithTag("Medical") && medical) {
        if (Object* at = SpawnPoints::find(world(), "Medical", posName()))
            engine::instantiate(*medical, at->transform().position(), at->transform().rotation());
    }
    // The pending drop is used up even when a kit is already lying there, so kits do not pile up.
    bMakeMedical = false;
}

ZK_REGISTER_COMPONENT(GangsterManagerS)

/*
 * Runs a zombie level from its reset to its last kill. CreateQZombies fills the counters and the
 * crystal and spawns the first wave; after a death CheckQZombies counts the living, and when none
 * is left WaveRules either books CreateQZ or wins the level. No phase is stored: spawnWave derives
 * it each time from the running kill count against the three enemy totals. Wave, kills, headshots
 * and crystal are references into LevelState, so writing them here changes what its other readers
 * see.
 */
#include "modes/ZombieQModeManager.h"

#include <string>

#include "enemies/ZombieQ.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelDisplay.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/SpawnPoints.h"
#include "modes/GameManagerR.h"
#include "modes/NumericalModeManagers.h"
#include "modes/WaveRules.h"
#include "player/PlayerRManager.h"

using engine::Handle;
using engine::Log;
using engine::Object;
using engine::Random;
using NZ = NumericalZombieModeManager;

Handle<ZombieQModeManager> ZombieQModeManager::zombieQModeManager;
int ZombieQModeManager::curSelectLevel = 1;
int ZombieQModeManager::zombiesCount = 0;
int ZombieQModeManager::mediumBossCount = 0;
int ZombieQModeManager::bossCount = 0;
int& ZombieQModeManager::curWave = LevelState::tally.wave;
int& ZombieQModeManager::headshots = LevelState::tally.headShots;
int& ZombieQModeManager::killedCount = LevelState::tally.kills;
float& ZombieQModeManager::crystalBlood = LevelState::crystal.blood;
float& ZombieQModeManager::fullCrystalBlood = LevelState::crystal.fullBlood;
float ZombieQModeManager::playTime = 0;
Handle<Object>& ZombieQModeManager::destroyObjPos = LevelState::crystal.at;

// Lists only the statics whose storage is here; the references above belong to LevelState.
ZK_PROCESS_STATE_VALUES(ZombieQModeManager, ZombieQModeManager::zombieQModeManager, ZombieQModeManager::curSelectLevel,
                        ZombieQModeManager::zombiesCount, ZombieQModeManager::mediumBossCount,
                        ZombieQModeManager::bossCount, ZombieQModeManager::playTime);

namespace {

// Least and most values for SetRoarTime: this pair serves ordinary zombies and medium bosses, the
// next one bosses, including the extra one from ddd.
constexpr int kZombieRoar[] = {7, 15};
constexpr int kBossRoar[] = {1, 4};

// The template at `index`, or nullptr outside the list.
std::shared_ptr<engine::Template> templateAt(const std::vector<std::shared_ptr<engine::Template>>& list, int index) {
    // An empty list has no valid index, so it gives nullptr too, which spawn reports as a missing
    // template.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// Level 0 when there is no player, so the crystal's health can still be worked out.
int playerLevel() {
    const PlayerR* p = PlayerRManager::player.get();
    return p ? p->level : 0;
}

}  // namespace

void ZombieQModeManager::bind(engine::ClassBinder<ZombieQModeManager>& b) {
    b.field("zombies1", &ZombieQModeManager::zombies1).field("zombies2", &ZombieQModeManager::zombies2);
    b.field("bosss", &ZombieQModeManager::bosss).field("destroyEffect", &ZombieQModeManager::destroyEffect);
    // The delayed call finds the method by this string; it must stay equal to the name
    // CheckQZombies hands to waveCleared.
    b.method("CreateQZ", &ZombieQModeManager::CreateQZ);
}

void ZombieQModeManager::onCreate() { zombieQModeManager = this; }

void ZombieQModeManager::onDestroy() {
    // Another manager may have published itself before this one goes; its handle must not be
    // wiped.
    if (zombieQModeManager.get() == this) zombieQModeManager.reset();
}

// Reads the tables for the level it is given, not the statics, so it also works for a level that
// has not been started. The sum matches the kill target CheckQZombies uses.
int ZombieQModeManager::LevelEnemies(int level) {
    return NZ::getEnemyCountUnBoss(level) + NZ::getEnemyCountMediumBoss(level) + NZ::getEnemyCountBoss(level);
}

// started is never set back to false, so the end of a level shows only in LevelState::over.
bool ZombieQModeManager::LevelRunning() {
    const ZombieQModeManager* m = zombieQModeManager.get();
    return m && m->started && GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode &&
           !LevelState::over;
}

// The resets must come before spawnWave, which raises curWave from 0 to 1 and picks the phase from
// killedCount; kills left from an earlier level would skip ordinary zombies.
void ZombieQModeManager::CreateQZombies() {
    zombiesCount = NZ::getEnemyCountUnBoss(curSelectLevel);
    bossCount = NZ::getEnemyCountBoss(curSelectLevel);
    mediumBossCount = NZ::getEnemyCountMediumBoss(curSelectLevel);
    playTime = static_cast<float>(engine::Time::time());
    WaveRules::clearShots();
    curWave = 0;
    zCountOneWave = 0;
    headshots = 0;
    killedCount = 0;
    // Base of 100 plus the table's bonus. The full value is copied from it next, so the crystal
    // starts at full health.
    crystalBlood = NZ::getPlayerDefense(playerLevel(), curSelectLevel) + kBaseCrystalBlood;
    fullCrystalBlood = crystalBlood;
    const std::vector<Handle<Object>> crystal = SpawnPoints::collect(world(), "DestroyObjPos");
    // Without a point on the map the static handle is emptied, so it cannot keep the one from an
    // earlier level.
    destroyObjPos = crystal.empty() ? Handle<Object>{} : crystal.front();
    if (const Object* at = destroyObjPos.get(); at && destroyEffect)
        engine::instantiate(*destroyEffect, at->transform().position(), at->transform().rotation());
    if (!destroyObjPos) Log::warning("ZombieQModeManager: the map has no DestroyObjPos");
    started = true;
    // The first wave belongs to the level's start: the end flag may still
    // hold the last level's until the start has run through.
    spawnWave();
}

void ZombieQModeManager::CreateQZ() {
    // A wave requested before the level ended does not come after it.
    if (WaveRules::levelOver()) return;
    spawnWave();
}

// Spawns one wave of a single phase. The phases are tried in order, and the first with enemies
// still to kill takes the wave.
void ZombieQModeManager::spawnWave() {
    if (GameManagerR* gm = GameManagerR::instance.get()) gm->ClearAll();
    curWave += 1;
    LevelDisplay::current().ShowRounds(std::to_string(curWave));

    zCountOneWave = NZ::getZombieCount(curWave, ZMB::Zombie, curSelectLevel);
    // killedCount runs over the whole level, so the difference is what remains of this phase. With
    // 10 zombies, 8 killed and a wave size of 4, n is min(2, 4) = 2; the wave is not topped up
    // with medium bosses.
    int n = std::min(zombiesCount - killedCount, zCountOneWave);
    if (n > 0) {
        const int t = NZ::getZombieType(curSelectLevel, static_cast<int>(zombies1.size()));
        spawn(templateAt(zombies1, t), n, ZMB::Zombie, ZType::Zombie1, kZombieRoar[0], kZombieRoar[1]);
        return;
    }
    zCountOneWave = NZ::getZombieCount(curWave, ZMB::MediumBoss, curSelectLevel);
    // The kills include the ordinary zombies, so their total is added back: with 10 and 10 enemies
    // and 13 kills, 7 medium bosses remain.
    n = std::min(zombiesCount + mediumBossCount - killedCount, zCountOneWave);
    if (n > 0) {
        const int t = NZ::getMediumBoss(curSelectLevel, static_cast<int>(zombies2.size()));
        spawn(templateAt(zombies2, t), n, ZMB::MediumBoss, ZType::Zombie2, kZombieRoar[0], kZombieRoar[1]);
        return;
    }
    LevelDisplay::current().ShowWarning();
    zCountOneWave = NZ::getZombieCount(curWave, ZMB::Boss, curSelectLevel);
    n = std::min(zombiesCount + mediumBossCount + bossCount - killedCount, zCountOneWave);
    const int t = NZ::getBoss(curSelectLevel, static_cast<int>(bosss.size()));
    // Reached only when both earlier phases are used up. There is no test of n here, since spawn
    // itself returns on zero or less.
    spawn(templateAt(bosss, t), n, ZMB::Boss, ZType::Boss, kBossRoar[0], kBossRoar[1]);
}

void ZombieQModeManager::spawn(const std::shared_ptr<engine::Template>& t, int n, int zmb, int zType, int roarLeast,
                               int roarMost) {
    if (n <= 0) return;
    if (!t) {
        Log::warning("ZombieQModeManager: no template for this phase");
        return;
    }
    const std::vector<Handle<Object>> points = SpawnPoints::collect(world(), "FreePoint");
    if (points.empty()) {
        Log::warning("ZombieQModeManager: the map has no FreePoint");
        return;
    }
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(Random::range(0, static_cast<int>(points.size())));
        const Object* p = points[at].get();
        ZombieQ* z = p ? spawnOne(*t, p->transform().position()) : nullptr;
        // A point whose object is gone, or a template without a ZombieQ, costs the wave one enemy;
        // the loop does not draw again.
        if (!z) continue;
        z->SetRoarTime(roarLeast, roarMost);
        z->SetZmb(zmb);
        z->SetZType(zType);
        // Other kinds keep the arrival distance they were created with.
        if (zType == ZType::Boss) z->SetReachTargetDistance(kBossReach);
    }
}

// The single way in for a zombie, for waves and for ddd: it sets the tags and the first state and
// enters the object in zombiesList, without which the census would not see it. The caller still
// has to set strength class, type and roar time.
ZombieQ* ZombieQModeManager::spawnOne(const engine::Template& t, engine::Vec3 at) {
    Object& o = engine::instantiate(t, at, engine::Quat(1, 0, 0, 0));
    ZombieQ* z = o.getComponent<ZombieQ>();
    if (!z) {
        Log::warningf("ZombieQModeManager: template ", t.name(), " carries no ZombieQ");
        // The object already exists in the world at this point, so it is removed again rather than
        // left standing uncounted.
        world().destroy(o);
        return nullptr;
    }
    z->SetPlayerTag("Player");
    z->SetTowardTag("TowardTo");
    z->ChangeRoleState(RoleState::FindingDestroyObj);
    zombiesList.emplace_back(o);
    return z;
}

// A dead zombie's object may still exist, so the state is tested as well as the handle; handles of
// destroyed objects simply do not count.
void ZombieQModeManager::CheckQZombies() {
    int alive = 0;
    for (const Handle<Object>& o : zombiesList) {
        const ZombieQ* z = o ? o->getComponent<ZombieQ>() : nullptr;
        if (z && z->roleState != RoleState::Die) ++alive;
    }
    // The kill must be in killedCount before this runs: with 21 enemies, a last death still
    // counted as 20 would book another wave instead of winning.
    if (alive == 0) WaveRules::waveCleared(*this, "CreateQZ", killedCount, zombiesCount + bossCount + mediumBossCount);
}

// Uses the first boss template whatever the level. The boss joins the census, so it holds back the
// next wave while alive, but the level's kill target stays as it was.
void ZombieQModeManager::ddd() {
    if (bosss.empty() || !bosss.front()) return;
    const std::vector<Handle<Object>> points = SpawnPoints::collect(world(), "FreePoint");
    if (points.empty()) return;
    const Object* p = points[static_cast<std::size_t>(Random::range(0, static_cast<int>(points.size())))].get();
    ZombieQ* z = p ? spawnOne(*bosss.front(), p->transform().position()) : nullptr;
    if (!z) return;
    z->SetRoarTime(kBossRoar[0], kBossRoar[1]);
    z->SetZmb(ZMB::Boss);
    z->SetZType(ZType::Boss);
    z->SetReachTargetDistance(kBossReach);
    // Replaces the state set by spawnOne: an even draw between heading for the crystal and walking
    // at random.
    z->ChangeRoleState(Random::range(0, 2) == 0 ? RoleState::FindingDestroyObj : RoleState::RandomWalk);
}

ZK_REGISTER_COMPONENT(ZombieQModeManager)

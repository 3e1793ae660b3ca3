/*
 * Runs a level of mixed gangsters and zombies that come in waves towards the kill target gzCount.
 * CreateQGAndZ resets the shared tally, spawns the first wave and checks it; CreateQGZ, bound by
 * name, spawns a later one. A wave draws quotas for fighting, wandering and hiding, then places
 * enemies at distinct points and adds them to gzList. CheckQAndC counts the living in that list by
 * state and passes the counts to CheckAI, which moves enemies into the roles still short.
 */
#include "modes/EliteQModeManager.h"

#include <algorithm>
#include <string>

#include "enemies/Terrorist.h"
#include "enemies/ZombieQ.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "game/GameR.h"
#include "game/LevelDisplay.h"
#include "game/LevelState.h"
#include "game/SpawnPoints.h"
#include "modes/GameManagerR.h"
#include "modes/NumericalFactory.h"
#include "modes/NumericalModeManagers.h"
#include "modes/WaveRules.h"

using engine::Handle;
using engine::Log;
using engine::Object;
using engine::Random;

Handle<EliteQModeManager> EliteQModeManager::eliteQModeManager;
int EliteQModeManager::ai = 1;
int EliteQModeManager::gzCount = 0;
int& EliteQModeManager::headshots = LevelState::tally.headShots;
int& EliteQModeManager::killedCount = LevelState::tally.kills;
float EliteQModeManager::playTime = 0;

ZK_PROCESS_STATE_VALUES(EliteQModeManager, EliteQModeManager::eliteQModeManager, EliteQModeManager::ai,
                        EliteQModeManager::gzCount, EliteQModeManager::playTime);

namespace {

// A random entry of a template list, or nullptr for an empty one.
const engine::Template* pickTemplate(const std::vector<std::shared_ptr<engine::Template>>& list) {
    // Random::range leaves out its upper end, so size() is a valid bound, but an empty list has no
    // index to draw.
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(Random::range(0, static_cast<int>(list.size())))].get();
}

// An enemy's state: its gangster role's when it has one, else its zombie role's.
// Writes the role it found; false for an object with neither.
bool roleOf(Object& o, Terrorist*& gangster, ZombieQ*& zombie, int& state) {
    // The gangster role wins when an object has both, so at most one of the two pointers is set;
    // state keeps the caller's value when neither is found.
    gangster = o.getComponent<Terrorist>();
    zombie = gangster ? nullptr : o.getComponent<ZombieQ>();
    if (gangster) state = gangster->roleState;
    else if (zombie) state = zombie->roleState;
    return gangster || zombie;
}

}  // namespace

void EliteQModeManager::bind(engine::ClassBinder<EliteQModeManager>& b) {
    b.field("gangsterAK47", &EliteQModeManager::gangsterAK47).field("gangsterM4", &EliteQModeManager::gangsterM4);
    b.field("zombies", &EliteQModeManager::zombies);
    // The name must match the string CheckQAndC gives to waveCleared.
    b.method("CreateQGZ", &EliteQModeManager::CreateQGZ);
}

void EliteQModeManager::onCreate() { eliteQModeManager = this; }

void EliteQModeManager::onDestroy() {
    if (eliteQModeManager.get() == this) eliteQModeManager.reset();
}

void EliteQModeManager::CreateQGAndZ() {
    gPoints.clear();
    playTime = static_cast<float>(engine::Time::time());
    WaveRules::clearShots();
    // Must be set before spawnWave, which subtracts the kills from the target to size the wave.
    gzCount = kTarget;
    curWave = 0;
    headshots = 0;
    killedCount = 0;
    // The first wave belongs to the level's start, whatever the end flag
    // still says about the last level.
    spawnWave();
    CheckQAndC();
}

void EliteQModeManager::CreateQGZ() {
    // A wave requested before the player died does not come after it.
    if (WaveRules::levelOver()) return;
    spawnWave();
}

void EliteQModeManager::spawnWave() {
    if (GameManagerR* gm = GameManagerR::instance.get()) gm->ClearAll();
    // Raised first, as the wave's size and its gangsters' numbers are looked up by the new value.
    curWave += 1;
    LevelDisplay::current().ShowRounds(std::to_string(curWave));
    gzCountOneWave = NumericalEliteModeManager::getZORGCount(curWave);
    WaveRules::drawQuotas(ai, gzCountOneWave, fightingGZCount, randomWalkGZCount, hideGZCount);
    Log::infof(randomWalkGZCount);
    Log::infof(hideGZCount);
    Log::infof(gzCountOneWave);
    gPoints = SpawnPoints::collect(world(), "FreePoint");
    // A wave is cut to what the target still needs: with gzCount 30, killedCount 26 and a wave of
    // 10, min(4, 10) asks for 4.
    const int count = std::min(gzCount - killedCount, gzCountOneWave);
    WaveRules::atDistinctPoints(gPoints, count, [this](engine::Vec3 at) { MakeGAndZ(at); });
}

void EliteQModeManager::MakeGAndZ(engine::Vec3 pos) {
    // The draw is 0 to 9, and those above kZombieDraws make a zombie: a value of 6, say, would
    // leave 7, 8 and 9, three in ten.
    if (Random::range(0, 10) > kZombieDraws) MakeZombie(pos);
    else MakeGangster(pos);
}

void EliteQModeManager::MakeGangster(engine::Vec3 pos) {
    // One draw picks the template list and is also told to the role, so the two agree.
    const int set = Random::range(0, 2);
    const engine::Template* t = pickTemplate(set == GType::GTAK47 ? gangsterAK47 : gangsterM4);
    if (!t) return;
    Object& g = engine::instantiate(*t, pos, engine::Quat(1, 0, 0, 0));
    Terrorist* role = g.getComponent<Terrorist>();
    if (!role) {
        Log::warningf("MakeGangster: template ", t->name(), " carries no Terrorist");
        world().destroy(g);
        return;
    }
    role->SetGType(set);
    role->SetPlayerTag("Player");
    role->SetTowardTag("TowardTo");
    NumericalFactory::EquipZombieEliteModeNumerical(role, false, curWave, gzCountOneWave);
    gzList.emplace_back(g);
}

void EliteQModeManager::MakeZombie(engine::Vec3 pos) {
    if (zombies.empty()) return;
    // Drawn here and not by pickTemplate because the index is also the zombie's type: the order of
    // the zombies list matters.
    const int a = Random::range(0, static_cast<int>(zombies.size()));
    const engine::Template* t = zombies[static_cast<std::size_t>(a)].get();
    if (!t) return;
    Object& o = engine::instantiate(*t, pos, engine::Quat(1, 0, 0, 0));
    ZombieQ* z = o.getComponent<ZombieQ>();
    if (!z) {
        Log::warningf("MakeZombie: template ", t->name(), " carries no ZombieQ");
        world().destroy(o);
        return;
    }
    z->SetPlayerTag("Player");
    z->SetTowardTag("TowardTo");
    z->SetZType(a);
    gzList.emplace_back(o);
}

void EliteQModeManager::CheckQAndC() {
    int alive = 0, f = 0, r = 0, h = 0;
    for (const Handle<Object>& o : gzList) {
        Terrorist* g = nullptr;
        ZombieQ* z = nullptr;
        int state = RoleState::None;
        // Gone objects, those without a role and the dying are left out; alive also counts states
        // that none of f, r and h cover.
        if (!o || !roleOf(*o, g, z, state) || state == RoleState::Die) continue;
        ++alive;
        if (state == RoleState::Hide) ++h;
        if (state == RoleState::RandomWalk) ++r;
        if (state == RoleState::FindingPlayer) ++f;
    }
    Log::infof("Left Gangsters Count:", alive);
    Log::infof("killedCount:", killedCount);
    Log::infof("gangstersCount:", gzCount);
    if (alive == 0) WaveRules::waveCleared(*this, "CreateQGZ", killedCount, gzCount);
    Log::infof("localFightingGCount:", f, " localRandomWalkGCount:", r, " localHideGCount:", h);
    CheckAI(f, r, h);
}

// One pass fills the quotas in order: fighting, wandering, hiding. With quotas 2, 1, 1, counts of
// 0 and four enemies in state None, the first two get FindingPlayer, the third RandomWalk and the
// fourth Hide; a fifth would keep its state.
void EliteQModeManager::CheckAI(int f, int r, int h) {
    for (const Handle<Object>& o : gzList) {
        Terrorist* g = nullptr;
        ZombieQ* z = nullptr;
        int state = RoleState::None;
        if (!o || !roleOf(*o, g, z, state)) continue;
        // Each role changes state its own way: a gangster also draws a new destination.
        auto give = [&](int want) {
            if (g) g->ChangeRoleState(want);
            else z->ChangeRoleState(want);
        };
        if (f < fightingGZCount) {
            if (state != RoleState::Fighting && state != RoleState::Die) {
                give(RoleState::FindingPlayer);
                ++f;
            }
        } else if (r < randomWalkGZCount) {
            // An enemy already walking was counted in r by the census, so it is left alone and not
            // counted again.
            if (state != RoleState::RandomWalk && state != RoleState::Die) {
                give(RoleState::RandomWalk);
                ++r;
            }
        } else if (h < hideGZCount) {
            if (state != RoleState::Hide && state != RoleState::Die) {
                give(RoleState::Hide);
                ++h;
            }
        }
    }
}

ZK_REGISTER_COMPONENT(EliteQModeManager)

/*
 * Builds gangster waves and deals out their roles for the level managers derived from it.
 * spawnWave reads the manager's counters, clears the last wave, draws a size and role quotas,
 * makes gangsters at distinct free points and ends in afterWave. In GangsterQModeManager that
 * hook, like each counted death, takes a census and passes its numbers to CheckAI, which fills the
 * quotas. The steps share gangstersList: MakeGangsters fills it, the census and CheckAI read it,
 * and the next spawnWave empties it.
 */
#include "modes/GangsterWaveManager.h"

#include <algorithm>
#include <string>

#include "enemies/Terrorist.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/LevelDisplay.h"
#include "game/MapManagerR.h"
#include "game/SpawnPoints.h"
#include "modes/GameManagerR.h"
#include "modes/GamePlayR.h"
#include "modes/NumericalFactory.h"
#include "modes/WaveRules.h"

using engine::Handle;
using engine::Log;
using engine::Object;
using engine::Random;

namespace {

constexpr int kMinWave = 2, kMaxWave = 6;  // a wave holds 2 to 5

// Gives the role `want` to a gangster that is neither in it nor dead; true when it did.
bool assign(Terrorist& t, int want) {
    // False leaves the caller's count alone: a gangster already in the role was counted by the
    // census.
    if (t.roleState == want || t.roleState == RoleState::Die) return false;
    t.ChangeRoleState(want);
    return true;
}

}  // namespace

void GangsterWaveManager::bind(engine::ClassBinder<GangsterWaveManager>& b) {
    b.field("gangsterAK47", &GangsterWaveManager::gangsterAK47).field("gangsterM4", &GangsterWaveManager::gangsterM4);
    b.method("CreateQG", &GangsterWaveManager::CreateQG);
}

void GangsterWaveManager::CreateQG() {
    // A wave requested before the level ended does not come after it.
    if (WaveRules::levelOver()) return;
    spawnWave();
}

void GangsterWaveManager::spawnWave() {
    const Counters c = waveCounters();
    if (GameManagerR* gm = GameManagerR::instance.get()) gm->ClearAll();
    c.curWave += 1;
    gangstersList.clear();
    LevelDisplay::current().ShowRounds(std::to_string(c.curWave));
    if (nextWaveSound())
        if (GameSoundResPlayR* s = GamePlayR::gameSoundResPlay.get()) s->PlayNextWave();
    gCountOneWave = Random::range(kMinWave, kMaxWave);
    Log::infof("One Wave Gangster Count:", gCountOneWave);
    // The quotas follow the drawn size, not the smaller number that may spawn. With quotas 2, 2
    // and 1 and only two gangsters made, quotaStep fills the fighting places first.
    WaveRules::drawQuotas(c.ai, gCountOneWave, fightingGCount, randomWalkGCount, hideGCount);
    Log::infof("fightingGCount:", fightingGCount);
    Log::infof("randomWalkGCount:", randomWalkGCount);
    Log::infof("hideGCount:", hideGCount);
    gPoints = SpawnPoints::collect(world(), "FreePoint");
    Log::infof("Make Gangster Cur Map:", GameR::mapManager ? GameR::mapManager->GetCurMapIndex() : 0);
    // A wave never shares a point, so it takes at most as many as the map has.
    const int count = std::min({c.gangstersCount - c.killedCount, gCountOneWave, static_cast<int>(gPoints.size())});
    // With 10 to kill, 8 dead, a draw of 5 and 12 points, count is min(2, 5, 12) = 2, so a wave
    // never exceeds the kills still needed.
    Log::infof("Cur Wave gCount:", count);
    // Leaves before afterWave, where GangsterQModeManager's census would find nobody alive and
    // take the wave as cleared.
    if (gPoints.empty()) return;
    WaveRules::atDistinctPoints(gPoints, count, [this](engine::Vec3 pos) { MakeGangsters(pos); });
    afterWave();
}

void GangsterWaveManager::startCountdown(float& playTime) {
    // The countdown shows its first second at once, from this start time, so
    // the start is written first (else the first second reads the last level's).
    playTime = static_cast<float>(engine::Time::time());
    LevelDisplay::current().StartCountdown();
}

Terrorist* GangsterWaveManager::roleOf(Object& gangster) const { return gangster.getComponent<Terrorist>(); }

void GangsterWaveManager::MakeGangsters(engine::Vec3 pos) {
    const int set = Random::range(0, 2);
    // The same draw selects the template list and, below, the type set on the role, so the two
    // agree.
    const auto& templates = set == GType::GTAK47 ? gangsterAK47 : gangsterM4;
    if (templates.empty()) return;
    const auto& t = templates[static_cast<std::size_t>(Random::range(0, static_cast<int>(templates.size())))];
    if (!t) return;
    Object& g = engine::instantiate(*t, pos, engine::Quat(1, 0, 0, 0));
    Terrorist* role = roleOf(g);
    if (!role) {
        // A gangster of another mode's role would count its death there, and this level would never end.
        Log::warningf("MakeGangsters: template ", t->name(), " carries no role for ", classInfo().name);
        world().destroy(g);
        return;
    }
    role->SetGType(set);
    role->SetPlayerTag("Player");
    role->SetTowardTag("TowardTo");
    NumericalFactory::EquipZombieNumerical(role, false);
    // Listed only after the role check, so a rejected gangster never reaches the census.
    gangstersList.emplace_back(g);
}

GangsterWaveManager::Census GangsterWaveManager::census() const {
    Census c;
    for (const Handle<Object>& o : gangstersList) {
        const Terrorist* t = o ? o->getComponent<Terrorist>() : nullptr;
        // A gangster in state Die counts as dead even while its object remains. The role counts
        // can add up to less than alive, since a living gangster in another state raises alive
        // only.
        if (!t || t->roleState == RoleState::Die) continue;
        ++c.alive;
        if (t->roleState == RoleState::Hide) ++c.hide;
        if (t->roleState == RoleState::RandomWalk) ++c.randomWalk;
        if (t->roleState == RoleState::Fighting) ++c.fighting;
        if (t->roleState == RoleState::NurseHostage || t->roleState == RoleState::SeekHostage) ++c.guards;
    }
    return c;
}

GangsterWaveManager::Census GangsterWaveManager::takeCensus(int killedCount, int gangstersCount) const {
    const Census c = census();
    Log::infof("Left Gangsters Count:", c.alive);
    Log::infof("killedCount:", killedCount);
    Log::infof("gangstersCount:", gangstersCount);
    return c;
}

void GangsterWaveManager::logRoles(const Census& c) {
    Log::infof("localFightingGCount:", c.fighting, " localRandomWalkGCount:", c.randomWalk,
               " localHideGCount:", c.hide);
}

// The counts are references, so the next gangster sees each assignment. From 0, 0, 0 with quotas
// 1, 1, 1, three living gangsters in none of these roles become fighting, walking and hiding in
// turn; a fourth keeps the role it has.
void GangsterWaveManager::quotaStep(Terrorist& t, int& f, int& r, int& h) const {
    if (f < fightingGCount) {
        if (assign(t, RoleState::Fighting)) ++f;
    } else if (r < randomWalkGCount) {
        if (assign(t, RoleState::RandomWalk)) ++r;
    } else if (h < hideGCount) {
        if (assign(t, RoleState::Hide)) ++h;
    }
}

void GangsterWaveManager::CheckAI(int f, int r, int h) {
    // List order decides who is offered a role first. The counts are copies, so the caller's
    // census stays as taken.
    for (const Handle<Object>& o : gangstersList)
        if (Terrorist* t = o ? o->getComponent<Terrorist>() : nullptr) quotaStep(*t, f, r, h);
}

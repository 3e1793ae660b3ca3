/*
 * Runs a level as a chain of waves. CreateQGangsters resets the counters and spawns the first
 * wave; spawnWave draws its size and role quotas, places the gangsters and ends in the census,
 * CheckQGangsters. The census counts the living by role, reports a wave with none left to
 * WaveRules, and lets CheckAI fill open roles. Later waves come in through CreateQG, which first
 * tests whether the level is over. killedCount is only reset and read here, so it must be raised
 * before the census that follows a death.
 */
#include "game/GangsterQModeManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "enemies/Terrorist.h"
#include "game/BreakBombModeManager.h"
#include "game/GameManagerR.h"
#include "game/GameMode.h"
#include "game/GamePlayR.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/HostageRescueModeManager.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/NumericalFactory.h"
#include "game/PlayerR.h"
#include "game/PlayerRManager.h"
#include "game/QDT.h"
#include "game/SpawnPoints.h"
#include "game/WaveRules.h"
#include "screens/PlayUI.h"

using engine::Handle;
using engine::Log;
using engine::Object;
using engine::Random;

engine::Handle<GangsterQModeManager> GangsterQModeManager::gangsterQModeManager;
int GangsterQModeManager::gangstersCount = 2;
int GangsterQModeManager::eCount = 2;
int GangsterQModeManager::ai = 1;
int GangsterQModeManager::curWave = 0;
int GangsterQModeManager::headshots = 0;
int GangsterQModeManager::killedCount = 0;
float GangsterQModeManager::playTime = 0;

// Repeats the initial values above one for one, so a new static needs a line in both places.
ZK_PROCESS_STATE(GangsterQModeManager) {
    GangsterQModeManager::gangsterQModeManager = {};
    GangsterQModeManager::gangstersCount = 2;
    GangsterQModeManager::eCount = 2;
    GangsterQModeManager::ai = 1;
    GangsterQModeManager::curWave = 0;
    GangsterQModeManager::headshots = 0;
    GangsterQModeManager::killedCount = 0;
    GangsterQModeManager::playTime = 0;
}

namespace {

constexpr int kMinWave = 2, kMaxWave = 6;  // a wave holds 2 to 5

// Without a game manager the level counts as still running.
bool levelOver() { return GameR::gameManager && GameR::gameManager->bGameOver; }

// The fallback is a mode for which MakeGangsters creates nothing.
int mode() { return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode; }

// Gives the role `want` to a gangster that is neither in it nor dead; true when it did.
bool assign(Terrorist& t, int want) {
    // A gangster already in the role was counted by the census; returning false keeps CheckAI from
    // counting it twice.
    if (t.roleState == want || t.roleState == RoleState::Die) return false;
    t.ChangeRoleState(want);
    return true;
}

}  // namespace

void GangsterQModeManager::bind(engine::ClassBinder<GangsterQModeManager>& b) {
    // The field names are the keys under which scene data supplies the templates.
    b.field("gangsterAK47", &GangsterQModeManager::gangsterAK47).field("gangsterM4", &GangsterQModeManager::gangsterM4);
    // This name must stay equal to the one CheckQGangsters hands to WaveRules::waveCleared.
    b.method("CreateQG", &GangsterQModeManager::CreateQG);
}

void GangsterQModeManager::onCreate() { gangsterQModeManager = this; }

void GangsterQModeManager::onDestroy() {
    // Clears the published handle only if it still points here, so a manager created since then
    // stays published.
    if (gangsterQModeManager.get() == this) gangsterQModeManager.reset();
}

void GangsterQModeManager::CreateQGangsters() {
    HostageRescueModeManager::rescueingHostag = false;
    BreakBombModeManager::breakingBomb = false;
    gPoints.clear();
    playTime = static_cast<float>(engine::Time::time());
    if (PlayerR* p = PlayerRManager::player.get()) {
        p->shootCount = 0;
        p->shoothited = 0;
    }
    // eCount keeps the chosen target; the level works on this copy.
    gangstersCount = eCount;
    curWave = 0;
    headshots = 0;
    killedCount = 0;
    // The first wave belongs to the level's start: the end flag may still
    // hold the last level's until the start has run through.
    spawnWave();
}

void GangsterQModeManager::CreateQG() {
    // A wave requested before the level ended does not come after it.
    if (levelOver()) return;
    spawnWave();
}

void GangsterQModeManager::spawnWave() {
    if (GameR::gameManager) GameR::gameManager->ClearAll();
    curWave += 1;
    // Drops the previous wave's handles, so that the census and the role hand-out see the new wave
    // alone.
    gangstersList.clear();
    if (QDT* q = QDT::qdt.get()) q->ShowRounds(std::to_string(curWave));
    if (GameSoundResPlayR* s = GamePlayR::gameSoundResPlay.get()) s->PlayNextWave();
    gCountOneWave = Random::range(kMinWave, kMaxWave);
    Log::infof("One Wave Gangster Count:", gCountOneWave);
    // The quotas follow the drawn size, before the cap below. If fewer gangsters appear, hiding
    // goes short first, because CheckAI fills fighting, then walking, then hiding.
    WaveRules::drawQuotas(ai, gCountOneWave, fightingGCount, randomWalkGCount, hideGCount);
    Log::infof("fightingGCount:", fightingGCount);
    Log::infof("randomWalkGCount:", randomWalkGCount);
    Log::infof("hideGCount:", hideGCount);
    gPoints = SpawnPoints::collect(world(), "FreePoint");
    Log::infof("Make Gangster Cur Map:", GameR::mapManager ? GameR::mapManager->GetCurMapIndex() : 0);
    // A wave never shares a point, so it takes at most as many as the map has.
    const int count = std::min({gangstersCount - killedCount, gCountOneWave, static_cast<int>(gPoints.size())});
    // The cap also keeps the level from overshooting its target: with 7 to kill and 5 killed, a
    // draw of 4 becomes 2.
    Log::infof("Cur Wave gCount:", count);
    if (gPoints.empty()) return;
    WaveRules::atDistinctPoints(gPoints, count, [this](engine::Vec3 at) { MakeGangsters(at); });
    CheckQGangsters();
}

void GangsterQModeManager::MakeGangsters(engine::Vec3 pos) {
    const int m = mode();
    if (m != GameMode::CompetitiveMode && m != GameMode::KnifeMode) return;
    // The upper bound is excluded, so this is 0 or 1. It picks the template list and is also
    // stored as the gangster's type.
    const int set = Random::range(0, 2);
    const auto& templates = set == GType::GTAK47 ? gangsterAK47 : gangsterM4;
    if (templates.empty()) return;
    const auto& t = templates[static_cast<std::size_t>(Random::range(0, static_cast<int>(templates.size())))];
    if (!t) return;
    Object& g = engine::instantiate(*t, pos, engine::Quat(1, 0, 0, 0));
    Terrorist* role = g.getComponent<Terrorist>();
    if (!role) {
        Log::warningf("MakeGangsters: template ", t->name(), " carries no Terrorist");
        // Without the role component it could be neither counted nor given a role, so it is
        // removed and never enters the list.
        world().destroy(g);
        return;
    }
    role->SetGType(set);
    role->SetPlayerTag("Player");
    role->SetTowardTag("TowardTo");
    NumericalFactory::EquipZombieNumerical(role, false);
    gangstersList.emplace_back(g);
}

void GangsterQModeManager::CheckQGangsters() {
    int alive = 0, f = 0, r = 0, h = 0;
    for (const Handle<Object>& o : gangstersList) {
        const Terrorist* t = o ? o->getComponent<Terrorist>() : nullptr;
        // An empty handle counts as dead, just like the Die role.
        if (!t || t->roleState == RoleState::Die) continue;
        ++alive;
        if (t->roleState == RoleState::Hide) ++h;
        if (t->roleState == RoleState::RandomWalk) ++r;
        if (t->roleState == RoleState::Fighting) ++f;
    }
    Log::infof("Left Gangsters Count:", alive);
    Log::infof("killedCount:", killedCount);
    Log::infof("gangstersCount:", gangstersCount);
    if (alive == 0) WaveRules::waveCleared(*this, "CreateQG", killedCount, gangstersCount);
    Log::infof("localFightingGCount:", f, " localRandomWalkGCount:", r, " localHideGCount:", h);
    CheckAI(f, r, h);
    if (PlayUI* ui = PlayUI::playUIScript.get()) ui->updatePlayData();
}

// Makes one pass in spawn order, giving each gangster at most one new role. Take quotas 2, 1, 1
// and four gangsters in the roles fighting, fighting, walking, hiding. When the first dies, f is
// 1: the dead one and the second are refused, and the walker becomes a fighter. r is not lowered
// for that, so the vacated walking place stays open until a later census.
void GangsterQModeManager::CheckAI(int f, int r, int h) {
    for (const Handle<Object>& o : gangstersList) {
        Terrorist* t = o ? o->getComponent<Terrorist>() : nullptr;
        if (!t) continue;
        if (f < fightingGCount) {
            if (assign(*t, RoleState::Fighting)) ++f;
        } else if (r < randomWalkGCount) {
            if (assign(*t, RoleState::RandomWalk)) ++r;
        } else if (h < hideGCount) {
            if (assign(*t, RoleState::Hide)) ++h;
        }
    }
}

ZK_REGISTER_COMPONENT(GangsterQModeManager)

/*
 * Runs one hostage-rescue level from its start to its win. CreateQGangsters resets the counters,
 * takes the goals from curSelectLevel, spawns the first wave, places the hostages, then starts the
 * countdown and the endless proximity watch. After that CheckQGangsters handles the gangster goal
 * and CheckHostage the hostage goal; each also tests the other's goal, so whichever is met last
 * wins the level. The rescue flag is shared by the watch and the aim test, and decides whether the
 * bar is started or left running.
 */
#include "modes/HostageRescueModeManager.h"

#include "enemies/Hostage.h"
#include "enemies/TerroristForResuedHostage.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "game/LevelDisplay.h"
#include "game/LevelState.h"
#include "game/SpawnPoints.h"
#include "modes/NumericalModeManagers.h"
#include "modes/WaveRules.h"

using engine::Handle;
using engine::Log;
using engine::Object;

engine::Handle<HostageRescueModeManager> HostageRescueModeManager::hostageRescueModeManager;
int HostageRescueModeManager::ai = 1;
// This and the other reference members bind to storage in LevelState: a write here is a write
// there, so resetting them at the level's start also resets the shared tally.
bool& HostageRescueModeManager::rescueingHostag = LevelState::rescueingHostag;
int& HostageRescueModeManager::headshots = LevelState::tally.headShots;
int& HostageRescueModeManager::killedCount = LevelState::tally.kills;
int HostageRescueModeManager::curSelectLevel = 2;
int HostageRescueModeManager::gangstersCount = 0;
int HostageRescueModeManager::needRescueHostageCount = 0;
int HostageRescueModeManager::hasRescueHostageCount = 0;
float& HostageRescueModeManager::timeLimit = LevelState::tally.timeLimit;
float HostageRescueModeManager::playTime = 0;
int& HostageRescueModeManager::curWave = LevelState::tally.wave;

// Lists only values stored in this class; the reference members are left out, as their storage
// belongs to LevelState.
ZK_PROCESS_STATE_VALUES(HostageRescueModeManager, HostageRescueModeManager::hostageRescueModeManager,
                        HostageRescueModeManager::ai, HostageRescueModeManager::curSelectLevel,
                        HostageRescueModeManager::gangstersCount, HostageRescueModeManager::needRescueHostageCount,
                        HostageRescueModeManager::hasRescueHostageCount, HostageRescueModeManager::playTime);

namespace {

constexpr const char* kWatch = "CheckRescuedHostage";
constexpr const char* kNextHostage = "Rescue Hostage Sccessfully\r\n,Please Rescue Next Hostage";

// Null for an empty handle and for an object without a Hostage alike, so the loops below skip both
// with one test.
const Hostage* hostageOf(const Handle<Object>& o) { return o ? o->getComponent<Hostage>() : nullptr; }

void refreshDisplay() { LevelDisplay::current().RefreshPlayData(); }

}  // namespace

void HostageRescueModeManager::bind(engine::ClassBinder<HostageRescueModeManager>& b) {
    b.field("hostagePref", &HostageRescueModeManager::hostagePref);
    b.method(kWatch, &HostageRescueModeManager::CheckRescuedHostage);
}

void HostageRescueModeManager::onCreate() {
    hostageRescueModeManager = this;
    player = world().findWithTag("Player");
}

void HostageRescueModeManager::onDestroy() {
    // Clears the published handle only while it still names this manager; a newer one that has
    // taken the place stays published.
    if (hostageRescueModeManager.get() == this) hostageRescueModeManager.reset();
}

Terrorist* HostageRescueModeManager::roleOf(Object& gangster) const {
    return gangster.getComponent<TerroristForResuedHostage>();
}

void HostageRescueModeManager::CreateQGangsters() {
    hostagesList.clear();
    gPoints.clear();
    WaveRules::clearShots();
    // The guards look the hostages up again: the last level's are gone.
    TerroristForResuedHostage::hostageObjs.clear();
    TerroristForResuedHostage::hostageObjsSet = false;
    // The goals must be set before spawnWave and CreateHostages, which work from them. Level 7,
    // for example, gives 7 gangsters, 1 hostage and 30 * 1 + 20 * 7 = 170 seconds.
    gangstersCount = NumericalHostageRescueModeManager::getGangstersCount(curSelectLevel);
    timeLimit = static_cast<float>(NumericalHostageRescueModeManager::getTimeLimit(curSelectLevel));
    needRescueHostageCount = NumericalHostageRescueModeManager::getNeedRescueHostageCount(curSelectLevel);
    hasRescueHostageCount = 0;
    curWave = 0;
    headshots = 0;
    killedCount = 0;
    // The first wave belongs to the level's start, as in the competitive mode.
    spawnWave();
    CreateHostages();
    startCountdown(playTime);
    // Stopped first, so that starting a level again on the same manager does not leave two endless
    // watches running.
    stopRoutine(kWatch);
    startRoutine(kWatch);
}

void HostageRescueModeManager::CreateHostages() {
    if (!hostagePref) {
        Log::warning("CreateHostages: no hostage template");
        return;
    }
    // A shortage of points is only logged. The win tests go by hostagesList, not by
    // needRescueHostageCount, so the level does not wait for hostages that were never placed.
    const std::vector<Handle<Object>> points = SpawnPoints::collect(world(), "BombBreak");
    if (static_cast<int>(points.size()) < needRescueHostageCount)
        Log::warningf("CreateHostages: ", points.size(), " hostage points for ", needRescueHostageCount, " hostages");
    WaveRules::atDistinctPoints(points, needRescueHostageCount, [this](engine::Vec3 pos) {
        Object& h = engine::instantiate(*hostagePref, pos, engine::Quat(1, 0, 0, 0));
        if (!h.getComponent<Hostage>()) {
            // One that cannot be rescued would hold the level for ever.
            Log::warningf("CreateHostages: template ", hostagePref->name(), " carries no Hostage");
            world().destroy(h);
            return;
        }
        hostagesList.emplace_back(h);
    });
}

// Returns true only when nobody is alive and the kill goal is met. With nobody alive but kills
// still owed, say 3 of 7, it goes on to refresh the display and returns false.
bool HostageRescueModeManager::CheckQGangsters() {
    const Census c = takeCensus(killedCount, gangstersCount);
    if (c.alive == 0) {
        // A kill after the level ended (a late grenade) wins nothing; the
        // level is won only with every hostage rescued too.
        WaveRules::waveCleared(*this, "CreateQG", killedCount, gangstersCount, CheckHostage2());
        if (killedCount >= gangstersCount) return true;
    }
    logRoles(c);
    CheckAI(c.fighting, c.randomWalk, c.hide, c.guards);
    refreshDisplay();
    return false;
}

// The four counts are copies, raised as roles are handed out, so later gangsters in the list see
// what earlier ones received. With g at 0, the first suitable gangster becomes the guard, g turns
// 1, and the rest go through quotaStep.
void HostageRescueModeManager::CheckAI(int f, int r, int h, int g) {
    for (const Handle<Object>& o : gangstersList) {
        Terrorist* t = o ? o->getComponent<Terrorist>() : nullptr;
        if (!t) continue;
        if (g <= 0) {
            // One guard is sent while none is alive.
            const int s = t->roleState;
            if (s != RoleState::Die && s != RoleState::NurseHostage && s != RoleState::SeekHostage) {
                t->ChangeRoleState(RoleState::SeekHostage);
                ++g;
            }
            // Neither the new guard nor those passed over before it get a quota role in this pass.
            continue;
        }
        quotaStep(*t, f, r, h);
    }
}

// Recounts the whole list instead of adding one, so a repeated call cannot count a hostage twice.
// A true result does not mean the level is won: gangsters may remain, and then CheckQGangsters
// finishes it.
bool HostageRescueModeManager::CheckHostage() {
    int rescued = 0, waiting = 0;
    for (const Handle<Object>& o : hostagesList)
        if (const Hostage* h = hostageOf(o)) ++(h->bRescued ? rescued : waiting);
    hasRescueHostageCount = rescued;
    if (waiting > 0) {
        LevelDisplay::current().ShowMessage(kNextHostage);
        refreshDisplay();
        return false;
    }
    // A hostage that finishes standing up after the time ran out wins nothing.
    if (!WaveRules::levelOver() && CheckQGangsters2()) WaveRules::winLevel();
    return true;
}

// Between two waves nobody is alive although kills are still owed, so the kill count has to be
// tested too.
bool HostageRescueModeManager::CheckQGangsters2() const { return census().alive == 0 && killedCount >= gangstersCount; }

// Also true for an empty list, which is the state while CreateQGangsters spawns the first wave,
// before the hostages are placed.
bool HostageRescueModeManager::CheckHostage2() const {
    for (const Handle<Object>& o : hostagesList)
        if (const Hostage* h = hostageOf(o); h && !h->bRescued) return false;
    return true;
}

engine::Routine HostageRescueModeManager::CheckRescuedHostage() {
    for (;;) {
        // The player is looked up again when the one found at creation is gone or was switched
        // off (a level whose rig is chosen after its load), or was not there yet.
        if (!player || !player->activeInHierarchy()) player = world().findWithTag("Player");
        Handle<Object> inReach;
        // Without a player inReach stays empty, which stops the bar below just as walking away
        // does.
        if (const Object* p = player.get()) {
            for (const Handle<Object>& o : hostagesList) {
                const Hostage* h = hostageOf(o);
                if (!h || h->bRescued) continue;
                const float d = RoleBase::Distance2Pos(o->transform().position(), p->transform().position());
                // A distance of exactly 2.5 still counts as in reach. The first match in list
                // order is taken, not the nearest.
                if (d > kRescueReach) continue;
                inReach = o;
                break;
            }
        }
        if (inReach) {
            // The bar that runs keeps running: it is started once per stay.
            if (!rescueingHostag) {
                LevelDisplay::current().ShowRescueHostage(true, inReach);
                rescueingHostag = true;
            }
        } else {
            LevelDisplay::current().ShowRescueHostage(false, {});
            rescueingHostag = false;
        }
        co_await engine::WaitSeconds{kWatchEvery};
    }
}

// A null object counts as aiming elsewhere. While a hostage is aimed at, the bar is requested on
// every call, unlike in the watch, which asks once per stay; the stop is sent only if the flag
// says a bar is running.
bool HostageRescueModeManager::PlayerAimsAt(engine::Object* aimed) {
    const Hostage* hostage = aimed && aimed->tag() == "Hostage" ? aimed->getComponent<Hostage>() : nullptr;
    if (hostage && !hostage->bRescued) {
        LevelDisplay::current().ShowRescueHostage(true, aimed);
        rescueingHostag = true;
        return true;
    }
    if (rescueingHostag) LevelDisplay::current().ShowRescueHostage(false, {});
    rescueingHostag = false;
    return false;
}

ZK_REGISTER_COMPONENT(HostageRescueModeManager)

#pragma once
// The hostage-rescue mode's level manager, on the level's game rig: within
// the time limit the player kills every gangster and frees every hostage.
// Gangsters come in waves as in the competitive mode, each with a
// TerroristForResuedHostage role, and while no guard is alive one gangster
// is sent to seek out and guard the hostages. The hostages kneel at distinct
// random "BombBreak" points of the current map; once a second the manager
// looks for one within 2.5 m of the player and runs the rescue bar for it.
// The level is won when both goals are met, whichever comes last; it is lost
// by the countdown of the display or by the player's death.
//
// The counters are static and outlive the level: the display and the
// level-end screen read them, the gangsters read the rescue flag.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "modes/GangsterWaveManager.h"

class HostageRescueModeManager : public GangsterWaveManager {
    ZK_COMPONENT(HostageRescueModeManager, GangsterWaveManager)
public:
    static constexpr float kRescueReach = 2.5f;  // metres on the ground plane at which a rescue starts
    static constexpr float kWatchEvery = 1;      // seconds between two looks for a hostage in reach

    static engine::Handle<HostageRescueModeManager> hostageRescueModeManager;  // published when created
    static int ai;                                                             // difficulty 0 to 100
    static bool& rescueingHostag;                                              // the player's rescue bar is running
    static int& headshots;                                                     // the level's tally
    static int& killedCount;                                                   // the level's tally
    static int curSelectLevel;                                                 // the level to play
    static int gangstersCount;                                                 // gangsters to kill
    static int needRescueHostageCount;                                         // hostages to rescue
    static int hasRescueHostageCount;                                          // hostages rescued so far
    static float& timeLimit;                                                   // the level's tally: seconds allowed
    static float playTime;                                                     // game time at which the level started
    static int& curWave;  // the level's tally: 1 for the first wave

    // Data fields: "gangsterAK47", "gangsterM4" (templates, each with a
    // TerroristForResuedHostage), "hostagePref" (the hostage template, with a Hostage).
    static void bind(engine::ClassBinder<HostageRescueModeManager>& b);
    void onCreate() override;
    void onDestroy() override;

    std::vector<engine::Handle<engine::Object>> hostagesList;  // the level's hostages
    std::shared_ptr<engine::Template> hostagePref;
    engine::Handle<engine::Object> player;  // the object tagged "Player", looked up when created

    // Starts the level: counters from the selected level, the first wave,
    // the hostages, the countdown and the proximity watch.
    void CreateQGangsters();
    // Places the level's hostages at distinct random hostage points.
    void CreateHostages();
    // The census and win test after every wave and every death; true when
    // every gangster to kill is dead.
    bool CheckQGangsters();
    // The first-person weapon's aim test for a hostage (it has no caller: in
    // this mode hostages are freed by standing beside them, the proximity
    // watch): aimed at a hostage not yet rescued, its rescue bar runs;
    // aimed elsewhere, a running bar stops. True while a hostage is aimed at.
    static bool PlayerAimsAt(engine::Object* aimed);
    // The guard first, while none is alive; then the role quotas.
    void CheckAI(int localFightingGCount, int localRandomWalkGCount, int localHideGCount, int localNursedHostageCount);
    // A hostage has just stood up: the count, and the win when it was the
    // last one and the gangsters are all dead. True when none is left to rescue.
    bool CheckHostage();
    // No gangster alive and every one to kill killed.
    bool CheckQGangsters2() const;
    // Every present hostage rescued.
    bool CheckHostage2() const;
    // The proximity watch, once a second, for ever.
    engine::Routine CheckRescuedHostage();

protected:
    Counters waveCounters() override { return {curWave, ai, gangstersCount, killedCount}; }
    Terrorist* roleOf(engine::Object& gangster) const override;
    void afterWave() override { CheckQGangsters(); }
};

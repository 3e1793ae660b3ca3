#pragma once
// The competitive and knife modes' level manager, on the level's game rig:
// waves of two to five gangsters at random free points of the current map,
// each equipped with the mode's numbers, three roles handed out by quota
// (fighting, walking about, hiding), kills and head shots counted, and after
// every death either the next wave 3 s later or the level won.
//
// The counters are static and outlive the level, so the heads-up display and
// the level-end screen read them after it.
#include "modes/GangsterWaveManager.h"

class GangsterQModeManager : public GangsterWaveManager {
    ZK_COMPONENT(GangsterQModeManager, GangsterWaveManager)
public:
    static engine::Handle<GangsterQModeManager> gangsterQModeManager;  // published when created
    static int gangstersCount;                                         // gangsters to kill in the level
    static int eCount;        // the target chosen before the level (at least 2)
    static int ai;            // difficulty 0 to 100
    static int& curWave;      // the level's tally: 1 for the first wave
    static int& headshots;    // the level's tally
    static int& killedCount;  // the level's tally
    static float playTime;    // game time at which the level started

    // Data fields: "gangsterAK47", "gangsterM4" (templates, each with a Terrorist).
    void onCreate() override;
    void onDestroy() override;

    // Starts the level: counters cleared, then the first wave.
    void CreateQGangsters();
    // One gangster at a point, in the competitive and knife modes only.
    void MakeGangsters(engine::Vec3 pos) override;
    // The census and the win test, after every wave and every death.
    void CheckQGangsters();

protected:
    Counters waveCounters() override { return {curWave, ai, gangstersCount, killedCount}; }
    void afterWave() override { CheckQGangsters(); }
    bool nextWaveSound() const override { return true; }
};

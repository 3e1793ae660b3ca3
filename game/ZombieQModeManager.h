#pragma once
// The zombie mode's level manager, on the level's game rig; only the
// counters the display and the level end read so far.
#include "engine/core/Component.h"

class ZombieQModeManager : public engine::Component {
    ZK_COMPONENT(ZombieQModeManager, engine::Component)
public:
    static engine::Handle<ZombieQModeManager> zombieQModeManager;  // published when created
    static int curSelectLevel;   // the zombie level to play
    static int zombiesCount;     // ordinary zombies of the level
    static int mediumBossCount;  // medium bosses of the level
    static int bossCount;        // bosses of the level
    static int curWave;          // 1 for the first wave
    static int headshots;
    static int killedCount;      // kills of all three kinds
    static float playTime;       // game time at which the level started

    void onCreate() override { zombieQModeManager = this; }
};

#pragma once
// The elite mode's level manager, on the level's game rig; only what the
// terrorists report to so far.
#include "engine/core/Component.h"

class EliteQModeManager : public engine::Component {
    ZK_COMPONENT(EliteQModeManager, engine::Component)
public:
    static engine::Handle<EliteQModeManager> eliteQModeManager;  // published when created
    static int ai;
    static int headshots;
    static int killedCount;
    static float playTime;  // game time at which the level started

    void onCreate() override { eliteQModeManager = this; }
    // The census and win test after a death.
    void CheckQAndC() {}
};

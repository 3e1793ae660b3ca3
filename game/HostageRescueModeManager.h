#pragma once
// The hostage-rescue mode's level manager, on the level's game rig; only
// what other modes and the gangsters use so far.
#include "engine/core/Component.h"

class HostageRescueModeManager : public engine::Component {
    ZK_COMPONENT(HostageRescueModeManager, engine::Component)
public:
    static engine::Handle<HostageRescueModeManager> hostageRescueModeManager;  // published when created
    static int ai;                // difficulty 0 to 100
    static bool rescueingHostag;  // the player's rescue bar is running
    static int headshots;
    static int killedCount;
    static int curSelectLevel;          // the level to play
    static int gangstersCount;          // gangsters to kill
    static int needRescueHostageCount;  // hostages to rescue
    static int hasRescueHostageCount;   // hostages rescued so far
    static float timeLimit;             // seconds allowed
    static float playTime;              // game time at which the level started

    void onCreate() override { hostageRescueModeManager = this; }
    // The census and win test after a gangster's death.
    bool CheckQGangsters() { return false; }
};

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

    void onCreate() override { hostageRescueModeManager = this; }
    // The census and win test after a gangster's death.
    bool CheckQGangsters() { return false; }
};

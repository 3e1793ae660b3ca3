#pragma once
// The break-bomb mode's level manager, on the level's game rig; only what
// other modes and the gangsters use so far.
#include "engine/core/Component.h"

class BreakBombModeManager : public engine::Component {
    ZK_COMPONENT(BreakBombModeManager, engine::Component)
public:
    static engine::Handle<BreakBombModeManager> breakBombModeManager;  // published when created
    static int ai;             // difficulty 0 to 100
    static bool breakingBomb;  // the player's defuse bar is running
    static int headshots;
    static int killedCount;

    void onCreate() override { breakBombModeManager = this; }
    // The census and win test after a gangster's death.
    void CheckQGangsters() {}
};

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
    static int curSelectLevel;       // the level to play
    static int gangstersCount;       // gangsters to kill
    static int needBreakBombCount;   // bombs placed in the level
    static int hasBreakedBombCount;  // bombs defused so far
    static float timeLimit;          // seconds allowed
    static float playTime;           // game time at which the level started

    void onCreate() override { breakBombModeManager = this; }
    // The census and win test after a gangster's death.
    void CheckQGangsters() {}
};

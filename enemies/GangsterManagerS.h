#pragma once
// The sniper mode's manager on the level's game rig. Its statics are the
// mode's shared state: the chosen level, written by the level-select screens
// before the level scene loads, and read by the player's placement and the
// touch controls. The waves themselves come with the sniper mode.
#include "engine/core/Component.h"

class GangsterManagerS : public engine::Component {
    ZK_COMPONENT(GangsterManagerS, engine::Component)
public:
    // The sniper level to play, 1 or more; -1 until a sniper level is chosen.
    static int curSelectLevel;
    static int gCountOneLevel_DefaultMode;  // gangsters to kill in the level
    static int gCountKilled_DefaultMode;    // kills in this level
    static int headshots;
    static float timeLimit;  // seconds allowed for the level
    static float playTime;   // game time at which the level started
};

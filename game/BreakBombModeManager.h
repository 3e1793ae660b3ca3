#pragma once
// The break-bomb mode's level manager; only the statics other modes and the
// gangsters read so far.
class BreakBombModeManager {
public:
    static int ai;              // difficulty 0 to 100
    static bool breakingBomb;   // the player's defuse bar is running
};

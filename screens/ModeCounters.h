#pragma once
// What the level screens read from the mode managers' static counters, by
// game mode: kills, head shots and the start time of the level, the chosen
// level number, and the timed modes' time left.
#include <optional>

class ModeCounters {
public:
    int kills = 0;
    int headshots = 0;
    float playTime = 0;  // game time at which the level started

    // The counters of `mode`; nullopt for the mixed mode, which has none.
    static std::optional<ModeCounters> Of(int mode);
    // The mode's chosen level (zombie, sniper, hostage rescue, break-bomb);
    // nullptr for the modes without levels.
    static int* CurSelectLevel(int mode);
    // Whole seconds left of a timed mode's limit (sniper, hostage rescue,
    // break-bomb), truncated toward zero; nullopt for the other modes.
    static std::optional<int> TimeLeft(int mode, double now);
};

#pragma once
// What the level screens read of the running level, by game mode: kills and
// head shots (LevelState::tally), the start time of the level, the chosen
// level number, and the timed modes' time left (the mode managers' statics).
#include <optional>

#include "game/GameMode.h"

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
    // The zombie and sniper modes' chosen levels, which their menus set
    // whatever mode is current.
    static int& ZombieLevel() { return *CurSelectLevel(GameMode::ZombieMode); }
    static int& SniperLevel() { return *CurSelectLevel(GameMode::SniperMode); }
    // Whole seconds left of a timed mode's limit (sniper, hostage rescue,
    // break-bomb), truncated toward zero; nullopt for the other modes.
    static std::optional<int> TimeLeft(int mode, double now);
};

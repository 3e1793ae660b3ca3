#pragma once
// Game modes, stored and compared as plain integers. Saved keys and log
// lines spell a mode by its name ("mode.active" + "KnifeMode"), never by
// its number.
#include <string>

struct GameMode {
    enum Value : int {
        CompetitiveMode,
        ZombieMode,
        EliteMode,
        SniperMode,
        KnifeMode,
        MixedMode,  // has no manager: a level started in it spawns nothing
        HostageRescue,
        BreakBomb,
    };
    // The enumerator's name; a number outside the list is written in decimal.
    static std::string name(int mode);
};

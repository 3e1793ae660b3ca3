/*
 * Looks a mode up in a table kept in enumerator order: 4 gives "KnifeMode", -1 gives "-1".
 * Changing a string also changes the saved keys built from it.
 */
#include "game/GameMode.h"

#include <array>

std::string GameMode::name(int mode) {
    static constexpr std::array<const char*, 8> names = {
        "CompetitiveMode", "ZombieMode", "EliteMode",     "SniperMode",
        "KnifeMode",       "MixedMode",  "HostageRescue", "BreakBomb",
    };
    if (mode >= 0 && mode < static_cast<int>(names.size())) return names[static_cast<std::size_t>(mode)];
    return std::to_string(mode);
}

/*
 * Looks a gun index up in a table that must keep the enumerators' order: 7 gives "Pistol", 10
 * gives "10".
 */
#include "game/GUNS.h"

#include <array>

std::string GUNS::name(int gun) {
    static constexpr std::array<const char*, 10> names = {
        "G36C", "RSASS", "MP7", "SL8G", "ACR", "M590", "AWP", "Pistol", "BOMB", "NULL",
    };
    if (gun >= 0 && gun < static_cast<int>(names.size())) return names[static_cast<std::size_t>(gun)];
    return std::to_string(gun);
}

#pragma once
// Names of the first ten gun indices. A gun's index is its position in the
// weapon catalogue; the catalogue holds more guns than these names.
#include <string>

struct GUNS {
    enum Value : int {
        G36C,
        RSASS,
        MP7,
        SL8G,
        ACR,
        M590,
        AWP,
        Pistol,
        BOMB,  // the grenade slot
        // "No gun", value 9. The name NULL is the C library's macro, so the
        // enumerator carries a trailing underscore; name() still says "NULL".
        NULL_,
    };
    // "G36C" ... "NULL"; an index beyond the names in decimal ("12").
    static std::string name(int gun);
};

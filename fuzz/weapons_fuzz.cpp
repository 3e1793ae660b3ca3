// The weapon catalogue "Weapons": a broken one is refused with a
// std::runtime_error naming it.
// Seeds: assets/resources/Weapons.xml
#include <stdexcept>

#include "fuzz/FuzzTarget.h"
#include "game/WeaponManagerR.h"

ZK_FUZZ_TARGET(weapons) {
    try {
        WeaponManagerR catalogue(zkfuzz::text(data, size));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

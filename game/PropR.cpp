/*
 * Reads and writes an item's count and wear under keys ending in its spriteName, which must
 * therefore be set first.
 */
#include "game/PropR.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/SavePrefs.h"

using engine::Prefs;

void PropR::initProp() {
    damage = Prefs::getInt("P.damage" + spriteName);
    count = Prefs::getInt("P.count" + spriteName);
}

void PropR::setCount(int value, bool binit) {
    const std::string key = "P.count" + spriteName;
    // Leaves the field untouched as well; initProp is what brings the saved value into memory.
    if (SavePrefs::SkipSeed(key, binit)) return;
    count = std::max(0, value);
    Prefs::setInt(key, count);
    SavePrefs::Flush();
}

void PropR::setDamage(int value, bool binit) {
    const std::string key = "P.damage" + spriteName;
    if (SavePrefs::SkipSeed(key, binit)) return;
    damage = value;
    Prefs::setInt(key, damage);
    SavePrefs::Flush();
}

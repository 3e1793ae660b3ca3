/*
 * Saves a map's ownership and per-level ranks under keys built from its sprite name, flushing
 * after each write.
 */
#include "game/MapR.h"

#include "engine/core/Object.h"
#include "game/SavePrefs.h"

void MapR::setActive(bool value) {
    active = value;
    SavePrefs::SetBool("M.active" + spriteName, value);
    SavePrefs::Flush();
}

// Replaces the in-memory flag, so spriteName must be set first.
void MapR::initMap() { active = SavePrefs::GetBool("M.active" + spriteName); }

void MapR::setMapRank(int level, int stars) {
    SavePrefs::SetInt("M.rank" + spriteName + std::to_string(level), stars);
    SavePrefs::Flush();
}

int MapR::getMapRank(int level) const { return SavePrefs::GetInt("M.rank" + spriteName + std::to_string(level)); }

engine::Object* MapR::getPref() const { return pref.get(); }

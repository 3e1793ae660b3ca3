/*
 * Keeps mode unlocks, levels and stars, mostly by building a preference key and reading or writing
 * it on demand. Only the current mode, the two unlock flags and the zombie level are also held in
 * memory, loaded or set by the constructor. Per-map values go through the map manager to find the
 * name that ends their key, so it has to exist before they are used.
 */
#include "game/ModeManagerR.h"

#include <algorithm>
#include <string>

#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/PlayerR.h"
#include "game/SavePrefs.h"

namespace {

// The zombie levels the level screens offer start at 4.
constexpr int kFirstOfferedZombieLevel = 4;

// An absent manager or an index outside the catalogue gives an empty name, so such calls all share
// the bare prefix as their key.
std::string mapName(int mapindex) {
    const MapR* m = GameR::mapManager ? GameR::mapManager->GetMapByIndex(mapindex) : nullptr;
    return m ? m->name : std::string();
}

std::string activeKey(int gm) { return "mode.active" + GameMode::name(gm); }

// A null result marks a mode that keeps no stars; callers must test it before building a key.
const char* starsPrefix(int gameMode) {
    switch (gameMode) {
        case GameMode::HostageRescue: return "HostageRescueModeStars";
        case GameMode::BreakBomb: return "BombBreakModeStars";
        default: return nullptr;
    }
}

int getLevel(const char* prefix, int mapindex) { return SavePrefs::GetInt(prefix + mapName(mapindex), 1); }

void setLevel(const char* prefix, int mapindex, int level) {
    SavePrefs::SetInt(prefix + mapName(mapindex), level);
    SavePrefs::Flush();
}

}  // namespace

// The unlock flags are read once here, and later changes go through setModeActive(). The raised
// zombie level stays in memory: a saved 1 becomes 4, a saved 12 stays 12, and the store is not
// rewritten.
ModeManagerR::ModeManagerR() {
    curMode = GameMode::SniperMode;
    knifeModeActive = SavePrefs::GetBool(activeKey(GameMode::KnifeMode));
    sniperModeActive = SavePrefs::GetBool(activeKey(GameMode::SniperMode));
    // Levels won above the first offered one are kept.
    zombieModeLevel(std::max(SavePrefs::GetInt("ZombieModeLevel", 1), kFirstOfferedZombieLevel));
}

void ModeManagerR::SetZombieModeLevel(int zml) {
    zombieModeLevel(zml);
    SavePrefs::SetInt("ZombieModeLevel", zml);
    SavePrefs::Flush();
    // The level is already saved at this point, so without a map manager only the unlocks are
    // skipped.
    if (!GameR::mapManager) return;
    struct Unlock {
        int map;
        bool due;
    };
    // Each threshold is tested on its own, so a jump straight to 35 makes maps 1, 2 and 3 due at
    // once, while 9 makes none due.
    const Unlock unlocks[] = {{1, zml > 9}, {2, zml >= 20}, {3, zml >= 30}, {4, zml >= 40}};
    for (const Unlock& u : unlocks) {
        MapR* m = GameR::mapManager->GetMapByIndex(u.map);
        // Testing isActive() first avoids a needless save and flush for maps already owned.
        if (u.due && m && !m->isActive()) m->setActive(true);
    }
}

int ModeManagerR::getModePrice(int gm) {
    switch (gm) {
        case GameMode::SniperMode: return 18000;
        case GameMode::KnifeMode: return 20000;
        default: return 0;
    }
}

bool ModeManagerR::getModeActive(int gm) const {
    switch (gm) {
        case GameMode::SniperMode: return sniperModeActive;
        case GameMode::KnifeMode: return knifeModeActive;
        default: return false;
    }
}

void ModeManagerR::setModeActive(int gm) {
    if (gm == GameMode::SniperMode) sniperModeActive = true;
    if (gm == GameMode::KnifeMode) knifeModeActive = true;
    SavePrefs::SetBool(activeKey(gm), true);
    SavePrefs::Flush();
}

int ModeManagerR::getSniperModeLevel(int mapindex) const { return getLevel("SniperModeLevel", mapindex); }
int ModeManagerR::getHostageRescueModeLevel(int mapindex) const { return getLevel("HostageRescueModeLevel", mapindex); }
int ModeManagerR::getBombBreakModeLevel(int mapindex) const { return getLevel("BombBreakModeLevel", mapindex); }

void ModeManagerR::setSniperModeLevel(int mapindex, int level) { setLevel("SniperModeLevel", mapindex, level); }
void ModeManagerR::setHostageRescueModeLevel(int mapindex, int level) {
    setLevel("HostageRescueModeLevel", mapindex, level);
}
void ModeManagerR::setBombBreakModeLevel(int mapindex, int level) { setLevel("BombBreakModeLevel", mapindex, level); }

void ModeManagerR::setStars(int gameMode, int mapIndex, int level, int stars) {
    const char* prefix = starsPrefix(gameMode);
    if (!prefix) return;
    // The count replaces the stored one even when it is lower, so a caller that wants the best
    // result compares first.
    SavePrefs::SetInt(prefix + mapName(mapIndex) + std::to_string(level), stars);
    SavePrefs::Flush();
}

int ModeManagerR::getStars(int gameMode, int mapIndex, int level) const {
    const char* prefix = starsPrefix(gameMode);
    return prefix ? SavePrefs::GetInt(prefix + mapName(mapIndex) + std::to_string(level)) : 0;
}

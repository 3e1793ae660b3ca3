#pragma once
// The mode catalogue: the current mode, the zombie-mode level, mode unlocks,
// the level reached and the stars earned per mode and map, and the dispatch
// that starts the chosen mode's actors when a level begins.
//
// Per-map keys end with the map's display name, blanks included
// ("HostageRescueModeStars" + "Civilian Area" + "7").
#include "game/GameMode.h"
#include "game/Masked.h"

class ModeManagerR {
public:
    ModeManagerR();

    int curMode = GameMode::SniperMode;
    bool sniperModeActive = false;
    bool knifeModeActive = false;

    void setCurMode(int gm) { curMode = gm; }
    int getCurMode() const { return curMode; }

    // The highest zombie level the player may choose; memory only.
    int zombieModeLevel() const { return zombieModeLevel_; }
    void zombieModeLevel(int value) { zombieModeLevel_ = value; }
    // Saved; a won level also unlocks maps: above 9 map 1, from 20 map 2,
    // from 30 map 3, from 40 map 4.
    void SetZombieModeLevel(int zml);

    static int getModePrice(int gm);
    bool getModeActive(int gm) const;
    void setModeActive(int gm);  // saved

    // The level reached on the map with that index (from 0); 1 when none is saved.
    int getSniperModeLevel(int mapindex) const;
    int getHostageRescueModeLevel(int mapindex) const;
    int getBombBreakModeLevel(int mapindex) const;
    // Saved at once, like every other setter, so an unlock survives a crash.
    void setSniperModeLevel(int mapindex, int level);
    void setHostageRescueModeLevel(int mapindex, int level);
    void setBombBreakModeLevel(int mapindex, int level);

    // Only the hostage-rescue and break-bomb modes keep stars.
    void setStars(int gameMode, int mapIndex, int level, int stars);
    int getStars(int gameMode, int mapIndex, int level) const;

private:
    Masked<int> zombieModeLevel_{1};
};

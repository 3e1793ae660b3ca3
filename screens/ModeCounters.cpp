/*
 * Maps a mode number to the statics of the manager that runs it, so callers need no switch of
 * their own. Kills and head shots come from the one shared tally; the start time, limit and chosen
 * level differ by manager.
 */
#include "screens/ModeCounters.h"

#include "enemies/GangsterManagerS.h"
#include "game/GameMode.h"
#include "game/LevelState.h"
#include "modes/BreakBombModeManager.h"
#include "modes/EliteQModeManager.h"
#include "modes/GangsterQModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "modes/ZombieQModeManager.h"

std::optional<ModeCounters> ModeCounters::Of(int mode) {
    const LevelTally& t = LevelState::tally;
    switch (mode) {
        case GameMode::CompetitiveMode:
        // Both modes read the start time of the same manager.
        case GameMode::KnifeMode: return ModeCounters{t.kills, t.headShots, GangsterQModeManager::playTime};
        case GameMode::ZombieMode: return ModeCounters{t.kills, t.headShots, ZombieQModeManager::playTime};
        case GameMode::EliteMode: return ModeCounters{t.kills, t.headShots, EliteQModeManager::playTime};
        case GameMode::SniperMode: return ModeCounters{t.kills, t.headShots, GangsterManagerS::playTime};
        case GameMode::HostageRescue: return ModeCounters{t.kills, t.headShots, HostageRescueModeManager::playTime};
        case GameMode::BreakBomb: return ModeCounters{t.kills, t.headShots, BreakBombModeManager::playTime};
        default: return std::nullopt;
    }
}

// Points at the manager's own static, so a write through it changes the chosen level; OverUI
// raises it that way after a win. Test for nullptr before use.
int* ModeCounters::CurSelectLevel(int mode) {
    switch (mode) {
        case GameMode::ZombieMode: return &ZombieQModeManager::curSelectLevel;
        case GameMode::SniperMode: return &GangsterManagerS::curSelectLevel;
        case GameMode::HostageRescue: return &HostageRescueModeManager::curSelectLevel;
        case GameMode::BreakBomb: return &BreakBombModeManager::curSelectLevel;
        default: return nullptr;
    }
}

std::optional<int> ModeCounters::TimeLeft(int mode, double now) {
    float limit = 0, start = 0;
    switch (mode) {
        case GameMode::BreakBomb:
            limit = BreakBombModeManager::timeLimit;
            start = BreakBombModeManager::playTime;
            break;
        case GameMode::HostageRescue:
            limit = HostageRescueModeManager::timeLimit;
            start = HostageRescueModeManager::playTime;
            break;
        case GameMode::SniperMode:
            limit = GangsterManagerS::timeLimit;
            start = GangsterManagerS::playTime;
            break;
        default: return std::nullopt;
    }
    // With limit 120, start 30.5 and now 100.25, 50.25 seconds remain and the result is 50.
    // Truncation gives 0 from just under a second before the limit to just under a second after
    // it; later results are negative.
    return static_cast<int>(static_cast<double>(limit) - (now - static_cast<double>(start)));
}

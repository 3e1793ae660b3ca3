/*
 * Turns a mode number into the call that starts its first wave, on the manager published in that
 * class's static handle. Each handle is tested first, so an absent manager means that nothing
 * starts and nothing is logged. Knife and competitive modes share one manager and differ here only
 * in the weapon switch made beforehand.
 */
#include "modes/ModeRoles.h"

#include "enemies/GangsterManagerS.h"
#include "game/GameMode.h"
#include "game/PlayerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/EliteQModeManager.h"
#include "modes/GangsterQModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "modes/NumericalModeManagers.h"
#include "modes/ZombieQModeManager.h"
#include "player/PlayerRManager.h"

void ModeRoles::Create(int mode) {
    switch (mode) {
        // Without a player the switch is skipped, but the wave still starts through the
        // fall-through.
        case GameMode::KnifeMode:
            // The knife is the sub gun: put it in the hand before the gangsters come.
            if (PlayerRManager::player)
                PlayerRManager::player->setCurSelectedGun(PlayerRManager::player->getCurSelectedSubGun());
            [[fallthrough]];
        case GameMode::CompetitiveMode:
            if (GangsterQModeManager* m = GangsterQModeManager::gangsterQModeManager.get()) m->CreateQGangsters();
            break;
        // The time limit is the only number handed over: a PlayLevel of 7 gives 30 * 1 + 20 * 8 =
        // 190 seconds.
        case GameMode::SniperMode:
            // The sniper mode's time limits are the break-bomb table's.
            if (GangsterManagerS* m = GangsterManagerS::gangsterManagerScript.get())
                m->makeGangsters(
                    static_cast<float>(NumericalBreakBombModeManager::getTimeLimit(GangsterManagerS::PlayLevel())));
            break;
        case GameMode::HostageRescue:
            if (HostageRescueModeManager* m = HostageRescueModeManager::hostageRescueModeManager.get())
                m->CreateQGangsters();
            break;
        case GameMode::BreakBomb:
            if (BreakBombModeManager* m = BreakBombModeManager::breakBombModeManager.get()) m->CreateQGangsters();
            break;
        case GameMode::ZombieMode:
            if (ZombieQModeManager* m = ZombieQModeManager::zombieQModeManager.get()) m->CreateQZombies();
            break;
        case GameMode::EliteMode:
            if (EliteQModeManager* m = EliteQModeManager::eliteQModeManager.get()) m->CreateQGAndZ();
            break;
        default:
            // MixedMode has no manager and starts nothing.
            break;
    }
}

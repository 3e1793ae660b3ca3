/*
 * Defines the zombie mode's static counters and registers its component. The starting values
 * appear twice, as initialisers and again in the ZK_PROCESS_STATE block.
 */
#include "game/ZombieQModeManager.h"

#include "engine/core/ProcessState.h"

engine::Handle<ZombieQModeManager> ZombieQModeManager::zombieQModeManager;
int ZombieQModeManager::curSelectLevel = 1;
int ZombieQModeManager::zombiesCount = 0;
int ZombieQModeManager::mediumBossCount = 0;
int ZombieQModeManager::bossCount = 0;
int ZombieQModeManager::curWave = 0;
int ZombieQModeManager::headshots = 0;
int ZombieQModeManager::killedCount = 0;
float ZombieQModeManager::playTime = 0;

// Repeats the initial value of each static above, so a new static needs a line here too, with the
// same value.
ZK_PROCESS_STATE(ZombieQModeManager) {
    ZombieQModeManager::zombieQModeManager = {};
    ZombieQModeManager::curSelectLevel = 1;
    ZombieQModeManager::zombiesCount = 0;
    ZombieQModeManager::mediumBossCount = 0;
    ZombieQModeManager::bossCount = 0;
    ZombieQModeManager::curWave = 0;
    ZombieQModeManager::headshots = 0;
    ZombieQModeManager::killedCount = 0;
    ZombieQModeManager::playTime = 0;
}

ZK_REGISTER_COMPONENT(ZombieQModeManager)

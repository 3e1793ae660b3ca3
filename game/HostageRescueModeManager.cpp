/*
 * Gives the hostage-rescue mode's static counters and settings their starting values and registers
 * the component.
 */
#include "game/HostageRescueModeManager.h"

#include "engine/core/ProcessState.h"

engine::Handle<HostageRescueModeManager> HostageRescueModeManager::hostageRescueModeManager;
int HostageRescueModeManager::ai = 1;
// GangsterQModeManager::CreateQGangsters also clears this, so a rescue still marked as running
// does not carry over into a competitive or knife level.
bool HostageRescueModeManager::rescueingHostag = false;
int HostageRescueModeManager::headshots = 0;
int HostageRescueModeManager::killedCount = 0;
int HostageRescueModeManager::curSelectLevel = 2;
int HostageRescueModeManager::gangstersCount = 0;
int HostageRescueModeManager::needRescueHostageCount = 0;
int HostageRescueModeManager::hasRescueHostageCount = 0;
float HostageRescueModeManager::timeLimit = 0;
float HostageRescueModeManager::playTime = 0;

// Mirrors the definitions above, value for value; a static added or changed there needs the same
// edit here.
ZK_PROCESS_STATE(HostageRescueModeManager) {
    HostageRescueModeManager::hostageRescueModeManager = {};
    HostageRescueModeManager::ai = 1;
    HostageRescueModeManager::rescueingHostag = false;
    HostageRescueModeManager::headshots = 0;
    HostageRescueModeManager::killedCount = 0;
    HostageRescueModeManager::curSelectLevel = 2;
    HostageRescueModeManager::gangstersCount = 0;
    HostageRescueModeManager::needRescueHostageCount = 0;
    HostageRescueModeManager::hasRescueHostageCount = 0;
    HostageRescueModeManager::timeLimit = 0;
    HostageRescueModeManager::playTime = 0;
}

ZK_REGISTER_COMPONENT(HostageRescueModeManager)

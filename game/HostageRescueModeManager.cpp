#include "game/HostageRescueModeManager.h"

#include "engine/core/ProcessState.h"

engine::Handle<HostageRescueModeManager> HostageRescueModeManager::hostageRescueModeManager;
int HostageRescueModeManager::ai = 1;
bool HostageRescueModeManager::rescueingHostag = false;
int HostageRescueModeManager::headshots = 0;
int HostageRescueModeManager::killedCount = 0;

ZK_PROCESS_STATE(HostageRescueModeManager) {
    HostageRescueModeManager::hostageRescueModeManager = {};
    HostageRescueModeManager::ai = 1;
    HostageRescueModeManager::rescueingHostag = false;
    HostageRescueModeManager::headshots = 0;
    HostageRescueModeManager::killedCount = 0;
}

ZK_REGISTER_COMPONENT(HostageRescueModeManager)

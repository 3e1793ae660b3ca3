#include "game/HostageRescueModeManager.h"

#include "engine/core/ProcessState.h"

int HostageRescueModeManager::ai = 1;
bool HostageRescueModeManager::rescueingHostag = false;

ZK_PROCESS_STATE(HostageRescueModeManager) {
    HostageRescueModeManager::ai = 1;
    HostageRescueModeManager::rescueingHostag = false;
}

/*
 * Defines the static player pointer, resets it in the process-state hook and registers the
 * component.
 */
#include "game/PlayerRManager.h"

#include "engine/core/ProcessState.h"

std::unique_ptr<PlayerR> PlayerRManager::player;

ZK_PROCESS_STATE(PlayerRManager) { PlayerRManager::player.reset(); }

ZK_REGISTER_COMPONENT(PlayerRManager)

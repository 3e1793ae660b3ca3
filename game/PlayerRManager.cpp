#include "game/PlayerRManager.h"

std::unique_ptr<PlayerR> PlayerRManager::player;

ZK_REGISTER_COMPONENT(PlayerRManager)

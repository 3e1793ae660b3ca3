#pragma once
// The arm-model player controller. Its static `player` holds the one player
// profile of the process, which every subsystem reads; the game root creates
// it at the first menu-scene load.
#include <memory>

#include "engine/core/Component.h"
#include "game/PlayerR.h"

class PlayerRManager : public engine::Component {
    ZK_COMPONENT(PlayerRManager, engine::Component)
public:
    static std::unique_ptr<PlayerR> player;
};

#pragma once
// The reward interface through which every earned reward reaches the game.
// The game root registers its GameImp at every menu-scene load.
#include <memory>

class GameInterface {
public:
    virtual ~GameInterface() = default;

    static std::unique_ptr<GameInterface> gameInterface;  // null until the root registers one
    static void SetInterface(std::unique_ptr<GameInterface> instance) { gameInterface = std::move(instance); }
};

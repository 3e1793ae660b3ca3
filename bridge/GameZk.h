#pragma once
// The game's side of the SDK: the store package id the share text and the
// white-list request name, and the SDK-side game state the white-list
// overlay reads.
#include <string>

// The SDK-side game state; stored as a plain int, like GameState.
struct GameStateZk {
    enum Value : int { NONE, MENU, EXIT, PAUSE, GAMEPLAY, GAMEOVER, MORE };
};

class GameZk {
public:
    static std::string packageName;  // "test" until the game root sets the real id
    static int gameState;            // GameStateZk; MENU at start
};

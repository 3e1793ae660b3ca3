#pragma once
// The game's side of the SDK: the store package id the share text and the
// white-list request name.
#include <string>

class GameZk {
public:
    static std::string packageName;  // "test" until the game root sets the real id
};

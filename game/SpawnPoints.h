#pragma once
// The spawn and cover points of the current map: under the object tagged
// "GenerateGangstersPoints", the child "Map" + the current map number (from
// 1), then its child naming the set ("FreePoint", "HidePoint", ...). A set
// is that object and every object below it, at any depth.
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class World;
}

class SpawnPoints {
public:
    // Empty when any link of the chain is missing.
    static std::vector<engine::Handle<engine::Object>> collect(engine::World& world, std::string_view set);
};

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
    // Empty when any link of the chain is missing. A non-empty `under` names
    // one more link between the map and the set (the sniper mode's vantage
    // point "Pos" + k).
    static std::vector<engine::Handle<engine::Object>> collect(engine::World& world, std::string_view set,
                                                               std::string_view under = {});
    // The set's own object, or nullptr; the same chain as collect.
    static engine::Object* find(engine::World& world, std::string_view set, std::string_view under = {});
};

/*
 * Walks by name from the tagged object down to one set of the current map, then lists that set's
 * hierarchy as handles. find gives nullptr at the first missing link, which collect turns into an
 * empty list.
 */
#include "game/SpawnPoints.h"

#include <string>

#include "engine/core/World.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"

engine::Object* SpawnPoints::find(engine::World& world, std::string_view set, std::string_view under) {
    engine::Object* points = world.findWithTag("GenerateGangstersPoints");
    // Without a map manager the map counts as 1, so the search goes to "Map1".
    const int map = GameR::mapManager ? GameR::mapManager->GetCurMapIndex() : 1;
    engine::Object* onMap = points ? points->findChild("Map" + std::to_string(map)) : nullptr;
    if (onMap && !under.empty()) onMap = onMap->findChild(under);
    return onMap ? onMap->findChild(set) : nullptr;
}

std::vector<engine::Handle<engine::Object>> SpawnPoints::collect(engine::World& world, std::string_view set,
                                                                 std::string_view under) {
    std::vector<engine::Handle<engine::Object>> out;
    engine::Object* root = find(world, set, under);
    if (!root) return out;
    for (engine::Object* o : root->hierarchy()) out.emplace_back(o);
    return out;
}

#include "game/SpawnPoints.h"

#include <string>

#include "engine/core/World.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"

std::vector<engine::Handle<engine::Object>> SpawnPoints::collect(engine::World& world, std::string_view set) {
    std::vector<engine::Handle<engine::Object>> out;
    engine::Object* points = world.findWithTag("GenerateGangstersPoints");
    const int map = GameR::mapManager ? GameR::mapManager->GetCurMapIndex() : 1;
    engine::Object* onMap = points ? points->findChild("Map" + std::to_string(map)) : nullptr;
    engine::Object* root = onMap ? onMap->findChild(set) : nullptr;
    if (!root) return out;
    for (engine::Object* o : root->hierarchy()) out.emplace_back(o);
    return out;
}

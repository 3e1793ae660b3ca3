/*
 * Builds the fixed map list once, in the constructor, and then serves lookups, unlocks and scene
 * bindings from it. Each map's position in the list is also its index, while the current map is
 * counted from 1. Lookups return pointers into the list, so it must not grow or shrink while one
 * is held.
 */
#include "game/MapManagerR.h"

#include "engine/core/World.h"

namespace {

// Takes at most 20 bits, the size of the view table; entries not listed stay false.
MapR::ViewTable table(std::initializer_list<int> bits) {
    MapR::ViewTable t{};
    std::size_t i = 0;
    for (int b : bits) t[i++] = b != 0;
    return t;
}

struct MapRow {
    const char* name;
    const char* sprite;
    int price;
    int spawnPoints;
    const MapR::ViewTable* view;
    bool ownedAlways;
};

}  // namespace

MapManagerR::MapManagerR() {
    posPlayerAtUpMap1 = table({1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0});
    posPlayerAtUpMap2 = table({1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1});
    posPlayerAtUpMap3 = table({1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1});
    posPlayerAtUpMap4 = table({0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});

    // The rows point at the view tables, so those are filled first; each map then gets its own
    // copy.
    const MapRow rows[] = {
        {"Middle East", "map1", 20000, 9, &posPlayerAtUpMap1, true},
        {"Arab", "map2", 20000, 9, &posPlayerAtUpMap2, true},
        {"Civilian Area", "map3", 20000, 8, &posPlayerAtUpMap3, true},
        {"Square Town", "map4", 21000, 9, &posPlayerAtUpMap4, true},
        {"map5", "map3t", 22000, 0, &posPlayerAtUpMap2, false},
    };
    maps.reserve(std::size(rows));
    for (const MapRow& r : rows) {
        MapR m;
        m.name = r.name;
        m.spriteName = r.sprite;
        m.index = static_cast<int>(maps.size());
        m.price = r.price;
        m.playerPosCount = r.spawnPoints;
        m.posPlayerAtUp = *r.view;
        // Ownership is saved before initMap() reads it back, and the sprite name is set before
        // both because it forms the key.
        if (r.ownedAlways) m.setActive(true);
        m.initMap();
        maps.push_back(std::move(m));
    }
    curMapIndex1 = 3;
}

MapR* MapManagerR::GetMapByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(maps.size())) return nullptr;
    return &maps[static_cast<std::size_t>(index)];
}

void MapManagerR::setMapsRref(const std::vector<engine::Handle<engine::Object>>& mapsO) {
    // Stops at the shorter list: surplus objects are ignored, and maps without one keep their
    // previous handle.
    for (std::size_t i = 0; i < mapsO.size() && i < maps.size(); ++i) maps[i].pref = mapsO[i];
}

void MapManagerR::UnlockAllMaps() {
    for (MapR& m : maps) m.setActive(true);
}

void MapManagerR::ClearAllMaps() {
    engine::World& world = engine::World::current();
    for (engine::Object* o : world.findAllWithTag("MAP")) world.destroy(*o);
}

int MapManagerR::getZombieModeMap(int level) const {
    const int n = static_cast<int>(mapMaping.size());
    const int i = ((level - 1) % n + n) % n;  // a level below 1 wraps instead of reading before the table
    // Level 1 gives entry 0, so 9 + 1 = 10; level 11 wraps to the same entry, and level 0 lands on
    // entry 9, giving 15.
    return mapMaping[static_cast<std::size_t>(i)] + 1;
}

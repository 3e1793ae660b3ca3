#pragma once
// The map catalogue: the five fixed maps and the current map. Maps 0 to 3
// are saved as owned at every start, so only map 4 can ever be locked. The
// level scene of map i (from 0) is "map" + (i + 1).
#include <array>
#include <vector>

#include "game/MapR.h"

class MapManagerR {
public:
    MapManagerR();

    std::vector<MapR> maps;
    int curMapIndex1 = 3;  // the current map, counted from 1
    MapR* curUnlockMap = nullptr;
    MapR::ViewTable posPlayerAtUpMap1{}, posPlayerAtUpMap2{}, posPlayerAtUpMap3{}, posPlayerAtUpMap4{};
    static constexpr std::array<int, 10> mapMaping = {9, 10, 7, 8, 5, 6, 11, 12, 13, 14};

    int curMapIndex() const { return curMapIndex1; }
    void curMapIndex(int cmi) { curMapIndex1 = cmi; }
    void SetCurMapIndex(int cmi) { curMapIndex1 = cmi; }
    int GetCurMapIndex() const { return curMapIndex1; }
    // The current map; nullptr when curMapIndex1 is outside 1 to 5.
    MapR* GetCurMap() { return GetMapByIndex(curMapIndex1 - 1); }
    // Counted from 0; nullptr outside the catalogue.
    MapR* GetMapByIndex(int index);
    // The level scene's map objects, by map index.
    void setMapsRref(const std::vector<engine::Handle<engine::Object>>& mapsO);
    void SetCurUnlockMap(MapR* map) { curUnlockMap = map; }
    void UnlockAllMaps();
    void CreateMap() {}
    void ClearAllMaps();
    int getZombieModeMap(int level) const;
};

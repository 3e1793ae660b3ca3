#pragma once
// One map: its fixed numbers, ownership (saved as "M.active" + sprite name)
// and the per-spawn-point view table of the sniper mode.
#include <array>
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class Object;
}

class MapR {
public:
    static constexpr int kSpawnPoints = 20;
    using ViewTable = std::array<bool, kSpawnPoints>;

    std::string name;        // display name; also the suffix of the per-map mode keys
    std::string spriteName;  // suffix of "M.active" and "M.rank"
    int index = 0;
    int price = 0;
    int playerPosCount = 0;
    bool active = false;
    ViewTable posPlayerAtUp = {true};     // whether the player looks down on the map from each point
    engine::Handle<engine::Object> pref;  // the map's object in the level scene

    void setActive(bool active);  // saved
    void initMap();
    void setMapRank(int level, int stars);  // saved
    int getMapRank(int level) const;

    const std::string& getName() const { return name; }
    void setName(std::string n) { name = std::move(n); }
    const std::string& getSpriteName() const { return spriteName; }
    void setSpriteName(std::string s) { spriteName = std::move(s); }
    int getIndex() const { return index; }
    void setIndex(int i) { index = i; }
    int getPrice() const { return price; }
    void setPrice(int p) { price = p; }
    bool isActive() const { return active; }
    engine::Object* getPref() const;
    void setPref(engine::Handle<engine::Object> p) { pref = std::move(p); }
};

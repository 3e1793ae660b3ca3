#pragma once
// Map 1 for the level benchmarks: a fresh install that has passed through the
// menu, with the competitive mode and map 1 chosen, and walkable points on it.
#include <cstdlib>
#include <optional>
#include <vector>

#include "FreshInstall.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/nav/NavigationWorld.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"

namespace benchgame {

inline constexpr float kLevelFrame = 1.0f / 60;

// A fresh install that has passed through the menu scene, with the
// competitive mode and map 1 chosen.
class LevelInstall {
public:
    LevelInstall() {
        world_.emplace();
        if (!engine::SceneManager::loadSceneNow("UI2")) std::abort();
        world_->step(kLevelFrame);
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->curMapIndex(1);
    }
    ~LevelInstall() { world_.reset(); }
    engine::World& world() { return *world_; }
    // Map 1 to its first frame.
    void loadLevel() {
        if (!engine::SceneManager::loadSceneNow("map1")) std::abort();
        world_->step(kLevelFrame);
    }

private:
    benchgame::FreshInstall install_;
    std::optional<engine::World> world_;
};

// Walkable points of map 1 on a 4 m grid, nearest the middle first (square rings).
inline std::vector<engine::Vec3> walkablePoints(engine::World& world, std::size_t count) {
    auto& nav = world.system<engine::NavigationWorld>();
    std::vector<engine::Vec3> points, path;
    const engine::Vec3 from{0, 0, -30};  // the first spawn point
    auto tryPoint = [&](float x, float z) {
        const engine::Vec3 at{x, 0, z};
        if (points.size() < count && nav.calculatePath(from, at, path) && glm::length(path.back() - at) < 0.3f)
            points.push_back(path.back());
    };
    // Each ring is the whole square: its top and bottom rows, then its sides.
    for (float ring = 6; points.size() < count && ring < 80; ring += 4) {
        for (float x = -ring; x <= ring; x += 4)
            for (float z : {-ring, ring}) tryPoint(x, z);
        for (float z = -ring + 4; z < ring; z += 4)
            for (float x : {-ring, ring}) tryPoint(x, z);
    }
    return points;
}

}  // namespace benchgame

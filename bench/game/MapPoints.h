#pragma once
// Walkable points of map 1 for benchmarks that fill it with enemies.
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"

namespace benchgame {

// Walkable points of map 1 on a 4 m grid, nearest the middle first.
inline std::vector<engine::Vec3> walkablePoints(engine::World& world, std::size_t count) {
    auto& nav = world.system<engine::NavigationWorld>();
    std::vector<engine::Vec3> points, path;
    const engine::Vec3 from{0, 0, -30};  // the first spawn point
    for (float ring = 6; points.size() < count && ring < 40; ring += 4)
        for (float x = -ring; x <= ring && points.size() < count; x += 4)
            for (float z : {-ring, ring}) {
                const engine::Vec3 at{x, 0, z};
                if (points.size() < count && nav.calculatePath(from, at, path) &&
                    glm::length(path.back() - at) < 0.3f)
                    points.push_back(path.back());
            }
    return points;
}

}  // namespace benchgame

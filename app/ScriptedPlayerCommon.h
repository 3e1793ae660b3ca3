#pragma once
// What the scripted player's files share (ScriptedPlayer*.cpp, one file a
// behaviour): the numbers more than one behaviour reads, the flat distance,
// and the one search for a spot on rings round a point. Not for use
// outside the scripted player.
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class NavigationWorld;
}

namespace scripted {

constexpr int kSightMask = 1;           // the map's solid blocks stop sight
constexpr float kCornerReached = 0.8f;  // metres (flat) from a corner or a spot that count as there
constexpr float kViewLeftBehind = 3;    // metres from the view the body may still go for cover
constexpr float kLowHealth = 50;        // below this one enemy in the open is one too many
constexpr int kRingDirections = 16;     // spots round each ring a search for cover or a clear shot tries
constexpr float kLongestWalk = 1.6f;    // times a ring's radius the walk to a spot on it may be
constexpr double kButtonRepeat = 1.5;   // seconds between taps of the same display button
constexpr float kSwimEnemyNear = 25;    // metres: an enemy in view this near ends a lull
constexpr float kDegrees = 57.29578f;

// The distance between two points on the ground plane (heights left out).
inline float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2{a.x - b.x, a.z - b.z});
}

// A path on the mesh from `from` that reaches `spot`, and its length on the ground plane.
bool walkable(const engine::NavigationWorld& nav, const engine::Vec3& from, const engine::Vec3& spot,
              std::vector<engine::Vec3>& path, float& length);

// The spot round `centre` the shortest walk from `from` reaches: for each
// radius (nearest first), `directions` spots evenly round it, the first
// straight along +z. A spot is tried when `free(spot)` holds (the cheap tests
// before a path search); it counts when the mesh's path reaches it, is no
// longer than `stretch` times the radius, and `good(end)` holds for the
// path's end. The first ring with any wins, its shortest walk; `found` is the
// path's end. False when no ring has one.
struct RingSearch {
    std::span<const float> radii;  // metres
    int directions = kRingDirections;
    float stretch = 1e9f;
    std::function<bool(const engine::Vec3& spot)> free;
    std::function<bool(const engine::Vec3& end)> good;
};
bool nearestOnRings(const engine::NavigationWorld& nav, const engine::Vec3& from, const engine::Vec3& centre,
                    const RingSearch& search, engine::Vec3& found);

}  // namespace scripted

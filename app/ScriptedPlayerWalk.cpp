// The scripted player's walk: along the mesh's path toward a goal, replanned now
// and then, by the stick (the view turned along the way, or strafing), and the
// one search for a spot on rings round a point.
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/render/Camera.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

constexpr double kReplanEvery = 1.0;
constexpr float kSprintFrom = 12;  // metres (flat) to the goal from which the walk is a run

}  // namespace

void ScriptedPlayer::walkTo(const Vec3& eye, const Vec3& chest, const Vec3& goal, bool byBody) {
    // Crouched, the body only creeps.
    wantsCrouch_ = false;
    crouch(false);
    Vec3 corner;
    if (!nextCorner(chest, goal, corner)) {
        holdStick({0, 0});
        return;
    }
    // The stick walks the body where the view faces. Toward a hostage the body itself must get
    // there, so the view turns along the body's own way to the corner, wherever the view stands.
    const Vec3 toward =
        byBody ? eye + Vec3{corner.x - chest.x, 0, corner.z - chest.z} : Vec3{corner.x, eye.y, corner.z};
    const float off = lookAt(eye, toward, true);
    // Turn first, then walk: the stick pushes forward once the view is on the way, and
    // toward a far goal the first-person player runs.
    holdStick({0, off < 30 ? 1.0f : 0.0f});
    sprintWanted_ = off < 30 && flatDistance(chest, goal) > kSprintFrom && rig_->sprintsOnLongWalks();
}

void ScriptedPlayer::strafeToward(const Vec3& chest, const Vec3& goal, bool toTheSpot) {
    Vec3 corner;
    if (!nextCorner(chest, goal, corner)) {
        if (!toTheSpot) {
            holdStick({0, 0});
            return;
        }
        // The last corner is passed once near it: the last steps go straight on.
        corner = goal;
    }
    // The stick moves the body relative to the view: the way to the corner in
    // the view's own right and forward.
    const engine::Transform& view = engine::Camera::mainCamera()->transform();
    const Vec3 forward = view.forward(), right = view.right();
    Vec2 way{corner.x - chest.x, corner.z - chest.z};
    const float length = glm::length(way);
    if (length < 1e-3f) {
        holdStick({0, 0});
        return;
    }
    way /= length;
    const Vec2 f = glm::normalize(Vec2{forward.x, forward.z}), r = glm::normalize(Vec2{right.x, right.z});
    holdStick({glm::dot(way, r), glm::dot(way, f)});
}

bool ScriptedPlayer::nextCorner(const Vec3& from, const Vec3& goal, Vec3& corner) {
    const bool moved = flatDistance(from, lastPosition_) > 0.3f;
    if (moved || !stickDown_) {
        lastPosition_ = from;
        stuckSince_ = now_;
    }
    const bool stuck = now_ - stuckSince_ > 1.5;
    // Held against something low on the way: a person hops over it.
    if (stuck && rig_->jumpsWhenStuck() && tap("Jump") && traceEvery_ > 0)
        std::fprintf(stderr, "play: t=%.1f jumps\n", now_);
    if (now_ >= replanAt_ || corner_ >= corners_.size() || glm::length(goal - goal_) > 3 || stuck) {
        goal_ = goal;
        replanAt_ = now_ + kReplanEvery;
        stuckSince_ = now_;
        corner_ = 0;
        if (!world_.system<engine::NavigationWorld>().calculatePath(from, goal, corners_)) corners_.clear();
    }
    while (corner_ < corners_.size() && flatDistance(corners_[corner_], from) < kCornerReached) ++corner_;
    if (corner_ >= corners_.size()) return false;
    corner = corners_[corner_];
    return true;
}

namespace scripted {

bool walkable(const engine::NavigationWorld& nav, const Vec3& from, const Vec3& spot, std::vector<Vec3>& path,
              float& length) {
    if (!nav.calculatePath(from, spot, path)) return false;
    if (flatDistance(path.back(), spot) > 0.5f) return false;  // not reachable
    length = 0;
    Vec3 at = from;
    for (const Vec3& c : path) {
        length += flatDistance(c, at);
        at = c;
    }
    return true;
}

bool nearestOnRings(const engine::NavigationWorld& nav, const Vec3& from, const Vec3& centre, const RingSearch& search,
                    Vec3& found) {
    std::vector<Vec3> path;
    for (float radius : search.radii) {
        float best = 1e9f;
        for (int k = 0; k < search.directions; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / static_cast<float>(search.directions);
            const Vec3 spot = centre + Vec3{std::sin(a) * radius, 0, std::cos(a) * radius};
            if (search.free && !search.free(spot)) continue;
            float length = 0;
            if (!walkable(nav, from, spot, path, length) || length > radius * search.stretch || length >= best)
                continue;
            const Vec3 end = path.back();
            if (search.good && !search.good(end)) continue;
            best = length;
            found = end;
        }
        // The nearest ring with a spot wins.
        if (best < 1e9f) return true;
    }
    return false;
}

}  // namespace scripted

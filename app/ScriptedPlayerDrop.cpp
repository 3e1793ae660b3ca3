// The scripted player's drop: first-person, in a lull, up a ladder that
// climbs a building and off it near the top, a fall that takes health.
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/Ladder.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

constexpr double kDropMax = 40;        // seconds the walk, the climb and the fall may take
constexpr float kFootOut = 1.2f;       // metres out from the wall the climb starts
constexpr float kWallNear = 1.0f;      // metres: the wall a ladder climbs stands this close behind it
constexpr float kStepOffBelow = 0.5f;  // metres under the ladder's top the player steps off
constexpr float kLanded = 2.5f;        // metres: a chest this low is back on the ground (1.5 m up standing)

}  // namespace

bool ScriptedPlayer::findTallLadder(TallLadder& ladder) const {
    const auto* walker = world_.findComponent<FPSRigidBodyWalker>();
    if (!walker) return false;
    for (const Ladder* l : world_.findComponents<Ladder>()) {
        const auto* box = l->getComponent<engine::BoxCollider>();
        if (!box) continue;
        const Vec3 at = l->transform().position();
        const float bottom = at.y - box->size().y / 2, top = at.y + box->size().y / 2;
        // On the ground and tall enough that a step off near its top hurts.
        if (std::abs(bottom) > 0.2f || top - kStepOffBelow < walker->fallingDamageThreshold + 1) continue;
        // The wall is on the ladder's thin side: the side a short ray meets a block.
        const Vec3 thin = box->size().x < box->size().z ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
        for (const Vec3& toWall : {thin, -thin}) {
            if (!engine::Physics::raycast(Vec3{at.x, 1, at.z}, toWall, kWallNear, kSightMask)) continue;
            ladder = {Vec3{at.x, 0, at.z}, -toWall, top};
            return true;
        }
    }
    return false;
}

bool ScriptedPlayer::dropFromTheLadder(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all) {
    if (drop_ == Drop::Done || std::string_view(rig_->name()) != "fps") return false;
    if (timedMode()) return false;
    // One outing a level: where there is a pond, the swim.
    TallLadder ladder;
    if (Pond pond; findPond(pond) || !findTallLadder(ladder)) {
        drop_ = Drop::Done;
        return false;
    }
    if (drop_ == Drop::NotYet) {
        // As for the swim: only when the waves are thin, and never in a fight.
        if (all.size() > 1 || fightNear(all)) return false;
        drop_ = Drop::ToTheFoot;
        dropGiveUp_ = now_ + kDropMax;
        if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f sets out for the ladder\n", now_);
    }
    if (now_ > dropGiveUp_) {
        drop_ = Drop::Done;
        holdStick({0, 0});
        return false;
    }
    // Up there the fight waits: the climb and the fall take a few seconds.
    if (drop_ == Drop::ToTheFoot && fightNear(all)) {
        drop_ = Drop::NotYet;
        return false;
    }
    const Vec3 foot = ladder.at + ladder.out * kFootOut;
    switch (drop_) {
        case Drop::ToTheFoot:
            if (flatDistance(foot, chest) > kCornerReached) {
                walkTo(eye, chest, foot);
                return true;
            }
            drop_ = Drop::Climbing;
            [[fallthrough]];
        case Drop::Climbing: {
            // Facing the wall, the view tilted up (the climb is faster looking up), the stick forward.
            const float off = lookAt(eye, Vec3{ladder.at.x, eye.y + 3, ladder.at.z}, false);
            if (chest.y < ladder.top - kStepOffBelow) {
                holdStick({0, off < 30 ? 1.0f : 0.0f});
                return true;
            }
            drop_ = Drop::Falling;
            if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f steps off the ladder at %.1f m\n", now_, chest.y);
            [[fallthrough]];
        }
        case Drop::Falling:
            // Back, away from the wall, off the ladder; let go once down.
            if (chest.y > kLanded) {
                holdStick({0, -1});
                return true;
            }
            holdStick({0, 0});
            drop_ = Drop::Done;
            return false;
        default: return false;
    }
}

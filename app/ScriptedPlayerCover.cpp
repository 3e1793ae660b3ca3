// The scripted player goes for cover: outgunned, hurt or shot at from where it
// cannot shoot back, it walks to the nearest spot no threat sees and waits there.
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Physics.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

constexpr float kCoverRadii[] = {2.5f, 4, 6, 9};  // metres searched for cover, nearest first
constexpr double kCoverRetry = 1.5;               // seconds between searches for cover
constexpr double kCoverWalkMax = 5;               // seconds a walk to cover may take
constexpr double kHoldInCover = 4;                // seconds it waits in cover before it hunts again

}  // namespace

bool ScriptedPlayer::keepGoingToCover(const Vec3& eye, const Vec3& chest, int threats) {
    if (!inCover_) return false;
    // Arrived and unseen, it waits there for the enemies to come round.
    const bool arrived = flatDistance(cover_, chest) < kCornerReached;
    if ((arrived && threats == 0) || now_ > coverGiveUp_) {
        inCover_ = false;
        holdUntil_ = now_ + kHoldInCover;
        // Crouched there, unless the frame's next rule walks on at once.
        wantsCrouch_ = arrived && rig_->crouchesInCover();
        return false;
    }
    if (arrived) {
        // There and still seen: the spot hides less than it promised; fight from here.
        inCover_ = false;
        return false;
    }
    fire(false);
    walkTo(eye, chest, cover_);
    return true;
}

// Outgunned, hurt, or shot at from where it cannot shoot back: break their sight first.
bool ScriptedPlayer::breakSightWhenOutgunned(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all,
                                             const Enemy* target, int threats, float health) {
    const bool outgunned = threats >= 2 || (threats >= 1 && (health < kLowHealth || !target));
    if (!rig_->takesCover() || !outgunned || now_ < nextCoverTry_) return false;
    nextCoverTry_ = now_ + kCoverRetry;
    if (!findCover(eye, chest, all, cover_)) return false;
    inCover_ = true;
    coverGiveUp_ = now_ + kCoverWalkMax;
    fire(false);
    walkTo(eye, chest, cover_);
    return true;
}

bool ScriptedPlayer::findCover(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all, Vec3& cover) {
    RingSearch search{kCoverRadii, kRingDirections, kLongestWalk};
    search.good = [&](const Vec3& end) {
        // Where the view comes along, any spot will do; else one the view still stands over.
        if (!viewFollows_ && flatDistance(end, eye) > kViewLeftBehind - 0.5f) return false;
        // The chest at that spot, at the height it has here.
        const Vec3 at{end.x, chest.y, end.z};
        bool hidden = true;
        for (const Enemy& e : all)
            if (e.threat && !engine::Physics::linecast(e.eye, at, kSightMask)) hidden = false;
        return hidden;
    };
    return nearestOnRings(world_.system<engine::NavigationWorld>(), chest, chest, search, cover);
}

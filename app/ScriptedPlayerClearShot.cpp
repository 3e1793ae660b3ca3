// The scripted player's shot: it aims and fires once the view is on the target,
// and steps to a spot the target shows plainly from when its shots strike cover.
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Physics.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

constexpr float kAimTolerance = 1.2f;  // degrees off the aim point that still fire, at most
constexpr float kAimRadius = 0.2f;     // metres round the aim point a shot may land
// A shot the crosshair shows blocked by cover though the view's line clears it: it steps aside.
constexpr double kBlockedShot = 0.4;                    // seconds of blocked aim before it moves
constexpr double kStepRetry = 1.5;                      // seconds between searches for a clear spot
constexpr double kStepWalkMax = 3;                      // seconds the step may take
constexpr float kStepRadii[] = {0.75f, 1.5f, 2.5f, 4};  // metres searched, nearest first
constexpr float kStepReached = 0.3f;
constexpr float kClearMargin = 0.1f;     // metres round the line to the aim point that must be clear
constexpr float kCrouchDrop = 0.5f;      // metres the view drops in a crouch
constexpr double kFightBreak = 0.2;      // seconds without aiming at a target: the fight broke off
constexpr float kCloseInFireRange = 40;  // metres: walking in on a target, it shoots once this close

// Degrees off the aim point that still fire at a target `distance` metres
// away: within the angle the aim point's own size takes up.
float aimTolerance(float distance) { return std::min(kAimTolerance, std::atan2(kAimRadius, distance) * kDegrees); }

}  // namespace

void ScriptedPlayer::shootFromHere(const Vec3& eye, const Enemy& target) {
    const float off = lookAt(eye, target.aim, false);
    // Fire once the view is on the target: within the angle the aim point's own size takes up.
    const bool onTarget = off < aimTolerance(target.distance);
    const bool clear = onTarget && rig_->shotMeetsEnemy();
    // A fight broken off (for cover, a grenade, a lull) starts afresh.
    if (now_ - aimedAt_ > kFightBreak) blockedBy_ = stepFor_ = nullptr;
    aimedAt_ = now_;
    if (onTarget && !clear) {
        if (blockedBy_ != target.object) blockedSince_ = now_;
        blockedBy_ = target.object;
    } else {
        blockedBy_ = nullptr;
    }
    // Shots that keep striking the cover the target peeks past (the crosshair shows it there, not
    // on the target) are not wasted on it for longer than it takes to see them strike.
    fire(clear || (onTarget && now_ - blockedSince_ < kBlockedShot));
}

bool ScriptedPlayer::stepClear(const Vec3& eye, const Vec3& chest, const Enemy& target) {
    if (now_ - aimedAt_ > kFightBreak) stepFor_ = nullptr;
    if (stepFor_ != target.object || now_ > stepGiveUp_ || flatDistance(step_, chest) < kStepReached) {
        stepFor_ = nullptr;
        if (blockedBy_ != target.object || now_ - blockedSince_ < kBlockedShot || now_ < nextStepTry_) return false;
        nextStepTry_ = now_ + kStepRetry;
        if (!findClearSpot(eye, chest, target, step_)) return false;
        if (traceEvery_ > 0)
            std::fprintf(stderr, "play: t=%.1f steps to (%.1f %.1f) for a clear shot\n", now_, step_.x, step_.z);
        stepFor_ = target.object;
        stepGiveUp_ = now_ + kStepWalkMax;
        blockedBy_ = nullptr;
        replanAt_ = now_;
    }
    // Up and across, the view kept on the target and the fire on it whenever the crosshair shows it.
    wantsCrouch_ = false;
    crouch(false);
    shootFromHere(eye, target);
    strafeToward(chest, step_, true);
    return true;
}

bool ScriptedPlayer::findClearSpot(const Vec3& eye, const Vec3& chest, const Enemy& target, Vec3& spot) {
    // The view stands this far above the chest once up.
    const Vec3 raise{eye.x - chest.x, eye.y - chest.y + (crouched_ ? kCrouchDrop : 0), eye.z - chest.z};
    const Vec3 line = target.aim - (chest + raise);
    const Vec3 side = glm::normalize(Vec3{-line.z, 0, line.x} + Vec3{1e-4f, 0, 0});
    const Vec3 up{0, 1, 0};
    // The target shows plainly from there: the line to the aim point and its neighbours round it.
    auto plain = [&](const Vec3& from) {
        for (const Vec3& shift :
             {Vec3{0, 0, 0}, side * kClearMargin, -side * kClearMargin, up * kClearMargin, -up * kClearMargin})
            if (engine::Physics::linecast(from + shift, target.aim + shift, kSightMask)) return false;
        return true;
    };
    // Crouched, standing up may be all it takes.
    if (crouched_ && plain(chest + raise)) {
        spot = chest;
        return true;
    }
    RingSearch search{kStepRadii, kRingDirections, kLongestWalk};
    search.good = [&](const Vec3& end) { return plain(Vec3{end.x, chest.y, end.z} + raise); };
    Vec3 end;
    if (!nearestOnRings(world_.system<engine::NavigationWorld>(), chest, chest, search, end)) return false;
    spot = Vec3{end.x, chest.y, end.z};
    return true;
}

void ScriptedPlayer::closeIn(const Vec3& eye, const Vec3& chest, const Enemy& target) {
    const float off = lookAt(eye, target.aim, false);
    fire(target.distance < kCloseInFireRange && off < aimTolerance(target.distance));
    strafeToward(chest, target.object->transform().position());
}

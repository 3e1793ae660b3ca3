// The scripted player's hostages: it walks to the nearest kneeling one, round
// the guards in the way, and stays beside it until it is up.
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <cmath>

#include "enemies/Hostage.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

constexpr float kAtHostage =
    2;  // metres from a kneeling hostage (inside the rescue's 2.5) it stands at while the bar runs
constexpr float kBesideHostage = 1.0f;  // metres from the hostage of the spot it walks to
constexpr float kClearOfEnemy = 1.2f;   // metres a spot beside a hostage keeps from any enemy (a guard)
constexpr int kBesideDirections = 8;
constexpr double kBlockedFor = 2;   // seconds without moving on the way to a hostage: something stands in the way
constexpr double kDetourFor = 2.5;  // seconds it walks aside before it tries again
constexpr float kDetourStep = 2;    // metres aside (and one on)
constexpr double kBackOff = 1;      // seconds of a detour spent backing away first

}  // namespace

// A hostage still kneeling: go to it and stay by it until it is up.
bool ScriptedPlayer::stayWithHostage(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all,
                                     const Enemy* nearest) {
    const engine::Object* h = kneelingHostage(chest);
    if (!h) return false;
    const Vec3 at = h->transform().position();
    if (flatDistance(at, chest) > kAtHostage) {
        const Vec3 way = hostageWay(at, chest, all);
        // The first second of a detour backs away from what holds the body, as a
        // person pulls the stick back off a wall before going round.
        if (now_ < detourUntil_ && detourUntil_ - now_ > kDetourFor - kBackOff) {
            holdStick({0, -1});
            return true;
        }
        walkTo(eye, chest, way, true);
        return true;
    }
    // Beside it while its bar runs, crouched: a smaller mark for its guards.
    holdStick({0, 0});
    wantsCrouch_ = rig_->crouchesInCover();
    if (nearest) lookAt(eye, nearest->aim, true);
    return true;
}

const engine::Object* ScriptedPlayer::kneelingHostage(const Vec3& chest) const {
    const engine::Object* best = nullptr;
    float bestDistance = 0;
    for (engine::Object* o : world_.findAllWithTag("Hostage")) {
        const Hostage* h = o->getComponent<Hostage>();
        if (!o->activeInHierarchy() || !h || h->bRescued) continue;
        const Vec3 at = o->transform().position();
        const float d = flatDistance(at, chest);
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

Vec3 ScriptedPlayer::hostageWay(const Vec3& hostage, const Vec3& chest, const std::vector<Enemy>& all) {
    if (flatDistance(chest, movedFrom_) > 0.3f) {
        movedFrom_ = chest;
        movedSince_ = now_;
    }
    if (now_ < detourUntil_) return detour_;
    if (now_ - movedSince_ > kBlockedFor) {
        // Blocked (a guard in the way): a few steps aside and on, past it, then again.
        const Vec2 way = glm::normalize(Vec2{hostage.x - chest.x, hostage.z - chest.z} + Vec2{1e-4f, 0});
        const float side = (detours_++ % 2) ? 1.0f : -1.0f;
        detour_ = chest + Vec3{-way.y * side, 0, way.x * side} * kDetourStep + Vec3{way.x, 0, way.y};
        detourUntil_ = now_ + kDetourFor;
        movedSince_ = detourUntil_;
        return detour_;
    }
    return besideHostage(hostage, chest, all);
}

Vec3 ScriptedPlayer::besideHostage(const Vec3& hostage, const Vec3& chest, const std::vector<Enemy>& all) {
    constexpr float kRadii[] = {kBesideHostage};
    RingSearch beside{kRadii, kBesideDirections};
    beside.free = [&](const Vec3& spot) {
        for (const Enemy& e : all)
            if (flatDistance(e.object->transform().position(), spot) < kClearOfEnemy) return false;
        return true;
    };
    Vec3 best = hostage;
    nearestOnRings(world_.system<engine::NavigationWorld>(), chest, hostage, beside, best);
    return best;
}

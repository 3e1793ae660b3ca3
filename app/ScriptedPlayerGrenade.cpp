// The scripted player's grenade: thrown at a group of enemies in sight that one
// blast reaches, then back to the gun.
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <algorithm>
#include <cstdio>

#include "enemies/ZombieQ.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/PropManagerR.h"
#include "game/PropR.h"
#include "game/WeaponManagerR.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

// Grenades: thrown at two or more enemies in sight that one blast reaches (the rig's reach).
constexpr float kThrowMin = 10, kThrowMax = 28;  // metres
constexpr float kLobPerMetre = 0.12f;            // aim this much higher per metre of throw
constexpr float kThrowTolerance = 3;             // degrees
constexpr double kWeaponSwitch = 1.0;            // seconds the grenade takes to come to hand
constexpr double kAfterThrow = 1.6;              // seconds from the throw to the switch back to the gun
constexpr double kGrenadeGiveUp = 3;             // seconds it waits for a throw before it gives up
constexpr double kGrenadeRetry = 15;             // seconds between grenades

}  // namespace

bool ScriptedPlayer::throwGrenade(const Vec3& eye, const std::vector<Enemy>& all) {
    // The group: the most enemies in sight within a blast's reach of one of them, at throwing range.
    Vec3 centre{0, 0, 0};
    int best = 0;
    auto reach = [&](const Enemy& e) { return rig_->blastReach(e.object->getComponent<ZombieQ>() != nullptr); };
    for (const Enemy& e : all) {
        if (!e.visible || e.distance < kThrowMin || e.distance > kThrowMax || reach(e) <= 0) continue;
        int n = 0;
        Vec3 sum{0, 0, 0};
        for (const Enemy& o : all)
            if (o.visible && glm::length(o.aim - e.aim) < std::min(reach(e), reach(o))) {
                ++n;
                sum += o.aim;
            }
        if (n > best) {
            best = n;
            centre = sum / static_cast<float>(n);
        }
    }
    const double since = now_ - grenadeAt_;
    switch (grenadeStage_) {
        case 0: {
            const PropR* grenades = GameR::propManager ? GameR::propManager->getCurSelectedGrenades() : nullptr;
            if (best < 2 || !grenades || grenades->count <= 0) return false;
            if (!tap("GenageBtn")) return false;
            // The grenade did not come to hand (the gun is mid-reload): later.
            if (GameR::weaponManager && GameR::weaponManager->getCurSelectedGun() != GUNS::BOMB) {
                nextGrenade_ = now_ + kButtonRepeat;
                return false;
            }
            if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f takes a grenade for %d enemies\n", now_, best);
            grenadeStage_ = 1;
            grenadeAt_ = now_;
            holdStick({0, 0});
            fire(false);
            return true;
        }
        case 1: {
            holdStick({0, 0});
            if (best == 0 || since > kGrenadeGiveUp) {
                // The group broke up: back to the gun.
                tap("SwitchBtn");
                grenadeStage_ = 0;
                nextGrenade_ = now_ + kGrenadeRetry;
                return false;
            }
            // Aim above the group: the throw drops on its way.
            const float off = lookAt(eye, centre + Vec3{0, glm::length(centre - eye) * kLobPerMetre, 0}, false);
            if (since < kWeaponSwitch || off > kThrowTolerance) return true;
            rig_->throwGrenade(now_);
            grenadeStage_ = 2;
            grenadeAt_ = now_;
            return true;
        }
        default:
            holdStick({0, 0});
            rig_->afterThrow(since);
            if (since < kAfterThrow) return true;
            fire(false);
            tap("SwitchBtn");
            grenadeStage_ = 0;
            nextGrenade_ = now_ + kGrenadeRetry;
            return true;
    }
}

// The scripted player's swim: first-person, in a lull, off a pond's edge, across
// to its ladder and up.
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "player/Ladder.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

constexpr double kSwimMax = 40;      // seconds the swim in a level's pond may take
constexpr float kSwimRunUp = 4;      // metres from the pond's edge the run-up starts
constexpr float kSwimJumpAt = 1.6f;  // metres from the edge the jump is taken

}  // namespace

bool ScriptedPlayer::findPond(Pond& pond) const {
    for (engine::Object* water : world_.findAllWithTag("Water")) {
        const auto* box = water->getComponent<engine::BoxCollider>();
        if (!box) continue;
        pond.middle = water->transform().position();
        pond.half = box->size() * 0.5f;
        for (const Ladder* l : world_.findComponents<Ladder>()) {
            const Vec3 at = l->transform().position();
            if (std::abs(at.x - pond.middle.x) <= pond.half.x + 0.5f &&
                std::abs(at.z - pond.middle.z) <= pond.half.z + 0.5f) {
                pond.ladder = at;
                return true;
            }
        }
    }
    return false;
}

bool ScriptedPlayer::swimInThePond(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all) {
    if (swim_ == Swim::Done || std::string_view(rig_->name()) != "fps") return false;
    if (timedMode()) return false;
    Pond pond;
    if (!findPond(pond)) {
        swim_ = Swim::Done;
        return false;
    }
    if (fightNear(all)) return false;
    if (swim_ == Swim::NotYet) {
        // It sets out only when the waves are thin (one enemy up at most): a crowd at the water's
        // edge would keep it under.
        if (all.size() > 1) return false;
        swim_ = Swim::ToTheEdge;
        swimGiveUp_ = now_ + kSwimMax;
    }
    if (now_ > swimGiveUp_) {
        swim_ = Swim::Done;
        return false;
    }
    const bool inThePit = chest.y < pond.middle.y + pond.half.y;
    if (swim_ == Swim::ToTheEdge && inThePit) swim_ = Swim::InTheWater;
    if (swim_ == Swim::ToTheEdge) {
        jumpIntoThePond(eye, chest, pond);
        return true;
    }
    if (!inThePit && chest.y > 0.5f) {
        swim_ = Swim::Done;
        holdStick({0, 0});
        return false;
    }
    // Across to the ladder and up it: forward on a ladder climbs.
    holdStick({0, lookAt(eye, Vec3{pond.ladder.x, eye.y, pond.ladder.z}, true) < 20 ? 1.0f : 0.0f});
    return true;
}

void ScriptedPlayer::jumpIntoThePond(const Vec3& eye, const Vec3& chest, const Pond& pond) {
    // In from a side beside the ladder's wall, the one toward the body (a pond in a corner has walls
    // behind it).
    const Vec3 across = glm::normalize(Vec3{pond.middle.x - pond.ladder.x, 0, pond.middle.z - pond.ladder.z});
    Vec3 side{-across.z, 0, across.x};
    const Vec3 fromMiddle{chest.x - pond.middle.x, 0, chest.z - pond.middle.z};
    if (glm::dot(side, fromMiddle) < 0) side = -side;
    const float reach = std::abs(side.x) * pond.half.x + std::abs(side.z) * pond.half.z;
    // The walker will not step off a drop, so the way in is a run-up and a jump from short of the edge.
    const Vec3 runUp = Vec3{pond.middle.x, 0, pond.middle.z} + side * (reach + kSwimRunUp);
    if (!swimLeaning_ && flatDistance(runUp, chest) > kCornerReached) {
        walkTo(eye, chest, runUp);
        return;
    }
    // Straight on at the water, the view on it, and the jump near the edge.
    const float off = lookAt(eye, Vec3{pond.middle.x, eye.y, pond.middle.z}, true);
    if (off < 20) swimLeaning_ = true;
    holdStick({0, swimLeaning_ ? 1.0f : 0.0f});
    if (swimLeaning_ && glm::dot(fromMiddle, side) - reach < kSwimJumpAt) tap("Jump");
}

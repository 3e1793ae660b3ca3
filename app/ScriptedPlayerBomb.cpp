// The scripted player's bombs: in the break-bomb mode, with nobody in sight, it
// walks to the nearest bomb and holds fire on it until it is defused.
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include "engine/core/World.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

constexpr float kAtBomb = 2;             // metres from a bomb it stands at to defuse it
constexpr float kBombAimHeight = 0.25f;  // metres above the bomb's point: the middle of the half that shows
constexpr float kBombAimTolerance = 6;   // degrees off the bomb's middle that still meet its box

}  // namespace

bool ScriptedPlayer::defuseBomb(const Vec3& eye, const Vec3& chest) {
    if (!GameR::modeManager || GameR::modeManager->curMode != GameMode::BreakBomb) return false;
    const engine::Object* bomb = nullptr;
    float best = 1e9f;
    for (engine::Object* b : world_.findAllWithTag("BombBreak")) {
        if (!b->activeInHierarchy()) continue;
        const Vec3 at = b->transform().position();
        const float d = flatDistance(at, chest);
        if (d < best) best = d, bomb = b;
    }
    if (!bomb) return false;
    // Its box stands half in the ground: aim at the half that shows.
    const Vec3 at = bomb->transform().position() + Vec3{0, kBombAimHeight, 0};
    if (best > kAtBomb) {
        rig_->holdFire(now_, false);
        walkTo(eye, chest, bomb->transform().position(), true);
        return true;
    }
    holdStick({0, 0});
    const float off = lookAt(eye, at, false);
    // Fire is held once the view is on the bomb, and kept held while the bar runs.
    rig_->holdFire(now_, off < kBombAimTolerance);
    return true;
}

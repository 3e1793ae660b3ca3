// The scripted player's fingers: the stick, the view's drag, the fire button and
// the display's buttons, as a person's fingers work them.
#include "ScriptedPlayer.h"

#include "LayoutPoint.h"
#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/GameR.h"
#include "player/FPSPlayer.h"
#include "player/PlayerRManager.h"
#include "player/PlayerWeapons.h"
#include "player/SmoothMouseLook.h"
#include "screens/PlayUI.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

// The view is dragged by fingers 2 and 3 in turn: a finger put down again in
// the frame another is lifted must not reuse its id.
constexpr int kStickFinger = 1, kLookFingers[2] = {2, 3};
constexpr Vec2 kStickAt{140, 120};  // layout units
constexpr float kStickReach = 100;  // pixels of full deflection
// The right finger drags inside this strip, clear of the fire button and the
// zoom slider: its lower-left corner in layout units, its size in pixels (it
// fits on the smallest screen, 800 x 480), so a drag is lifted and put down
// again after the same pixels at every screen size.
constexpr Vec2 kLookCorner{320, 330};
constexpr float kLookWidth = 300, kLookHeight = 140, kLookY = 70;  // pixels; kLookY above the corner
constexpr float kLookStepMax = 140;                                // pixels one frame's drag may cover
// Upward and downward a drag from the strip's middle has only this much room:
// a longer one would lift the finger every frame and never turn the view.
constexpr float kLookStepMaxY = 60;
constexpr double kOfferTapInterval = 0.5;  // real seconds between two tries at an offer's exit button
constexpr double kKnifeTapRepeat = 1.0;    // seconds from one tap of the knife button to the next

float wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

}  // namespace

void ScriptedPlayer::dismissOffer() {
    // An offer that stops the game (a weapon to try, at a level start) closes with
    // its exit button once that shows; the game's time stands still meanwhile,
    // so the real clock paces the taps.
    const double real = world_.clock().realtime;
    if (real < nextOfferTap_) return;
    nextOfferTap_ = real + kOfferTapInterval;
    if (tap("BtnExit") && traceEvery_ > 0) std::fprintf(stderr, "play: closes an offer\n");
}

bool ScriptedPlayer::tap(std::string_view button) {
    try {
        world_.system<engine::UiSystem>().click(button);
        return true;
    } catch (const engine::UiError&) {
        return false;  // not on the screen now
    }
}

void ScriptedPlayer::crouch(bool down) {
    if (crouched_ == down || !tap("Crouch")) return;
    crouched_ = down;
    if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f %s\n", now_, down ? "crouches in cover" : "stands up");
}

void ScriptedPlayer::sprint(bool wanted) {
    if (wanted == sprintHeld_) return;
    const engine::Object* p = world_.findWithTag("Player");
    const FPSPlayer* body = p ? p->getComponent<FPSPlayer>() : nullptr;
    if (!body || body->sprint == engine::Key::None) return;
    engine::ScriptedInput& input = world_.system<engine::InputSystem>().script();
    if (wanted) input.keyDown(body->sprint);
    else input.keyUp(body->sprint);
    sprintHeld_ = wanted;
}

bool ScriptedPlayer::knifeInHand() const {
    const PlayerWeapons* set = world_.findComponent<PlayerWeapons>();
    return set && set->meleeSlot() >= 0 && set->currentWeapon == set->meleeSlot();
}

void ScriptedPlayer::knife(bool wanted) {
    const PlayerWeapons* set = world_.findComponent<PlayerWeapons>();
    if (!set || set->meleeSlot() < 0 || now_ < nextKnifeTap_ || knifeInHand() == wanted) return;
    // The switch takes a fifth of a second and the knife is ready after it: the next tap waits.
    if (!tap("FpsKnife")) return;
    nextKnifeTap_ = now_ + kKnifeTapRepeat;
    if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f %s the knife\n", now_, wanted ? "draws" : "puts away");
}

bool ScriptedPlayer::scoped() const {
    if (const PlayUI* ui = PlayUI::playUIScript.get(); ui && ui->bSight) return true;
    const engine::Object* overlay = PlayerRManager::sightObject.get();
    return overlay && overlay->activeInHierarchy();
}

float ScriptedPlayer::lookAt(const Vec3& eye, const Vec3& point, bool level) {
    const SmoothMouseLook& look = *SmoothMouseLook::smoothMouseLook;
    const Vec3 d = glm::inverse(look.originalRotation) * (point - eye);
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-3f) return 0;
    const float yaw = std::atan2(d.x, d.z) * kDegrees;
    const float pitch = level ? 0 : std::atan2(d.y, flat) * kDegrees;
    dragView(wrap180(yaw - look.rotationX), pitch - look.rotationY);

    // How far the view itself is off: it follows the drag smoothly.
    const Vec3 want = glm::normalize(point - eye);
    const Vec3 facing = engine::Camera::mainCamera()->transform().forward();
    const Vec3 wantFlat = level ? glm::normalize(Vec3{want.x, 0, want.z}) : want;
    const Vec3 facingFlat = level ? glm::normalize(Vec3{facing.x, 0, facing.z}) : facing;
    return std::acos(std::clamp(glm::dot(wantFlat, facingFlat), -1.0f, 1.0f)) * kDegrees;
}

void ScriptedPlayer::dragView(float yawDegrees, float pitchDegrees) {
    const SmoothMouseLook& look = *SmoothMouseLook::smoothMouseLook;
    const engine::Camera* camera = engine::Camera::mainCamera();
    // Degrees of turn per pixel of drag, as the look computes it.
    const float perPixel = look.xSS * GameR::sensitivityValue * camera->fieldOfView * SmoothMouseLook::kFovFactor;
    if (perPixel <= 0) return;
    Vec2 drag{yawDegrees / perPixel, pitchDegrees / perPixel};
    if (std::abs(drag.x) < 0.05f && std::abs(drag.y) < 0.05f) return;
    drag.x = std::clamp(drag.x, -kLookStepMax, kLookStepMax);
    drag.y = std::clamp(drag.y, -kLookStepMaxY, kLookStepMaxY);

    engine::ScriptedInput& input = world_.system<engine::InputSystem>().script();
    const Vec2 corner = app::layoutPoint(kLookCorner);
    const float x = lookAt_.x + drag.x, y = lookAt_.y + drag.y;
    if (!lookDown_ || x < corner.x || x > corner.x + kLookWidth || y < corner.y || y > corner.y + kLookHeight) {
        // Out of room: lift the finger and put it down again in the middle of the strip.
        if (lookDown_) input.touchUp(kLookFingers[lookFinger_]);
        lookFinger_ ^= 1;
        lookAt_ = corner + Vec2{kLookWidth / 2, kLookY};
        input.touchDown(kLookFingers[lookFinger_], lookAt_);
        lookDown_ = true;
        return;
    }
    lookAt_ = {x, y};
    input.touchMove(kLookFingers[lookFinger_], lookAt_);
}

void ScriptedPlayer::holdStick(Vec2 deflection) {
    engine::ScriptedInput& input = world_.system<engine::InputSystem>().script();
    if (deflection == Vec2{0, 0}) {
        if (stickDown_) input.touchUp(kStickFinger);
        stickDown_ = false;
        return;
    }
    if (!stickDown_) {
        input.touchDown(kStickFinger, app::layoutPoint(kStickAt));
        stickDown_ = true;
        return;
    }
    input.touchMove(kStickFinger, app::layoutPoint(kStickAt) + deflection * kStickReach);
}

void ScriptedPlayer::fire(bool wanted) { rig_->fire(now_, wanted); }

void ScriptedPlayer::letGo() {
    engine::ScriptedInput& input = world_.system<engine::InputSystem>().script();
    if (stickDown_) input.touchUp(kStickFinger);
    if (lookDown_) input.touchUp(kLookFingers[lookFinger_]);
    stickDown_ = lookDown_ = false;
    rig_->letGo();
}

/*
 * Turns the player's view from finger drags and mouse axes. Each frame runs lookStep once per
 * finger, or once with index 0 when there is none, and then decays the recoil once. A step adds
 * its input to the clamped angles rotationX and rotationY, then eases the transform toward the
 * rotation aimRotation builds from them.
 */
#include "player/SmoothMouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/GameR.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "player/MoveR.h"

engine::Handle<SmoothMouseLook> SmoothMouseLook::smoothMouseLook;

ZK_PROCESS_STATE_VALUES(SmoothMouseLook, SmoothMouseLook::smoothMouseLook);

namespace {
constexpr float kDesktopMouseFactor = 10;
}

void SmoothMouseLook::bind(engine::ClassBinder<SmoothMouseLook>& b) {
    b.field("minimumX", &SmoothMouseLook::minimumX);
    b.field("maximumX", &SmoothMouseLook::maximumX);
    b.field("minimumY", &SmoothMouseLook::minimumY);
    b.field("maximumY", &SmoothMouseLook::maximumY);
    b.field("smoothSpeed", &SmoothMouseLook::smoothSpeed);
    b.field("sensitivity", &SmoothMouseLook::sensitivity);
}

void SmoothMouseLook::onCreate() { LevelRules::current().PlacePlayer(); }

void SmoothMouseLook::onStart() {
    smoothMouseLook = this;
    sensitivity = GameR::sensitivityValue;
    sensitivityAmt = sensitivity;
    // Replaces the bound value. A later change of GameR::smoothSpeed reaches only
    // UpdateSmoothMouseLook, whereas lookStep reads GameR::sensitivityValue afresh.
    smoothSpeed = GameR::smoothSpeed;
    if (engine::RigidBody* body = getComponent<engine::RigidBody>()) body->setFreezeRotation(true);
    myTransform = &transform();
    originalRotation = transform().localRotation();
    xSS = kBaseTurn;
}

void SmoothMouseLook::onFrame() {
    const int count = engine::Input::touchCount();
    if (count == 0 || engine::Device::isEditor()) UpdateSmoothMouseLook2(0);
    else
        for (int i = 0; i < count; ++i) UpdateSmoothMouseLook2(i);
    decayRecoil();
}

void SmoothMouseLook::decayRecoil() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    // Floored at zero so that a long frame ends the recoil instead of flipping its sign.
    const float keep = std::max(0.0f, 1 - kRecoilReturn * dt);
    recoilX *= keep;
    recoilY *= keep;
}

void SmoothMouseLook::UpdateSmoothMouseLook2(int touchi) { lookStep(touchi, smoothSpeed, true); }

void SmoothMouseLook::UpdateSmoothMouseLook(int touchi) { lookStep(touchi, GameR::smoothSpeed, false); }

void SmoothMouseLook::lookStep(int touchi, float smoothing, bool withRecoil) {
    const float timeScale = engine::Time::timeScale();
    const float smoothDt = engine::Time::smoothDeltaTime();
    // Also guards the division by timeScale below.
    if (timeScale <= 0 || smoothDt <= 0) return;

    // Outside play (paused, over, under a panel) no drag turns the view; the
    // view still settles on where the look was.
    const bool live = LevelState::InputLive();
    float dx = 0, dy = 0;
    const engine::Camera* cam = engine::Camera::mainCamera();
    // Scales with the field of view, so zooming from 60 to 20 degrees turns a third as fast;
    // without a main camera input turns nothing.
    const float turn = GameR::sensitivityValue * (cam ? cam->fieldOfView : 0) * kFovFactor;
    if (live && !engine::Device::isEditor() && touchi >= 0 && touchi < engine::Input::touchCount()) {
        const engine::Touch t = engine::Input::touch(touchi);
        const MoveR* move = MoveR::inLevel.get();
        const float lookFrom = move ? move->xLeftJoyStick : 0;
        // Touches left of xLeftJoyStick don't turn the view; without a MoveR the limit is 0.
        if (t.position.x >= lookFrom && t.phase == engine::TouchPhase::Moved) {
            dx = xSS * (timeScale * (t.deltaPosition.x * turn));
            dy = xSS * (timeScale * (t.deltaPosition.y * turn));
        }
    }
    // A desktop's mouse turns the view by its raw axes: in the editor in
    // place of the fingers, and in a window (which holds the pointer while a
    // level plays) beside them, once a frame (in the first step).
    if (live && (engine::Device::isEditor() || touchi == 0)) {
        dx += xSS * timeScale * engine::Input::axis("Mouse X") * turn * kDesktopMouseFactor;
        dy += xSS * timeScale * engine::Input::axis("Mouse Y") * turn * kDesktopMouseFactor;
    }

    rotationX += dx * timeScale;
    rotationY += dy * timeScale;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    // Recoil is added after the clamp and kept out of rotationY, so it never builds up in the look
    // angle.
    inputY = withRecoil ? rotationY + recoilY : rotationY;

    const engine::Quat target = aimRotation();
    // At time scale 1, a smoothing of 0.5 covers half the remaining turn in a 1/60 s step and all
    // of it in 1/30 s.
    const float t = std::clamp(smoothing * smoothDt * 60 / timeScale, 0.0f, 1.0f);
    const engine::Quat turned = glm::slerp(transform().rotation(), target, t);
    engine::Vec3 euler = engine::eulerFromQuat(turned);
    // Easing between two turned and tilted views can bring in roll, which would lean the horizon.
    euler.z = 0;
    transform().setRotation(engine::quatFromEuler(euler));
}

engine::Quat SmoothMouseLook::aimRotation() const {
    // The order matters: the tilt is about the right axis already turned by rotationX, and both
    // are relative to the rotation at start.
    return originalRotation * engine::angleAxis(rotationX, engine::kUp) * engine::angleAxis(rotationY, -engine::kRight);
}

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    // The remainder comes first, so with limits of ±360 an angle of 365 becomes 5 and turning goes
    // on past a full circle.
    return std::clamp(std::fmod(angle, 360.0f), min, max);
}

ZK_REGISTER_COMPONENT(SmoothMouseLook)

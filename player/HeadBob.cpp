/*
 * Turns movement input into two sine waves and eases the camera offsets toward them. Both
 * components fetch their input through waveInput, run their timer in advanceWave and write
 * separate fields of the main camera's CameraKick. Ironsights also reads their translateChange for
 * the gun's bob, and GunSway reads HorizontalBob's dampOrg. A waveslice of exactly 0 marks rest
 * and sends both to their resting targets.
 */
#include "player/HeadBob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "player/CameraKick.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/Footsteps.h"
#include "player/ViewMath.h"

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kDamp = 0.1f;  // seconds the offsets take to follow the wave

// The body's walker and the inputs the waves follow (smoothed with axis
// input, raw otherwise); nullptr while time stands still or without a walker.
FPSRigidBodyWalker* waveInput(const engine::Handle<engine::Object>& playerObj, float& horizontal, float& vertical) {
    // The callers divide by dt, so a frame without time must end here.
    if (engine::Time::timeScale() <= 0 || engine::Time::deltaTime() <= 0) return nullptr;
    engine::Object* player = playerObj.get();
    auto* walker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
    if (!walker) return nullptr;
    const auto* body = player->getComponent<FPSPlayer>();
    const bool axis = body && body->useAxisInput;
    horizontal = axis ? walker->inputXSmoothed : walker->inputX;
    vertical = axis ? walker->inputYSmoothed : walker->inputY;
    return walker;
}

enum class Wave { Still, Moving, Stepped };  // Stepped: the timer went past a full wave

// The wave runs while there is strafe input, or forward input on the ground.
Wave advanceWave(float& timer, float& waveslice, float& inputSpeed, float speed, float horizontal, float vertical,
                 bool grounded, float dt) {
    // In the air, forward input alone stops the wave, while strafing keeps it going. Resetting the
    // timer makes the next walk start at the beginning of a wave.
    if (!(horizontal != 0 || (vertical != 0 && grounded))) {
        timer = waveslice = 0;
        return Wave::Still;
    }
    // The sine is taken before the timer moves, so the first moving frame still reads 0 and is
    // treated as rest.
    waveslice = std::sin(timer);
    inputSpeed = std::abs(vertical) > 0.1f ? std::abs(vertical) : std::abs(horizontal);
    timer += speed * inputSpeed * dt;
    if (timer <= kTwoPi) return Wave::Moving;
    // The remainder is kept so that the rhythm doesn't drift: 6.40 becomes about 0.12.
    timer -= kTwoPi;
    return Wave::Stepped;
}

template <class T>
void bindBob(engine::ClassBinder<T>& b) {
    b.order(160);  // after Ironsights has set this frame's speed and amounts
    b.field("playerObj", &T::playerObj);
}

CameraKick* cameraKick() {
    engine::Camera* cam = engine::Camera::mainCamera();
    return cam ? cam->getComponent<CameraKick>() : nullptr;
}

}  // namespace

void VerticalBob::bind(engine::ClassBinder<VerticalBob>& b) { bindBob(b); }

void VerticalBob::onStart() {
    if (!playerObj) playerObj = &object();
}

void VerticalBob::onFrame() {
    const float dt = engine::Time::deltaTime();
    FPSRigidBodyWalker* walker = waveInput(playerObj, horizontal, vertical);
    if (!walker) return;
    midpoint = walker->midPos;

    // The roll timer runs at half speed: at full input the view leans one way for one step and the
    // other way for the next.
    const float rollFrom = timerRoll;
    const Wave wave =
        advanceWave(timer, waveslice, inputSpeed, bobbingSpeed, horizontal, vertical, walker->grounded, dt);
    if (wave != Wave::Still) {
        wavesliceRoll = std::sin(rollFrom);
        timerRoll = rollFrom + bobbingSpeed * 0.5f * dt;
        if (timerRoll > kTwoPi) timerRoll = walker->grounded ? timerRoll - kTwoPi : 0;
    } else {
        timerRoll = wavesliceRoll = 0;
        tempLocalEulerAngles = {0, 0, 0};
    }
    // One footstep per full wave.
    if (wave == Wave::Stepped && !walker->noClimbingSfx)
        if (auto* steps = walker->getComponent<Footsteps>()) steps->FootstepSfx();

    if (waveslice != 0) {
        // Capped at 1 so that moving diagonally bobs no more than moving straight.
        totalAxes = std::clamp(std::abs(horizontal) + std::abs(vertical), 0.0f, 1.0f);
        translateChange = waveslice * bobbingAmount * totalAxes;
        translateChangeRoll = wavesliceRoll * rollingAmount * totalAxes;
        translateChangePitch = waveslice * pitchingAmount * totalAxes;
        // Ironsights delivers bobbingAmount multiplied by 100 dt, which this cancels: an amount of
        // 0.05 at the wave's peak raises the target by 0.05 at any frame rate.
        dampTo = midpoint + translateChange / dt * 0.01f;
        tempLocalEulerAngles = {translateChangePitch, 0, translateChangeRoll};
    } else {
        // At rest the view breathes with a period of about 5 s, 0.015 up and down, or 0.05 when
        // swimming.
        idleYBob = std::sin(1.25f * static_cast<float>(engine::Time::time())) * (walker->swimming ? 0.05f : 0.015f);
        dampTo = midpoint + idleYBob;
        translateChange = 0;
    }

    dampOrg = view::smoothDamp(dampOrg, dampTo, dampVelocity, kDamp, dt);
    if (CameraKick* kick = cameraKick()) {
        kick->dampOriginY = dampOrg;
        kick->bobAngles = view::smoothDamp(kick->bobAngles, tempLocalEulerAngles, dampVelocity2, kDamp, dt);
    }
}

void HorizontalBob::bind(engine::ClassBinder<HorizontalBob>& b) { bindBob(b); }

void HorizontalBob::onStart() {
    if (!playerObj) playerObj = &object();
}

void HorizontalBob::onFrame() {
    const float dt = engine::Time::deltaTime();
    FPSRigidBodyWalker* walker = waveInput(playerObj, horizontal, vertical);
    if (!walker) return;

    advanceWave(timer, waveslice, inputSpeed, bobbingSpeed, horizontal, vertical, walker->grounded, dt);
    if (waveslice != 0) {
        totalAxes = std::clamp(std::abs(horizontal) + std::abs(vertical), 0.0f, 1.0f);
        translateChange = waveslice * bobbingAmount * totalAxes;
        dampTo = translateChange / dt * 0.01f;
    } else {
        // Ironsights reads this for the gun, so a stale value would hold the gun off to one side.
        translateChange = 0;
        dampTo = 0;
    }
    dampOrg = view::smoothDamp(dampOrg, dampTo, dampVelocity, kDamp, dt);
    if (CameraKick* kick = cameraKick()) kick->dampOriginX = dampOrg;
}

ZK_REGISTER_COMPONENT(VerticalBob)
ZK_REGISTER_COMPONENT(HorizontalBob)

/*
 * Sets the weapon root's local rotation each frame from the camera object's look angles plus a yaw
 * and roll from the step wave, and measures how fast the look turns. Copies of the look that trail
 * behind it, targetRotation2 and targetRotationRoll, supply that turn. The result goes to
 * Ironsights as side and raise, which it adds to the gun's position targets; the wave comes from
 * HorizontalBob's dampOrg.
 */
#include "player/GunSway.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/HeadBob.h"
#include "player/Ironsights.h"
#include "player/PlayerWeapons.h"
#include "player/ViewMath.h"
#include "player/WeaponBehavior.h"

void GunSway::bind(engine::ClassBinder<GunSway>& b) {
    b.order(150);
    b.field("cameraObj", &GunSway::cameraObj);
    b.field("playerObj", &GunSway::playerObj);
    b.field("weaponObj", &GunSway::weaponObj);
    b.field("swayAmount", &GunSway::swayAmount);
    b.field("rollSwayAmount", &GunSway::rollSwayAmount);
    b.field("walkBobYawAmount", &GunSway::walkBobYawAmount);
    b.field("walkBobRollAmount", &GunSway::walkBobRollAmount);
    b.field("sprintBobYawAmount", &GunSway::sprintBobYawAmount);
    b.field("sprintBobRollAmount", &GunSway::sprintBobRollAmount);
}

void GunSway::onStart() {
    myTransform = &transform();
    if (!weaponObj) weaponObj = &object();
    if (auto* set = getComponent<PlayerWeapons>()) {
        if (!playerObj) playerObj = set->playerObj;
        if (!cameraObj) cameraObj = set->cameraObj;
    }
    walkBobYawAmount = std::clamp(walkBobYawAmount, 0.0f, 1.0f);
    walkBobRollAmount = std::clamp(walkBobRollAmount, 0.0f, 1.0f);
    sprintBobYawAmount = std::clamp(sprintBobYawAmount, 0.0f, 1.0f);
    sprintBobRollAmount = std::clamp(sprintBobRollAmount, 0.0f, 1.0f);
    // The start values shrink with the walk amounts: a walkBobYawAmount of 0.5 starts the yaw at 8
    // instead of 16.
    gunBobRoll *= walkBobRollAmount;
    gunBobYaw *= walkBobYawAmount;
}

void GunSway::onFrame() {
    const float dt = engine::Time::deltaTime();
    if (engine::Time::timeScale() <= 0 || dt <= 0) return;
    engine::Object* player = playerObj.get();
    engine::Object* cam = cameraObj.get();
    auto* set = getComponent<PlayerWeapons>();
    if (!player || !cam || !set) return;
    auto* walker = player->getComponent<FPSRigidBodyWalker>();
    auto* body = player->getComponent<FPSPlayer>();
    auto* sights = player->getComponent<Ironsights>();
    auto* hBob = player->getComponent<HorizontalBob>();
    WeaponBehavior* weapon = set->current();
    if (!walker || !body || !sights || !hBob || !weapon) return;

    if (!walker->canRun) {
        // Both factors move 60 per second, and the test comes before the step, so they can pass
        // their limit by less than one step. At full amounts the yaw needs about 0.47 s from 12 to
        // -16.
        if (gunBobYaw > -16 * walkBobYawAmount) gunBobYaw -= 60 * dt;
        if (gunBobRoll > 10 * walkBobRollAmount) gunBobRoll -= 60 * dt;
        if (!body->zoomed || sights->reloading || weapon->isMelee()) {
            swingAmt = swayAmount * 0.035f * weapon->swayAmountUnzoomed;
            swingSpeed = swayAmount * 0.00015f * weapon->swayAmountUnzoomed;
            rollSpeed = rollSwayAmount * 0.025f * weapon->swayAmountUnzoomed;
        } else {
            swingAmt = swayAmount * 0.025f * weapon->swayAmountZoomed;
            swingSpeed = swayAmount * 0.0001f * weapon->swayAmountZoomed;
            rollSpeed = rollSwayAmount * 0.075f * weapon->swayAmountZoomed;
        }
    } else {
        swingAmt = swayAmount * 0.02f * weapon->swayAmountUnzoomed;
        swingSpeed = swayAmount * 0.000025f * weapon->swayAmountUnzoomed;
        rollSpeed = 0;
        if (gunBobYaw < 12 * sprintBobYawAmount) gunBobYaw += 60 * dt;
        if (gunBobRoll < 15 * sprintBobRollAmount) gunBobRoll += 60 * dt;
    }

    // The look's angles, with the roll eased toward the camera object's.
    const engine::Vec3 look = cam->transform().localEulerAngles();
    zAxis1 = look.z;
    engine::Camera* main = engine::Camera::mainCamera();
    zAxis2 = view::moveTowards(main ? main->transform().localEulerAngles().z : zAxis1, zAxis1, 0.0625f * dt);
    targetRotation = {look.x, look.y, zAxis2};

    // The gap to the trailing copy divided by dt is a turn rate, so the sway doesn't hang on the
    // frame rate. With swingSpeed 0.00015 and dt 0.02, a gap of 2 degrees gives 0.015, while 5
    // degrees gives 0.0375 and is cut to a swingAmt of 0.035.
    sights->side =
        std::clamp(-view::deltaAngle(targetRotation2.y, targetRotation.y) * swingSpeed / dt, -swingAmt, swingAmt);
    sights->raise =
        std::clamp(view::deltaAngle(targetRotation2.x, targetRotation.x) * swingSpeed / dt, -swingAmt, swingAmt);
    localRoll =
        view::lerpAngle(localRoll, view::deltaAngle(targetRotationRoll, targetRotation.y) * rollSpeed * -3, 5 * dt);

    // The copies catch up only after the gaps were read; with a dampSpeed of 0.001 s, doing this
    // first would leave almost nothing to measure. targetRotationRoll trails for longer, 0.075 s,
    // so the roll outlasts the turn.
    targetRotation2.x = view::smoothDampAngle(targetRotation2.x, targetRotation.x, dampVelocity1, dampSpeed, dt);
    targetRotation2.y = view::smoothDampAngle(targetRotation2.y, targetRotation.y, dampVelocity2, dampSpeed, dt);
    targetRotationRoll = view::smoothDampAngle(targetRotationRoll, targetRotation.y, dampVelocity6, 0.075f, dt);

    const float h = hBob->dampOrg;
    // A wave offset of 0.1 with gunBobYaw at -16 turns the gun by -1.6 degrees, and the sign of h
    // decides the side.
    myTransform->setLocalRotation(engine::quatFromEuler(
        {targetRotation.x, targetRotation.y + h * gunBobYaw, targetRotation.z + localRoll - h * gunBobRoll}));
}

ZK_REGISTER_COMPONENT(GunSway)

#include "player/Ironsights.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "modes/GamePlayR.h"
#include "player/PlayerRManager.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/FireBtnClick.h"
#include "player/HeadBob.h"
#include "player/MoveR.h"
#include "player/PlayerWeapons.h"
#include "player/SmoothMouseLook.h"
#include "player/ViewMath.h"
#include "player/WeaponBehavior.h"

using view::moveTowards;

namespace {

struct BobSet {
    float horizontal, vertical, pitch, roll;
};

// Steps the current amounts toward a set: 0.005 f for the sway and the rise,
// 0.0075 f for pitch and roll.
void stepToward(Ironsights& s, const BobSet& set, float f) {
    s.GBamt = moveTowards(s.GBamt, set.horizontal, 0.005f * f);
    s.HBamt = moveTowards(s.HBamt, set.vertical, 0.005f * f);
    s.HPamt = moveTowards(s.HPamt, set.pitch, 0.0075f * f);
    s.HRamt = moveTowards(s.HRamt, set.roll, 0.0075f * f);
}

// The step waves' amounts for this frame; f = 100 Δt.
void setWaves(VerticalBob& v, HorizontalBob& h, float rise, float roll, float pitch, float sway, float f) {
    v.bobbingAmount = f * rise;
    v.rollingAmount = f * roll;
    v.pitchingAmount = f * pitch;
    h.bobbingAmount = f * sway;
}

// In the air the bob dies away.
void decay(Ironsights& s, float f) {
    if (s.HBamt > 0) s.HBamt -= 0.01f * f;
    if (s.GBamt > 0) s.GBamt -= 0.01f * f;
    if (s.HRamt > 0) s.HRamt -= 0.02f * f;
    if (s.HPamt > 0) s.HPamt -= 0.02f * f;
}

}  // namespace

void Ironsights::bind(engine::ClassBinder<Ironsights>& b) {
    b.order(150);  // after the weapons, before the bobs read their amounts next frame
    b.field("playerObj", &Ironsights::playerObj);
    b.field("weaponObj", &Ironsights::weaponObj);
    b.field("CameraObj", &Ironsights::CameraObj);
    b.field("WeapCameraObj", &Ironsights::WeapCameraObj);
    b.field("gunObj", &Ironsights::gunObj);
    b.field("zoomMode", &Ironsights::zoomMode);
    b.field("defaultFov", &Ironsights::defaultFov);
    b.field("sprintFov", &Ironsights::sprintFov);
    b.field("weaponCamFovDiff", &Ironsights::weaponCamFovDiff);
    b.field("zoomSensitivity", &Ironsights::zoomSensitivity);
    b.field("sightsUpSnd", &Ironsights::sightsUpSnd);
    b.field("sightsDownSnd", &Ironsights::sightsDownSnd);
    b.field("WalkHorizontalBobAmount", &Ironsights::WalkHorizontalBobAmount);
    b.field("WalkVerticalBobAmount", &Ironsights::WalkVerticalBobAmount);
    b.field("WalkBobPitchAmount", &Ironsights::WalkBobPitchAmount);
    b.field("WalkBobRollAmount", &Ironsights::WalkBobRollAmount);
    b.field("WalkBobSpeed", &Ironsights::WalkBobSpeed);
    b.field("CrouchHorizontalBobAmount", &Ironsights::CrouchHorizontalBobAmount);
    b.field("CrouchVerticalBobAmount", &Ironsights::CrouchVerticalBobAmount);
    b.field("CrouchBobPitchAmount", &Ironsights::CrouchBobPitchAmount);
    b.field("CrouchBobRollAmount", &Ironsights::CrouchBobRollAmount);
    b.field("CrouchBobSpeed", &Ironsights::CrouchBobSpeed);
    b.field("ZoomHorizontalBobAmount", &Ironsights::ZoomHorizontalBobAmount);
    b.field("ZoomVerticalBobAmount", &Ironsights::ZoomVerticalBobAmount);
    b.field("ZoomBobPitchAmount", &Ironsights::ZoomBobPitchAmount);
    b.field("ZoomBobRollAmount", &Ironsights::ZoomBobRollAmount);
    b.field("ZoomBobSpeed", &Ironsights::ZoomBobSpeed);
    b.field("SprintHorizontalBobAmount", &Ironsights::SprintHorizontalBobAmount);
    b.field("SprintVerticalBobAmount", &Ironsights::SprintVerticalBobAmount);
    b.field("SprintBobPitchAmount", &Ironsights::SprintBobPitchAmount);
    b.field("SprintBobRollAmount", &Ironsights::SprintBobRollAmount);
    b.field("SprintBobSpeed", &Ironsights::SprintBobSpeed);
}

void Ironsights::onStart() {
    if (!playerObj) playerObj = &object();
    if (auto* walker = getComponent<FPSRigidBodyWalker>()) {
        if (!weaponObj) weaponObj = walker->weaponObj;
        if (!CameraObj) CameraObj = walker->CameraObj;
    }
    nextFov = newFov = defaultFov;
}

void Ironsights::onFrame() {
    const float dt = engine::Time::deltaTime();
    if (engine::Time::timeScale() <= 0 || dt <= 0) return;
    engine::Object* slotObj = gunObj.get();
    engine::Object* player = playerObj.get();
    engine::Object* root = weaponObj.get();
    engine::Camera* cam = engine::Camera::mainCamera();
    if (!slotObj || !player || !root || !cam) return;
    auto* walker = player->getComponent<FPSRigidBodyWalker>();
    auto* body = player->getComponent<FPSPlayer>();
    auto* vBob = player->getComponent<VerticalBob>();
    auto* hBob = player->getComponent<HorizontalBob>();
    auto* weapons = root->getComponent<PlayerWeapons>();
    auto* weapon = slotObj->getComponent<WeaponBehavior>();
    engine::Object* camObj = CameraObj.get();
    auto* look = camObj ? camObj->getComponent<SmoothMouseLook>() : nullptr;
    if (!walker || !body || !vBob || !hBob || !weapons || !weapon) return;
    const float now = static_cast<float>(engine::Time::time());
    engine::Transform& gunT = slotObj->transform();

    // 1. Ease the view and the gun toward last frame's targets.
    newFov = view::smoothDamp(cam->fieldOfView, nextFov, dampVelocity, FovSmoothSpeed, dt);
    engine::Vec3 gunPos = gunT.localPosition();
    newPosX = view::smoothDamp(gunPos.x, nextPosX, dampVelocity2, yDampSpeed, dt);
    newPosY = view::smoothDamp(gunPos.y, nextPosY, dampVelocity3, yDampSpeed, dt);
    if (engine::Object* wc = WeapCameraObj.get())
        if (auto* weaponCam = wc->getComponent<engine::Camera>())
            weaponCam->fieldOfView = cam->fieldOfView - weaponCamFovDiff;
    cam->fieldOfView = newFov;

    // 2. The pose for the input of the moment.
    const float x = walker->inputX, y = walker->inputY;
    MoveR* move = GamePlayR::move.get();
    const bool moving =
        x != 0 || (body->useAxisInput ? std::abs(y) > 0.1f : move && (move->bForward() || move->bBack()));
    const bool gunInHand = !weapon->isMelee();
    const bool zoomedGun = body->zoomed && gunInHand;
    const bool standingTall = !walker->crouched && walker->midPos >= 0.85f * walker->standingCamHeight;
    const bool sprinting = walker->sprintActive && !body->zoomed && !walker->crouched &&
                           walker->midPos >= walker->standingCamHeight && !(x != 0 && std::abs(y) < 0.75f) &&
                           !walker->cancelSprint;
    if (moving) {
        idleX = idleY = 0;
        if (sprinting) {
            sprintBob = 128;
            if (reloading || walker->jumping || walker->fallingDistance >= 0.75f) {
                nextFov = defaultFov;
                gunRunSide = gunRunUp = 1;
                bobMove = -0.01f;
                horizontalGunPosAmt = weapon->weaponUnzoomXPosition;
                switchMove = 0;
            } else {
                nextFov = y != 0 ? sprintFov : defaultFov;
                weaponUnzoomXPositionSprintAmt =
                    moveTowards(weaponUnzoomXPositionSprintAmt, weapon->weaponUnzoomXPositionSprint, 16 * dt);
                gunRunSide = 2;
                horizontalGunPosAmt = weaponUnzoomXPositionSprintAmt + weapon->weaponUnzoomXPosition;
                gunRunUp = std::min(gunRunUp + 0.25f * dt, 1.4f);
                bobMove = gunup + weapon->weaponUnzoomYPositionSprint;
            }
        } else {
            weaponUnzoomXPositionSprintAmt = moveTowards(weaponUnzoomXPositionSprintAmt, 0, 16 * dt);
            gunRunSide = gunRunUp = 1;
            horizontalGunPosAmt = weaponUnzoomXPositionSprintAmt + weapon->weaponUnzoomXPosition;
            nextFov = defaultFov;
            if (reloading) {
                sprintBob = 216;
                sideMove = bobMove = 0;
            } else if (zoomedGun) {
                sprintBob = 96;
                bobMove = 0;
            } else {
                sprintBob = 216;
                if (x == 0 && std::abs(y) <= 0.75f) sideMove = bobMove = 0;
                else if (standingTall) bobMove = -0.005f, sideMove = 0;
                else bobMove = -0.01f, sideMove = -0.0125f;
            }
        }
    } else {
        nextFov = defaultFov;
        horizontalGunPosAmt = weapon->weaponUnzoomXPosition;
        if (weaponUnzoomXPositionSprintAmt > 0) weaponUnzoomXPositionSprintAmt -= 0.25f * dt;
        sprintBob = 96;
        if (!standingTall && !body->zoomed && !reloading) bobMove = -0.005f, sideMove = -0.0125f;
        else bobMove = sideMove = 0;
        const float d = zoomedGun ? 4800.0f : walker->swimming ? 400.0f : 800.0f;
        idleX = std::sin(1.25f * now) / d;
        idleY = std::sin(1.5f * now) / d;
    }

    // 3. Which way the gun leans with the wave, and how far for this weapon.
    bobDir = hBob->waveslice != 0 ? 1.0f : -1.0f;
    sprintBobAmtX = weapon->sprintBobAmountX != 1 && walker->canRun ? sprintBob / weapon->sprintBobAmountX : sprintBob;
    sprintBobAmtY = weapon->sprintBobAmountY != 1 && walker->canRun ? sprintBob / weapon->sprintBobAmountY : sprintBob;

    // 4. The gun takes its eased position.
    gunT.setLocalPosition({newPosX, newPosY, gunPos.z});

    // 5. The gun lifts at a jump's start and drops while falling.
    if (walker->jumping || walker->fallingDistance > 1.25f)
        jumpmove = body->zoomed ? -0.01f : now < walker->airTime + 0.175f ? 0.015f : -0.025f;
    else
        jumpmove = 0;

    // 6. How far the sprint pose has come up.
    gunAnimTime = 0;
    if (engine::Object* mesh = weapon->weaponMesh.get())
        if (auto* anim = mesh->getComponent<engine::Animation>()) {
            const char* clip = weapon->PistolSprintAnim && walker->canRun ? "PistolSprinting" : "RifleSprinting";
            if (const engine::AnimationState* s = anim->state(clip)) gunAnimTime = s->normalizedTime();
        }

    // 7. Through the sights or at the hip; then the bob amounts.
    const float f = 100 * dt;
    const float k = 0.12f / dt;
    const float hBobTerm = bobDir * gunRunSide * k * (hBob->translateChange / sprintBobAmtX);
    const float vBobTerm = bobDir * gunRunUp * k * (vBob->translateChange / sprintBobAmtY);
    const float blood = PlayerRManager::player ? PlayerRManager::player->blood : 0;
    const bool sightsUp = body->zoomed && blood > 1 && now - weapons->switchTime > weapon->readyTime && !reloading &&
                          gunAnimTime < 0.35f && gunInHand && weapons->currentWeapon != 0 &&
                          now > weapon->reloadLastStartTime + weapon->reloadLastTime;
    const bool swimming = walker->swimming;
    if (sightsUp) {
        FovSmoothSpeed = yDampSpeed = 0.09f;
        nextFov = weapon->zoomFOV;
        nextPosX = idleX + weapon->weaponZoomXPosition + side / 1.5f + hBobTerm;
        nextPosY = jumpmove + jumpAmt + climbMove + switchMove + bobMove + idleY + weapon->weaponZoomYPosition +
                   raise / 1.5f + vBobTerm;
        walker->zoomSpeed = true;
        if (!weapon->unarmed && zoomSfxState) {
            if (sightsUpSnd) engine::AudioSource::playClipAtPoint(sightsUpSnd, cam->transform().position());
            zoomSfxState = false;
        }
        if (look) look->sensitivityAmt = look->sensitivity * zoomSensitivity;
        stepToward(*this, {ZoomHorizontalBobAmount, ZoomVerticalBobAmount, ZoomBobPitchAmount, ZoomBobRollAmount}, f);
        vBob->bobbingSpeed = swimming ? ZoomBobSpeed / 2 : ZoomBobSpeed;
        hBob->bobbingSpeed = ZoomBobSpeed * (swimming ? 0.25f : 0.5f);
        setWaves(*vBob, *hBob, HBamt, HRamt, HPamt, GBamt, f);
        return;
    }

    FovSmoothSpeed = 0.18f;
    yDampSpeed = weapons->switching ? 0.2f : 0.18f;
    nextPosX = side + idleX + sideMove + horizontalGunPosAmt + hBobTerm;
    nextPosY = weapon->weaponUnzoomYPosition + idleY + raise + jumpmove + jumpAmt + switchMove + climbMove + bobMove +
               vBobTerm;
    walker->zoomSpeed = false;
    if (!weapon->unarmed && !zoomSfxState) {
        if (sightsDownSnd) engine::AudioSource::playClipAtPoint(sightsDownSnd, cam->transform().position());
        zoomSfxState = true;
    }
    if (look) look->sensitivityAmt = look->sensitivity;

    if (sprinting && !FireBtnClick::bPressedFireBtn) {
        if (walker->grounded)
            stepToward(*this, {SprintHorizontalBobAmount, SprintVerticalBobAmount, SprintBobPitchAmount,
                               SprintBobRollAmount}, f);
        else
            decay(*this, f);
        vBob->bobbingSpeed = SprintBobSpeed;
        hBob->bobbingSpeed = SprintBobSpeed / 2;
        setWaves(*vBob, *hBob, HBamt, HRamt, HPamt, GBamt, f);
        return;
    }
    if (!walker->grounded) {
        decay(*this, f);
    } else if (walker->crouched || walker->midPos < walker->standingCamHeight) {
        stepToward(*this, {CrouchHorizontalBobAmount, CrouchVerticalBobAmount, CrouchBobPitchAmount,
                           CrouchBobRollAmount}, f);
        vBob->bobbingSpeed = CrouchBobSpeed;
        hBob->bobbingSpeed = CrouchBobSpeed / 2;
    } else {
        stepToward(*this, {WalkHorizontalBobAmount, WalkVerticalBobAmount, WalkBobPitchAmount,
                           swimming ? 2 * WalkBobRollAmount : WalkBobRollAmount}, f);
        vBob->bobbingSpeed = swimming ? WalkBobSpeed / 2 : WalkBobSpeed;
        hBob->bobbingSpeed = WalkBobSpeed * (swimming ? 0.25f : 0.5f);
    }
    // At the hip the rise follows the horizontal amount and the sway the vertical one.
    setWaves(*vBob, *hBob, GBamt, HRamt, HPamt, HBamt, f);
}

ZK_REGISTER_COMPONENT(Ironsights)

/*
 * Places the gun in hand and sets the field of view each frame, for aiming or for carrying at the
 * hip. onFrame first eases gun and camera toward the targets left by the previous frame, then
 * works out the next ones from input, jump, sway and bob. The step waves close a loop: speeds and
 * amounts written here to VerticalBob and HorizontalBob come back as their translateChange, which
 * moves the gun. GunSway feeds side and raise, and the walker and the mouse look are told whether
 * the sights are up.
 */
#include "player/Ironsights.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/FireBtnClick.h"
#include "player/HeadBob.h"
#include "player/MoveR.h"
#include "player/PlayerRManager.h"
#include "player/PlayerWeapons.h"
#include "player/SmoothMouseLook.h"
#include "player/ViewMath.h"
#include "player/WeaponBehavior.h"

using view::moveTowards;

namespace {

// The brace lists further down rely on this order; horizontal goes to GBamt and vertical to HBamt.
struct BobSet {
    float horizontal, vertical, pitch, roll;
};

// Steps the current amounts toward a set: 0.005 f for the sway and the rise,
// 0.0075 f for pitch and roll.
void stepToward(Ironsights& s, const BobSet& set, float f) {
    // With f = 100 dt the steps are fixed per second: at dt 0.02, f is 2 and the sway moves 0.01 a
    // frame, or 0.5 a second. A change of stance therefore blends in instead of jumping.
    s.GBamt = moveTowards(s.GBamt, set.horizontal, 0.005f * f);
    s.HBamt = moveTowards(s.HBamt, set.vertical, 0.005f * f);
    s.HPamt = moveTowards(s.HPamt, set.pitch, 0.0075f * f);
    s.HRamt = moveTowards(s.HRamt, set.roll, 0.0075f * f);
}

// The step waves' amounts for this frame; f = 100 Δt.
void setWaves(VerticalBob& v, HorizontalBob& h, float rise, float roll, float pitch, float sway, float f) {
    // The bobs divide rise and sway by dt and multiply them by 0.01, which takes f out again.
    // Changing one side without the other would tie the bob to the frame rate.
    v.bobbingAmount = f * rise;
    v.rollingAmount = f * roll;
    v.pitchingAmount = f * pitch;
    h.bobbingAmount = f * sway;
}

// In the air the bob dies away.
void decay(Ironsights& s, float f) {
    // The test precedes the step, so an amount can end slightly below zero, by less than one step;
    // stepToward brings it back on the ground.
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
    // The first frame eases toward nextFov before any pose has been chosen, so it needs a usable
    // target.
    nextFov = newFov = defaultFov;
}

// What the view reads each frame: the body, its bob, its weapons, the gun in hand.
struct Ironsights::Rig {
    // Built anew each frame after onFrame has checked the pointers, so the steps use these
    // references without tests. Only look can be null, when no SmoothMouseLook was found.
    engine::Camera& cam;
    engine::Transform& gunT;
    FPSRigidBodyWalker& walker;
    FPSPlayer& body;
    VerticalBob& vBob;
    HorizontalBob& hBob;
    PlayerWeapons& weapons;
    WeaponBehavior& weapon;
    SmoothMouseLook* look;
    float dt;
    float now;
};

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
    Rig rig{*cam,
            slotObj->transform(),
            *walker,
            *body,
            *vBob,
            *hBob,
            *weapons,
            *weapon,
            look,
            dt,
            static_cast<float>(engine::Time::time())};

    // The order matters: leanWithTheWave needs the sprintBob chosen by poseForInput, and sightsUp
    // needs the gunAnimTime from readSprintPose. The last step builds the position targets out of
    // bobMove and jumpmove, and when aiming it replaces the nextFov that poseForInput set.
    const engine::Vec3 gunPos = easeTowardTargets(rig);
    const bool sprinting = poseForInput(rig);
    leanWithTheWave(rig);
    rig.gunT.setLocalPosition({newPosX, newPosY, gunPos.z});
    liftForJump(rig);
    readSprintPose(rig);
    if (sightsUp(rig)) aimThroughSights(rig);
    else carryAtHip(rig, sprinting);
}

// The view and the gun ease toward last frame's targets; returns the gun's
// position before the step.
engine::Vec3 Ironsights::easeTowardTargets(const Rig& r) {
    // FovSmoothSpeed and yDampSpeed are smoothing times, also left by the previous frame: 0.09
    // after aiming and 0.18 at the hip, so the sights come up faster than they go down.
    newFov = view::smoothDamp(r.cam.fieldOfView, nextFov, dampVelocity, FovSmoothSpeed, r.dt);
    const engine::Vec3 gunPos = r.gunT.localPosition();
    newPosX = view::smoothDamp(gunPos.x, nextPosX, dampVelocity2, yDampSpeed, r.dt);
    newPosY = view::smoothDamp(gunPos.y, nextPosY, dampVelocity3, yDampSpeed, r.dt);
    if (engine::Object* wc = WeapCameraObj.get())
        if (auto* weaponCam = wc->getComponent<engine::Camera>())
            weaponCam->fieldOfView = r.cam.fieldOfView - weaponCamFovDiff;
    r.cam.fieldOfView = newFov;
    return gunPos;
}

// The field of view, gun offset and bob sizes for the input of the moment;
// returns whether the body sprints.
bool Ironsights::poseForInput(const Rig& r) {
    const FPSRigidBodyWalker& walker = r.walker;
    const WeaponBehavior& weapon = r.weapon;
    const float x = walker.inputX, y = walker.inputY, dt = r.dt;
    MoveR* move = MoveR::inLevel.get();
    // With axis input, a forward value up to 0.1 counts as standing. Otherwise the move buttons
    // decide, and without a MoveR only strafing counts.
    const bool moving =
        x != 0 || (r.body.useAxisInput ? std::abs(y) > 0.1f : move && (move->bForward() || move->bBack()));
    const bool zoomedGun = r.body.zoomed && !weapon.isMelee();
    // The gun pose needs only 85% of the standing height, say 0.85 of 1.0, while a sprint needs
    // all of it, so the gun straightens before the body has fully risen.
    const bool standingTall = !walker.crouched && walker.midPos >= 0.85f * walker.standingCamHeight;
    // Strafing allows a sprint only with strong forward or backward input: x 1 with y 0.5 is no
    // sprint, with y 0.8 it can be one.
    const bool sprinting = walker.sprintActive && !r.body.zoomed && !walker.crouched &&
                           walker.midPos >= walker.standingCamHeight && !(x != 0 && std::abs(y) < 0.75f) &&
                           !walker.cancelSprint;
    if (!moving) {
        nextFov = defaultFov;
        horizontalGunPosAmt = weapon.weaponUnzoomXPosition;
        if (weaponUnzoomXPositionSprintAmt > 0) weaponUnzoomXPositionSprintAmt -= 0.25f * dt;
        // sprintBob is a divisor in the bob terms, so a larger number means a smaller swing.
        sprintBob = 96;
        if (!standingTall && !r.body.zoomed && !reloading) bobMove = -0.005f, sideMove = -0.0125f;
        else bobMove = sideMove = 0;
        // Larger divisors mean less drift: 1/800 is 0.00125, swimming doubles that, and aiming
        // cuts it to about 0.0002, even in water.
        const float d = zoomedGun ? 4800.0f : walker.swimming ? 400.0f : 800.0f;
        idleX = std::sin(1.25f * r.now) / d;
        idleY = std::sin(1.5f * r.now) / d;
        return sprinting;
    }
    idleX = idleY = 0;
    if (sprinting) {
        sprintBob = 128;
        // Reloading, jumping or a fall of 0.75 or more takes the gun out of the sprint pose,
        // although the body still counts as sprinting.
        if (reloading || walker.jumping || walker.fallingDistance >= 0.75f) {
            nextFov = defaultFov;
            gunRunSide = gunRunUp = 1;
            bobMove = -0.01f;
            horizontalGunPosAmt = weapon.weaponUnzoomXPosition;
            switchMove = 0;
        } else {
            nextFov = y != 0 ? sprintFov : defaultFov;
            weaponUnzoomXPositionSprintAmt =
                moveTowards(weaponUnzoomXPositionSprintAmt, weapon.weaponUnzoomXPositionSprint, 16 * dt);
            gunRunSide = 2;
            horizontalGunPosAmt = weaponUnzoomXPositionSprintAmt + weapon.weaponUnzoomXPosition;
            // From 1 it takes 1.6 s to reach 1.4, so the gun's rise builds up as the sprint goes
            // on.
            gunRunUp = std::min(gunRunUp + 0.25f * dt, 1.4f);
            bobMove = gunup + weapon.weaponUnzoomYPositionSprint;
        }
        return sprinting;
    }
    weaponUnzoomXPositionSprintAmt = moveTowards(weaponUnzoomXPositionSprintAmt, 0, 16 * dt);
    gunRunSide = gunRunUp = 1;
    horizontalGunPosAmt = weaponUnzoomXPositionSprintAmt + weapon.weaponUnzoomXPosition;
    nextFov = defaultFov;
    if (reloading) {
        sprintBob = 216;
        sideMove = bobMove = 0;
    } else if (zoomedGun) {
        sprintBob = 96;
        bobMove = 0;
    } else {
        sprintBob = 216;
        // Walking straight at up to 0.75 leaves the gun in place; faster or sideways movement
        // lowers it a little, and more so when crouched.
        if (x == 0 && std::abs(y) <= 0.75f) sideMove = bobMove = 0;
        else if (standingTall) bobMove = -0.005f, sideMove = 0;
        else bobMove = -0.01f, sideMove = -0.0125f;
    }
    return sprinting;
}

// Which way the gun leans with the wave, and how far for this weapon.
void Ironsights::leanWithTheWave(const Rig& r) {
    const WeaponBehavior& weapon = r.weapon;
    bobDir = r.hBob.waveslice != 0 ? 1.0f : -1.0f;
    // Dividing the divisor enlarges the swing: 128 with a weapon amount of 2 gives 64, twice the
    // movement. Without canRun the weapon's amounts are ignored.
    sprintBobAmtX = weapon.sprintBobAmountX != 1 && r.walker.canRun ? sprintBob / weapon.sprintBobAmountX : sprintBob;
    sprintBobAmtY = weapon.sprintBobAmountY != 1 && r.walker.canRun ? sprintBob / weapon.sprintBobAmountY : sprintBob;
}

// The gun lifts at a jump's start and drops while falling.
void Ironsights::liftForJump(const Rig& r) {
    // With airTime 5.0 the gun is up by 0.015 until 5.175 and then down by 0.025, while a zoomed
    // player gets a steady -0.01. A drop of 1.25 or less without a jump doesn't move it.
    if (r.walker.jumping || r.walker.fallingDistance > 1.25f)
        jumpmove = r.body.zoomed ? -0.01f : r.now < r.walker.airTime + 0.175f ? 0.015f : -0.025f;
    else jumpmove = 0;
}

// How far the sprint pose has come up (the sights wait for it to go down).
void Ironsights::readSprintPose(const Rig& r) {
    // Zero stands when the mesh, its animation or the clip is absent, so such a weapon doesn't
    // wait for the pose in sightsUp.
    gunAnimTime = 0;
    if (engine::Object* mesh = r.weapon.weaponMesh.get())
        if (auto* anim = mesh->getComponent<engine::Animation>()) {
            const char* clip = r.weapon.PistolSprintAnim && r.walker.canRun ? "PistolSprinting" : "RifleSprinting";
            if (const engine::AnimationState* s = anim->state(clip)) gunAnimTime = s->normalizedTime();
        }
}

// The sights come up only for a ready gun in a living hand, not mid-reload
// or mid-switch and not while the sprint pose is still up.
bool Ironsights::sightsUp(const Rig& r) const {
    const WeaponBehavior& weapon = r.weapon;
    const float blood = PlayerRManager::player ? PlayerRManager::player->blood : 0;
    // A switch at 10.0 with a readyTime of 0.6 keeps the sights down through 10.6. Slot 0 and
    // melee weapons never aim, and the reload's own duration is checked besides the reloading
    // flag.
    return r.body.zoomed && blood > 1 && r.now - r.weapons.switchTime > weapon.readyTime && !reloading &&
           gunAnimTime < 0.35f && !weapon.isMelee() && r.weapons.currentWeapon != 0 &&
           r.now > weapon.reloadLastStartTime + weapon.reloadLastTime;
}

float Ironsights::horizontalBobTerm(const Rig& r) const {
    // translateChange carries the factor 100 dt, so 0.12 / dt leaves 12. A sway of 0.05 at the
    // wave's peak, with gunRunSide 2 and a divisor of 128, moves the gun by 12 * 0.05 * 2 / 128,
    // about 0.0094.
    return bobDir * gunRunSide * (0.12f / r.dt) * (r.hBob.translateChange / sprintBobAmtX);
}

float Ironsights::verticalBobTerm(const Rig& r) const {
    return bobDir * gunRunUp * (0.12f / r.dt) * (r.vBob.translateChange / sprintBobAmtY);
}

void Ironsights::aimThroughSights(const Rig& r) {
    const WeaponBehavior& weapon = r.weapon;
    const float f = 100 * r.dt;
    const bool swimming = r.walker.swimming;
    FovSmoothSpeed = yDampSpeed = 0.09f;
    nextFov = weapon.zoomFOV;
    nextPosX = idleX + weapon.weaponZoomXPosition + side / 1.5f + horizontalBobTerm(r);
    nextPosY = jumpmove + jumpAmt + climbMove + switchMove + bobMove + idleY + weapon.weaponZoomYPosition +
               raise / 1.5f + verticalBobTerm(r);
    r.walker.zoomSpeed = true;
    // A true zoomSfxState means the sights are down; flipping it plays each sound once per change
    // rather than every frame.
    if (!weapon.unarmed && zoomSfxState) {
        if (sightsUpSnd) engine::AudioSource::playClipAtPoint(sightsUpSnd, r.cam.transform().position());
        zoomSfxState = false;
    }
    // Computed from the base sensitivity each time, so the zoom factor doesn't pile up over the
    // frames.
    if (r.look) r.look->sensitivityAmt = r.look->sensitivity * zoomSensitivity;
    stepToward(*this, {ZoomHorizontalBobAmount, ZoomVerticalBobAmount, ZoomBobPitchAmount, ZoomBobRollAmount}, f);
    r.vBob.bobbingSpeed = swimming ? ZoomBobSpeed / 2 : ZoomBobSpeed;
    // The sway runs at half the rise's speed, one full swing for two steps.
    r.hBob.bobbingSpeed = ZoomBobSpeed * (swimming ? 0.25f : 0.5f);
    setWaves(r.vBob, r.hBob, HBamt, HRamt, HPamt, GBamt, f);
}

void Ironsights::carryAtHip(const Rig& r, bool sprinting) {
    const WeaponBehavior& weapon = r.weapon;
    const FPSRigidBodyWalker& walker = r.walker;
    const float f = 100 * r.dt;
    const bool swimming = walker.swimming;
    FovSmoothSpeed = 0.18f;
    yDampSpeed = r.weapons.switching ? 0.2f : 0.18f;
    nextPosX = side + idleX + sideMove + horizontalGunPosAmt + horizontalBobTerm(r);
    nextPosY = weapon.weaponUnzoomYPosition + idleY + raise + jumpmove + jumpAmt + switchMove + climbMove + bobMove +
               verticalBobTerm(r);
    r.walker.zoomSpeed = false;
    if (!weapon.unarmed && !zoomSfxState) {
        if (sightsDownSnd) engine::AudioSource::playClipAtPoint(sightsDownSnd, r.cam.transform().position());
        zoomSfxState = true;
    }
    if (r.look) r.look->sensitivityAmt = r.look->sensitivity;

    // With the fire button down, a sprinting player on the ground gets the walking or crouching
    // bob below.
    if (sprinting && !FireBtnClick::bPressedFireBtn) {
        if (walker.grounded)
            stepToward(*this,
                       {SprintHorizontalBobAmount, SprintVerticalBobAmount, SprintBobPitchAmount, SprintBobRollAmount},
                       f);
        else decay(*this, f);
        r.vBob.bobbingSpeed = SprintBobSpeed;
        r.hBob.bobbingSpeed = SprintBobSpeed / 2;
        setWaves(r.vBob, r.hBob, HBamt, HRamt, HPamt, GBamt, f);
        return;
    }
    // In the air the wave speeds keep their last values; only the amounts fall.
    if (!walker.grounded) {
        decay(*this, f);
    } else if (walker.crouched || walker.midPos < walker.standingCamHeight) {
        stepToward(*this,
                   {CrouchHorizontalBobAmount, CrouchVerticalBobAmount, CrouchBobPitchAmount, CrouchBobRollAmount}, f);
        r.vBob.bobbingSpeed = CrouchBobSpeed;
        r.hBob.bobbingSpeed = CrouchBobSpeed / 2;
    } else {
        stepToward(*this,
                   {WalkHorizontalBobAmount, WalkVerticalBobAmount, WalkBobPitchAmount,
                    swimming ? 2 * WalkBobRollAmount : WalkBobRollAmount},
                   f);
        r.vBob.bobbingSpeed = swimming ? WalkBobSpeed / 2 : WalkBobSpeed;
        r.hBob.bobbingSpeed = WalkBobSpeed * (swimming ? 0.25f : 0.5f);
    }
    // At the hip the rise follows the horizontal amount and the sway the vertical one.
    setWaves(r.vBob, r.hBob, GBamt, HRamt, HPamt, HBamt, f);
}

ZK_REGISTER_COMPONENT(Ironsights)

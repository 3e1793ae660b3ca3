#pragma once
// The weapon view on the player: each frame it eases the main camera's field
// of view and the current gun's on-screen position toward the pose of the
// moment (through the sights, at the hip, sprinting or idle), plays the
// sights sounds, slows the look while zoomed and hands the step waves
// (VerticalBob, HorizontalBob) their speeds and amounts. Does nothing
// without a current gun or while the time scale or Δt is 0.
//
// Units: fields of view in degrees; gun positions are local metres of the
// weapon slot; smoothing times in seconds.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

class Ironsights : public engine::Component {
    ZK_COMPONENT(Ironsights, engine::Component)
public:
    enum zoomType : int { hold = 0, toggle = 1, both = 2 };

    engine::Handle<engine::Object> playerObj, weaponObj, CameraObj;  // at start: own object, the walker's links
    engine::Handle<engine::Object> WeapCameraObj;                    // the weapon camera, if any
    engine::Handle<engine::Object> gunObj;                           // the current weapon slot, set by the weapon set
    engine::Handle<engine::Object> gun;                              // its transform's object
    float nextPosX = 0, nextPosY = 0, newPosX = 0, newPosY = 0;
    float dampVelocity = 0, dampVelocity2 = 0, dampVelocity3 = 0;
    float defaultFov = 60, sprintFov = 85, weaponCamFovDiff = 20;
    float nextFov = 60, newFov = 60;
    float FovSmoothSpeed = 0.15f;
    zoomType zoomMode = both;  // the player body derives its zoom delay from it
    float zoomSensitivity = 0.5f;
    std::shared_ptr<engine::AudioClip> sightsUpSnd, sightsDownSnd;
    bool zoomSfxState = true;  // the next sights sound is the raise
    bool reloading = false;    // written by the weapons
    // Bob sets: horizontal amount, vertical amount, pitch, roll, speed.
    float WalkHorizontalBobAmount = 0.11f, WalkVerticalBobAmount = 0.075f, WalkBobPitchAmount = 0.0175f,
          WalkBobRollAmount = 0.01f, WalkBobSpeed = 12;
    float CrouchHorizontalBobAmount = 0.11f, CrouchVerticalBobAmount = 0.075f, CrouchBobPitchAmount = 0.025f,
          CrouchBobRollAmount = 0.055f, CrouchBobSpeed = 8;
    float ZoomHorizontalBobAmount = 0.016f, ZoomVerticalBobAmount = 0.0075f, ZoomBobPitchAmount = 0.001f,
          ZoomBobRollAmount = 0.008f, ZoomBobSpeed = 8;
    float SprintHorizontalBobAmount = 0.135f, SprintVerticalBobAmount = 0.16f, SprintBobPitchAmount = 0.12f,
          SprintBobRollAmount = 0.075f, SprintBobSpeed = 19;
    float horizontalGunPosAmt = -0.02f;
    float weaponUnzoomXPositionSprintAmt = 0;
    // Current bob amounts: vertical, roll, pitch, horizontal.
    float HBamt = 0.075f, HRamt = 0.125f, HPamt = 0.1f, GBamt = 0.075f;
    float gunup = 0.015f;
    float gunRunSide = 1, gunRunUp = 1;
    float sprintBob = 0, sprintBobAmtX = 0, sprintBobAmtY = 0;
    float yDampSpeed = 0;
    float bobDir = 0;
    float bobMove = 0, sideMove = 0;
    float switchMove = 0;  // gun offset while switching weapons
    float climbMove = 0;   // gun offset while climbing
    float jumpmove = 0;
    float jumpAmt = 0;  // the landing dip, from CameraKick
    float idleX = 0, idleY = 0;
    float side = 0, raise = 0;  // the sway, from GunSway
    float gunAnimTime = 0;

    static void bind(engine::ClassBinder<Ironsights>& b);
    void onStart() override;
    void onFrame() override;

private:
    struct Rig;
    // One frame of the view, rule by rule, in this order.
    engine::Vec3 easeTowardTargets(const Rig& r);
    bool poseForInput(const Rig& r);
    void leanWithTheWave(const Rig& r);
    void liftForJump(const Rig& r);
    void readSprintPose(const Rig& r);
    bool sightsUp(const Rig& r) const;
    void aimThroughSights(const Rig& r);
    void carryAtHip(const Rig& r, bool sprinting);
    float horizontalBobTerm(const Rig& r) const;
    float verticalBobTerm(const Rig& r) const;
};

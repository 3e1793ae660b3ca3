#pragma once
// The first-person body: a capsule-shaped rigid body that walks, sprints,
// crouches, jumps, climbs ladders, swims and dives, takes falling and
// drowning damage, rides moving platforms and picks the landing sound from
// the ground below. It sits on the player object beside FPSPlayer and
// Footsteps; its camera object carries the touch look, its weapon object
// the weapon set. Everything runs once per physics step, before the weapon
// and the player body read its flags in that step.
//
// Units: metres, seconds, metres per second; heights are along the body's up axis.
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace engine {
class AudioClip;
class CapsuleCollider;
class RigidBody;
}  // namespace engine
class FPSPlayer;
class Footsteps;
class WeaponBehavior;

class FPSRigidBodyWalker : public engine::Component {
    ZK_COMPONENT(FPSRigidBodyWalker, engine::Component)
public:
    enum sprintType : int { hold = 0, toggle = 1, both = 2 };

    engine::Handle<engine::Object> weaponObj;  // weapon root carrying PlayerWeapons
    engine::Handle<engine::Object> CameraObj;  // camera object carrying the touch look; the body takes its yaw
    engine::Transform* myTransform = nullptr;
    engine::Transform* mainCamTransform = nullptr;

    float inputXSmoothed = 0, inputYSmoothed = 0;  // -1..1
    float inputX = 0, inputY = 0;                  // raw strafe and forward input
    float InputYLerpSpeed = 0, InputXLerpSpeed = 0;

    float walkSpeed = 4, sprintSpeed = 9;
    sprintType sprintMode = both;
    float sprintDelay = 0.4f;
    bool limitedSprint = true;
    bool breathFxState = false;
    float staminaForSprint = 5;  // seconds
    float staminaForSprintAmt = 5;
    bool catchBreathSound = true;
    float jumpSpeed = 3;
    float climbSpeed = 4;
    bool lowerGunForClimb = true;
    float swimSpeed = 4;
    float holdBreathDuration = 15;  // seconds under water before drowning damage
    float limitStrafeSpeed = 1;
    float backwardSpeedPercentage = 0.6f, crouchSpeedPercentage = 0.55f, strafeSpeedPercentage = 0.8f,
          zoomSpeedPercentage = 0.6f;
    float crouchSpeedAmt = 1, speedAmtY = 1, speedAmtX = 1, zoomSpeedAmt = 1;
    bool zoomSpeed = false;  // aiming down the sights slows the body
    float speed = 0;
    float standingCamHeight = 0.9f, crouchingCamHeight = 0.45f;
    float standingCapsuleheight = 2, crouchingCapsuleHeight = 1.25f;
    float crouchingHeightChange = 5, standingHeightChange = 2.25f;  // per second
    float capsuleCastHeight = 0.75f, rayCastHeight = 2.6f;
    float playerHeightMod = 0;
    float crouchHeightPercentage = 0.5f;
    int gravity = 15;           // extra downward acceleration, m/s²
    int slopeLimit = 40;        // degrees
    int maxVelocityChange = 5;  // per step, m/s
    engine::Vec3 moveDirection{0, 0, 0}, velocity{0, 0, 0};
    bool grounded = false, rayTooSteep = false, capsuleTooSteep = false;
    engine::CapsuleCollider* capsule = nullptr;
    engine::Vec3 sweepPos{0, 0, 0}, sweepHeight{0, 0, 0};
    bool parentState = false;
    bool inWater = false, holdingBreath = false, belowWater = false, swimming = false;
    bool canWaterJump = true;
    float swimmingVerticalSpeed = 0, swimStartTime = 0, diveStartTime = 0;
    bool drowning = false;
    float drownStartTime = 0;
    float airTime = 0;
    bool airTimeState = false;
    float fallingDamageThreshold = 5.5f;
    float fallStartLevel = 0, fallingDistance = 0;
    bool falling = false;
    bool climbing = false, noClimbingSfx = false;
    float verticalSpeedAmt = 4;
    float antiBunnyHopFactor = 0.35f;  // seconds after landing before the next jump
    bool jumping = false;
    float jumpTimer = 0;
    bool jumpfxstate = true, jumpBtn = true;
    float landStartTime = 0;
    bool canRun = true, sprintActive = false, sprintBtnState = false;
    float sprintStartTime = 0, sprintStart = -2, sprintEnd = 0;
    bool sprintEndState = false, sprintStartState = false, cancelSprint = false;
    float sprintStopTime = 0;
    bool sprintStopState = true;
    float midPos = 0.9f;  // current eye height
    bool crouched = false, crouchState = false;
    std::shared_ptr<engine::AudioClip> landfx;
    int clipMask = engine::kAllLayers;

    static void bind(engine::ClassBinder<FPSRigidBodyWalker>& b);

    void onCreate() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const engine::Collision& c) override { TrackCollision(c); }
    void onCollisionStay(const engine::Collision& c) override { TrackCollision(c); }
    void onCollisionExit(const engine::Collision& c) override;

    void CalculateFallingDamage(float fallDistance);
    void TrackCollision(const engine::Collision& collision);

private:
    struct Links {
        engine::RigidBody* body = nullptr;
        FPSPlayer* player = nullptr;
        Footsteps* footsteps = nullptr;
        WeaponBehavior* weapon = nullptr;
        engine::Component* look = nullptr;
    };
    bool link(Links& l) const;
    void crouchToggle();
    bool headroomClear() const;
    bool forwardHeld(const Links& l) const;  // forward test of the stick (or axis input)
    bool moveHeld(const Links& l) const;     // forward or back
    void readInput(const Links& l, float dt);
    void airborneStep(const Links& l, float now);
    void groundedStep(const Links& l, float now, float dt);
    void updateSprint(const Links& l, float now, float dt);
    void rampFactors(float dt);
    void updateStance(float dt);
    void climbOrSwim(const Links& l);
    void breathe(const Links& l, float now);
    void groundTest();
    void applyMovement(const Links& l, float now);
    void applyGravity(const Links& l, float now, float dt);
    void playLanding(bool sound) const;
    void playAtCamera(const std::shared_ptr<engine::AudioClip>& clip) const;
    bool groundBelow() const;

    engine::Transform* homeParent_ = nullptr;  // where the body goes back to when a platform's contact ends
};

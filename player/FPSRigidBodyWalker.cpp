/*
 * Moves the player's body with forces on a rigid body, once per physics step. A step reads input,
 * runs the airborne or grounded branch, handles ladders, water and breath, tests for ground, turns
 * the body to the camera's yaw, and last applies movement and gravity. The branch is chosen by the
 * `grounded` flag the previous step's ground test left, while movement uses the fresh one.
 * Collision callbacks supply the contact slope and the platform parent between steps. Jump, crouch
 * and zoom requests come from the shared level controls, and health from the player profile.
 */
#include "player/FPSRigidBodyWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/LevelState.h"
#include "player/FPSPlayer.h"
#include "player/FireBtnClick.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/MoveR.h"
#include "player/PlayerRManager.h"
#include "player/PlayerWeapons.h"
#include "player/SmoothMouseLook.h"
#include "player/WeaponBehavior.h"

using engine::Time;
using engine::Vec3;

namespace {

constexpr int kPlatformLayer = 15;       // moving platforms the body rides
constexpr float kPlatformMaxAngle = 70;  // degrees from up a platform contact may be
constexpr float kCoyoteTime = 0.3f;      // seconds after leaving the ground the body still steers

float angleFromUp(const Vec3& normal) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. A normal of (0.6, 0.8, 0) has a dot product of 0.8 and gives about 37
    // degrees. The normal must not be zero, since it is normalized first.
    float c = std::clamp(glm::dot(glm::normalize(normal), engine::kUp), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// Moves `value` toward `target` by at most `step`, without passing it.
float stepToward(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

// With no profile loaded this is 0, which the rest of the code treats as dead: input is not read
// and applyMovement lets the body topple.
float health() { return PlayerRManager::player ? PlayerRManager::player->blood : 0; }

}  // namespace

void FPSRigidBodyWalker::bind(engine::ClassBinder<FPSRigidBodyWalker>& b) {
    b.order(100);  // before the weapons (110) and the player body (120) in every step
    b.field("weaponObj", &FPSRigidBodyWalker::weaponObj);
    b.field("CameraObj", &FPSRigidBodyWalker::CameraObj);
    // Speeds in m/s, times in seconds, shares of a speed or height from 0 to 1;
    // the body falls (a gravity below 0 sends it up for good) and can change
    // its velocity (a bound below 1 makes it walk backwards or stand).
    b.field("walkSpeed", &FPSRigidBodyWalker::walkSpeed, {0.5, 50});
    b.field("sprintSpeed", &FPSRigidBodyWalker::sprintSpeed, {0.5, 50});
    b.field("sprintMode", &FPSRigidBodyWalker::sprintMode);
    b.field("limitedSprint", &FPSRigidBodyWalker::limitedSprint);
    b.field("staminaForSprint", &FPSRigidBodyWalker::staminaForSprint, {0, 600});
    b.field("catchBreathSound", &FPSRigidBodyWalker::catchBreathSound);
    b.field("jumpSpeed", &FPSRigidBodyWalker::jumpSpeed, {0, 50});
    b.field("climbSpeed", &FPSRigidBodyWalker::climbSpeed, {0.1, 50});
    b.field("lowerGunForClimb", &FPSRigidBodyWalker::lowerGunForClimb);
    b.field("swimSpeed", &FPSRigidBodyWalker::swimSpeed, {0.1, 50});
    b.field("holdBreathDuration", &FPSRigidBodyWalker::holdBreathDuration, {0, 600});
    b.field("backwardSpeedPercentage", &FPSRigidBodyWalker::backwardSpeedPercentage, {0, 1});
    b.field("crouchSpeedPercentage", &FPSRigidBodyWalker::crouchSpeedPercentage, {0, 1});
    b.field("strafeSpeedPercentage", &FPSRigidBodyWalker::strafeSpeedPercentage, {0, 1});
    b.field("zoomSpeedPercentage", &FPSRigidBodyWalker::zoomSpeedPercentage, {0, 1});
    b.field("playerHeightMod", &FPSRigidBodyWalker::playerHeightMod);
    b.field("crouchHeightPercentage", &FPSRigidBodyWalker::crouchHeightPercentage, {0.1, 1});
    b.field("gravity", &FPSRigidBodyWalker::gravity, {0, 100});
    b.field("slopeLimit", &FPSRigidBodyWalker::slopeLimit, {0, 90});
    b.field("maxVelocityChange", &FPSRigidBodyWalker::maxVelocityChange, {1, 100});
    b.field("fallingDamageThreshold", &FPSRigidBodyWalker::fallingDamageThreshold, {0, 1000});
    b.field("antiBunnyHopFactor", &FPSRigidBodyWalker::antiBunnyHopFactor, {0, 10});
    b.field("landfx", &FPSRigidBodyWalker::landfx);
    b.field("clipMask", &FPSRigidBodyWalker::clipMask);
}

void FPSRigidBodyWalker::onCreate() {
    if (auto* body = getComponent<engine::RigidBody>()) {
        body->setFreezeRotation(true);
        body->setUseGravity(true);
    }
    capsule = getComponent<engine::CapsuleCollider>();
    myTransform = &transform();
    // Kept so that onCollisionExit can put the body back under its own parent after riding a
    // platform.
    homeParent_ = transform().parent();
    if (CameraObj) mainCamTransform = &CameraObj->transform();

    // rampFactors uses these shares as lower bounds for factors that otherwise rise to 1. A share
    // above 1 would make crouching, zooming or backing up faster than plain walking.
    backwardSpeedPercentage = std::clamp(backwardSpeedPercentage, 0.0f, 1.0f);
    crouchSpeedPercentage = std::clamp(crouchSpeedPercentage, 0.0f, 1.0f);
    strafeSpeedPercentage = std::clamp(strafeSpeedPercentage, 0.0f, 1.0f);
    zoomSpeedPercentage = std::clamp(zoomSpeedPercentage, 0.0f, 1.0f);
    staminaForSprintAmt = staminaForSprint;

    const float h = playerHeightMod;
    // With playerHeightMod 0 the capsule starts 1.72 high with radius 0.43. The radius stays as
    // set here, while updateStance later grows the height to the standing value of 1.92.
    float capsuleHeight = 1.72f + h;
    if (capsule) {
        capsule->setHeight(capsuleHeight);
        capsule->setRadius(capsuleHeight * 0.25f);
    }
    standingCapsuleheight = h + 2.2f - 0.28f;
    // With height mod 0 and a crouch share of 0.5, the capsule goes from 1.92 to 1.2 and the
    // camera from about 0.81 to 0.40. The extra 1.25 keeps the crouched capsule taller than the
    // bare share would make it.
    crouchingCapsuleHeight = standingCapsuleheight * crouchHeightPercentage * 1.25f;
    standingCamHeight = standingCapsuleheight * 0.42f;
    crouchingCamHeight = crouchHeightPercentage * standingCamHeight;
    // These two are rates in units per second, not heights. With height mod 0, crouching moves at
    // 4.72 and standing up at 1.97, so going down is quicker than rising.
    crouchingHeightChange = h + 5 - 0.28f;
    standingHeightChange = h + 2.25f - 0.28f;
    capsuleCastHeight = h * 0.5f + (h > 1 ? 0.25f : 0.75f);
    rayCastHeight = h + 2.6f - 0.28f;
    // The divisor equals 1.72 / (1.72 + h), so a taller body jumps higher in proportion: h = 0
    // changes nothing and h = 1.72 doubles the value. The field itself is overwritten, so running
    // this twice would scale it twice.
    jumpSpeed = jumpSpeed / (1 - h / capsuleHeight);
}

// Sweeps a capsule slightly narrower than the body upward by playerHeightMod + 0.4 and reports
// whether nothing was hit. Without a capsule it answers false, so a caller keeps the body crouched
// rather than standing it up blindly.
bool FPSRigidBodyWalker::headroomClear() const {
    if (!capsule) return false;
    Vec3 p1 = transform().position();
    Vec3 up = transform().up();
    Vec3 p2 = p1 + up * (capsule->height() / 2);
    engine::RaycastHit hit;
    return !engine::Physics::capsuleCast(p1, p2, capsule->radius() * 0.9f, up, hit, playerHeightMod + 0.4f, clipMask);
}

// Sweeps the same shape as headroomClear, but downward by capsuleCastHeight. It only answers the
// question and leaves `grounded` alone, which is groundTest's to set.
bool FPSRigidBodyWalker::groundBelow() const {
    if (!capsule) return false;
    Vec3 p1 = transform().position();
    Vec3 up = transform().up();
    engine::RaycastHit hit;
    return engine::Physics::capsuleCast(p1, p1 + up * (capsule->height() / 2), capsule->radius() * 0.9f, -up, hit,
                                        capsuleCastHeight, clipMask);
}

// The crouch flag lasts one physics step and the player body clears it at the
// end of that step, before any frame hook runs: the toggle therefore runs at
// the start of each step, where the flag is still seen.
void FPSRigidBodyWalker::crouchToggle() {
    if (!capsule) return;
    if (LevelState::controls.crouch && !swimming && !climbing) {
        if (!crouchState) {
            if (!crouched) {
                crouched = true;
                // Sprint must be dropped here, or the check at the end of this method would stand
                // the body up again on the next step without a crouch request.
                sprintActive = false;
            } else if (headroomClear()) {
                crouched = false;
            }
        }
        // Latches the request, so a flag that stays up for several steps toggles the stance once.
        // It is released on the first step without the flag, or while swimming or climbing.
        crouchState = true;
        return;
    }
    crouchState = false;
    // Sprinting, climbing and swimming all end a crouch, but under a low ceiling the body stays
    // down and this is tried again each step.
    if ((sprintActive || climbing || swimming) && crouched && headroomClear()) crouched = false;
}

// Looks the partners up afresh for one step. False means a required one is absent and the step is
// skipped; the footsteps, the mouse look and the weapon are optional, so users of those must test
// for null.
bool FPSRigidBodyWalker::link(Links& l) const {
    l.body = getComponent<engine::RigidBody>();
    l.player = getComponent<FPSPlayer>();
    l.footsteps = getComponent<Footsteps>();
    if (CameraObj) l.look = CameraObj->getComponent<SmoothMouseLook>();
    if (weaponObj)
        if (auto* set = weaponObj->getComponent<PlayerWeapons>()) l.weapon = set->current();
    return l.body && capsule && CameraObj && mainCamTransform && l.player && weaponObj;
}

// In axis mode this reads the inputY that readInput stored, so it has to run after readInput. In
// button mode it asks the buttons directly.
bool FPSRigidBodyWalker::forwardHeld(const Links& l) const {
    if (l.player->useAxisInput) return inputY > 0;
    MoveR* move = MoveR::inLevel.get();
    return move && move->bForward();
}

// Strafing alone does not count, which is why updateSprint will not run the body sideways.
bool FPSRigidBodyWalker::moveHeld(const Links& l) const {
    if (l.player->useAxisInput) return std::abs(inputY) > 0.1f;
    MoveR* move = MoveR::inLevel.get();
    return move && (move->bForward() || move->bBack());
}

void FPSRigidBodyWalker::onPhysicsStep() {
    Links l;
    if (!link(l)) return;
    if (Time::timeScale() <= 0) return;
    crouchToggle();
    const float now = static_cast<float>(Time::time());
    const float dt = Time::deltaTime();
    const float h = playerHeightMod;
    Vec3 pos = transform().position();
    Vec3 up = transform().up();

    // Chooses the two ends of the capsule that readInput sweeps forward. On the ground the lower
    // end is lifted, so that the floor is less likely to count as an obstacle; in the air it drops
    // below the body's position and the upper end rises with the capsule.
    if (grounded) {
        sweepPos = pos + up * (h * 0.05f + 0.1f);
        sweepHeight = pos + up * (h * 0.375f + 0.75f);
    } else {
        sweepPos = pos - up * (h * 0.1f + 0.2f);
        sweepHeight = pos + up * (capsule->height() * 1.2f + h * 0.6f);
    }
    // Sampled before a jump or climb changes the vertical speed. That is harmless to those
    // changes, because applyMovement discards the y part of the difference it computes from this.
    velocity = l.body->velocity();

    if (health() > 0) readInput(l, dt);

    if (!grounded) {
        airborneStep(l, now);
    } else {
        groundedStep(l, now, dt);
    }

    // climbOrSwim overwrites the vertical velocity, so it must stay out of the way while a jump is
    // under way or it would erase the take-off speed.
    if ((climbing || swimming) && !jumping) climbOrSwim(l);
    breathe(l, now);
    groundTest();

    engine::RaycastHit slope;
    if (engine::Physics::raycast(pos, -up, slope, rayCastHeight, clipMask)) {
        // When the ray hits nothing, the previous slope result and footstep material stay in
        // force.
        rayTooSteep = angleFromUp(slope.normal) > static_cast<float>(slopeLimit) && !inWater;
        if (l.footsteps) l.footsteps->materialType = slope.tag();
    }

    // Full input on both axes has length 1.414; times 0.7071 that is 1, so diagonal walking is no
    // faster than straight walking.
    limitStrafeSpeed = (inputX != 0 && inputY != 0) ? 0.7071f : 1.0f;
    transform().setLocalRotation(engine::quatFromEuler({0, mainCamTransform->localEulerAngles().y, 0}));
    // Only the yaw is taken from the camera, so looking up or down does not tilt the capsule. The
    // world rotation is written last and therefore holds, even under a rotated platform parent.
    transform().setRotation(engine::quatFromEuler({0, mainCamTransform->eulerAngles().y, 0}));

    applyMovement(l, now);
    applyGravity(l, now, dt);
}

void FPSRigidBodyWalker::readInput(const Links& l, float dt) {
    const bool axis = l.player->useAxisInput;
    Joystick* stick = nullptr;
    MoveR* move = MoveR::inLevel.get();
    if (move) stick = move->leftJoystick.get();
    const engine::Vec2 stickPos = stick ? stick->position : engine::Vec2{0, 0};

    // An obstacle ahead holds back forward input only: backing away from a
    // wall, or letting go of the stick, still works.
    const bool wantsForward = axis ? stickPos.y > 0 : (move && move->bForward());
    bool blocked = false;
    if (wantsForward && !climbing) {
        engine::RaycastHit hit;
        if (engine::Physics::capsuleCast(sweepPos, sweepHeight, capsule->radius() * 0.5f, transform().forward(), hit,
                                         playerHeightMod * 0.2f + 0.4f, clipMask)) {
            blocked = true;
            // Only fixed obstacles zero the input; something with a rigid body leaves it as it
            // was, so the player can go on pushing. The rate of 128 makes the smoothing below
            // finish at once: at a 0.02 s step, 128 * 0.02 is capped to 1, against 0.12 of the gap
            // at the normal rate of 6.
            if (!hit.rigidBody && grounded) {
                inputY = 0;
                InputYLerpSpeed = 128;
                if (axis) inputYSmoothed = 0;
            }
        }
    }
    if (!blocked) {
        if (axis) {
            inputY = inputYSmoothed = stickPos.y;
        } else {
            InputYLerpSpeed = swimming ? 3.0f : 6.0f;
        }
    }
    if (axis) {
        inputX = inputXSmoothed = stickPos.x;
        return;
    }
    InputXLerpSpeed = swimming ? 3.0f : 6.0f;
    const bool fwd = move && move->bForward(), back = move && move->bBack();
    const bool left = move && move->bLeft(), right = move && move->bRight();
    // In button mode this method only zeroes the raw inputs, when neither or both of two opposite
    // buttons are down. It does not set them to a non-zero value.
    if (fwd == back) inputY = 0;
    if (left == right) inputX = 0;
    // Capping the share at 1 keeps a long step from overshooting the target and swinging back.
    inputXSmoothed += (inputX - inputXSmoothed) * std::min(1.0f, dt * InputXLerpSpeed);
    inputYSmoothed += (inputY - inputYSmoothed) * std::min(1.0f, dt * InputYLerpSpeed);
}

void FPSRigidBodyWalker::playAtCamera(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (clip && mainCamTransform) engine::AudioSource::playClipAtPoint(clip, mainCamTransform->position());
}

void FPSRigidBodyWalker::playLanding(bool sound) const {
    if (sound && !inWater) playAtCamera(landfx);
    if (!mainCamTransform) return;
    auto* anim = mainCamTransform->object().getComponent<engine::Animation>();
    if (!anim || !anim->state("CameraLand")) return;
    // A second landing during the animation restarts it from the beginning instead of continuing
    // the old one.
    if (anim->isPlaying("CameraLand")) anim->rewind("CameraLand");
    anim->crossFade("CameraLand", 0.35f, engine::PlayMode::StopAll);
}

void FPSRigidBodyWalker::airborneStep(const Links& l, float now) {
    const float height = transform().position().y;
    // groundedStep arms airTimeState, so airTime records the first airborne step only.
    // applyMovement counts the remaining steering time from it.
    if (airTimeState) {
        airTime = now;
        airTimeState = false;
    }
    fallingDistance = fallStartLevel - height;
    if (!falling) {
        falling = true;
        // The fall is measured from where the body left the ground, not from the top of a jump.
        // Jumping on level ground therefore gives a fall of about 0.
        fallStartLevel = height;
        if (jumping && jumpfxstate) {
            playAtCamera(l.player->jumpfx);
            jumpfxstate = false;
        }
    }
}

void FPSRigidBodyWalker::groundedStep(const Links& l, float now, float dt) {
    const float height = transform().position().y;
    const LevelControls& ui = LevelState::controls;
    airTimeState = true;
    if (falling) {
        fallingDistance = 0;
        landStartTime = now;
        falling = false;
        // A landing that ends a jump is left to the jump block further down, so that the sound
        // does not play twice.
        if (fallStartLevel - height > 2 && !jumping) playLanding(true);
        // The threshold decides only whether damage is done; the damage then counts the whole
        // drop. Falling from 20 to 8 with a threshold of 5 gives 2 * 12 = 24, not 2 * 7.
        if (height < fallStartLevel - fallingDamageThreshold && !inWater)
            CalculateFallingDamage(fallStartLevel - height);
    }
    // A jump request while crouched just stands the body up. Resetting landStartTime makes
    // `rested` false below, so the same request cannot also launch a jump in this step.
    if (ui.jump && crouched && headroomClear()) {
        crouched = false;
        landStartTime = now;
    }

    updateSprint(l, now, dt);

    const float target = canRun ? sprintSpeed : (swimming ? swimSpeed : walkSpeed);
    const float rate = canRun ? 12.0f : 16.0f;
    // Speed ramps instead of switching: from 4 to 9 at 12 per second takes about 0.42 s. The band
    // of 0.1 around the target leaves small differences alone.
    if (speed < target - 0.1f) speed = std::min(speed + rate * dt, target);
    else if (speed > target + 0.1f) speed = std::max(speed - rate * dt, target);

    rampFactors(dt);

    if (jumping) {
        // The ground sweep can still reach the floor just after take-off, so the first 0.05 s do
        // not count as a landing. jumpfxstate is false once the jump sound has played, and setting
        // it true again limits this to one landing per jump.
        if (now > jumpTimer + 0.05f && !jumpfxstate) {
            playLanding(true);
            jumpfxstate = true;
        }
        if (now > jumpTimer + 0.25f) {
            // jumpBtn comes back only on a rested step without a jump request, so keeping the
            // request up does not make the body hop repeatedly.
            jumpBtn = false;
            jumping = false;
        }
    }

    const bool rested = now > landStartTime + antiBunnyHopFactor;
    if (ui.jump && !l.player->zoomed && jumpBtn && !crouched && !belowWater && canWaterJump && !climbing && rested &&
        (!rayTooSteep || inWater)) {
        if (!jumping) {
            jumping = true;
            jumpTimer = now;
        }
        Vec3 v = l.body->velocity();
        // jumpSpeed acts as a height here: 4 with gravity 15 gives sqrt(120), about 10.95 m/s,
        // which rises 4 units against that gravity alone. applyGravity also leaves the engine's
        // own gravity on, and that comes on top.
        v.y = std::sqrt(2 * jumpSpeed * static_cast<float>(gravity));
        l.body->setVelocity(v);
    } else if (!ui.jump && rested) {
        jumpBtn = true;
    }

    updateStance(dt);
}

void FPSRigidBodyWalker::updateSprint(const Links& l, float now, float dt) {
    const LevelControls& ui = LevelState::controls;
    FPSPlayer& player = *l.player;
    const float ts = Time::timeScale();
    // The press time that separates a tap from a hold. At 0 every release ends the sprint; at 999
    // a release practically never does, so each press toggles; at 0.4 a short tap leaves the
    // sprint on and a longer press ends it on release. The time scale shrinks the limit too: 0.4
    // at scale 0.35 is 0.14.
    sprintDelay = sprintMode == hold ? 0.0f : sprintMode == toggle ? 999.0f : 0.4f;
    const bool key = FPSPlayer::held(player.sprint);
    if (std::abs(inputY) > 0.1f) {
        if (key && !sprintStartState) {
            sprintStart = now;
            sprintStartState = true;
            sprintEndState = false;
            if (sprintEnd - now < sprintDelay * ts) sprintActive = !sprintActive;
        } else if (!key && !sprintEndState) {
            sprintEnd = now;
            sprintEndState = true;
            sprintStartState = false;
            if (sprintEnd - sprintStart > sprintDelay * ts) sprintActive = false;
        }
    } else if (!key) {
        sprintActive = false;
    }

    const bool weaponZoom = l.weapon && l.weapon->canZoom;
    const bool outOfStamina = limitedSprint && staminaForSprintAmt <= 0;
    if (FPSPlayer::held(player.fire) || FPSPlayer::held(player.reload) || (ui.zoom && weaponZoom) ||
        (player.zoomed && FireBtnClick::bPressedFireBtn) || (std::abs(inputY) < 1 && std::abs(inputX) > 0.1f) ||
        jumping || swimming || climbing || outOfStamina) {
        cancelSprint = true;
        sprintActive = false;
        if (outOfStamina && !breathFxState) {
            if (catchBreathSound) playAtCamera(player.catchBreath);
            breathFxState = true;
        }
    }
    // The block above has already cleared sprintActive, so the cancellation outlasts its step only
    // while the zoom flag is up. Resuming the sprint then takes a new key press.
    if (!sprintActive && !ui.zoom) cancelSprint = false;

    if (moveHeld(l) && sprintActive && !crouched && !cancelSprint && grounded) {
        canRun = true;
        player.zoomed = false;
        sprintStopState = true;
        // Stamina is counted in seconds: it drains and refills at one per second, so a value of 4
        // allows 4 seconds of running and needs 4 to recover.
        if (limitedSprint && staminaForSprintAmt > 0) staminaForSprintAmt -= dt;
    } else {
        if (sprintStopState) {
            sprintStopTime = now;
            sprintStopState = false;
        }
        canRun = false;
        if (limitedSprint && staminaForSprintAmt < staminaForSprint) {
            staminaForSprintAmt = std::min(staminaForSprintAmt + dt, staminaForSprint);
            breathFxState = false;
        }
    }
}

// Each factor moves by 1 per second between its share and 1, so reaching 0.6 takes 0.4 s.
// applyMovement multiplies them, and several slowdowns add up in effect.
void FPSRigidBodyWalker::rampFactors(float dt) {
    zoomSpeedAmt = zoomSpeed ? std::max(zoomSpeedAmt - dt, zoomSpeedPercentage) : std::min(zoomSpeedAmt + dt, 1.0f);
    // The midPos test keeps the crouch slowdown until the camera has risen fully, not just until
    // the crouch flag drops.
    crouchSpeedAmt = (crouched || midPos < standingCamHeight) ? std::max(crouchSpeedAmt - dt, crouchSpeedPercentage)
                                                              : std::min(crouchSpeedAmt + dt, 1.0f);
    speedAmtY = inputY < 0 ? std::max(speedAmtY - dt, backwardSpeedPercentage) : std::min(speedAmtY + dt, 1.0f);
    speedAmtX =
        (inputX != 0 && inputY == 0) ? std::max(speedAmtX - dt, strafeSpeedPercentage) : std::min(speedAmtX + dt, 1.0f);
}

// Moves camera height and capsule height separately, each stopping exactly at its target. A dead
// body and a jump request both lower it as a crouch does, and nothing moves during the first half
// second of the level.
void FPSRigidBodyWalker::updateStance(float dt) {
    if (Time::timeSinceLevelLoad() <= 0.5) return;
    const bool standing = !crouched && health() > 0 && !LevelState::controls.jump;
    float height = capsule->height();
    if (standing) {
        if (midPos < standingCamHeight) midPos = std::min(midPos + standingHeightChange * dt, standingCamHeight);
        if (height < standingCapsuleheight)
            capsule->setHeight(std::min(height + standingHeightChange * dt, standingCapsuleheight));
    } else {
        if (midPos > crouchingCamHeight) midPos = std::max(midPos - crouchingHeightChange * dt, crouchingCamHeight);
        if (height > crouchingCapsuleHeight)
            capsule->setHeight(std::max(height - crouchingHeightChange * dt, crouchingCapsuleHeight));
    }
}

void FPSRigidBodyWalker::climbOrSwim(const Links& l) {
    Vec3 v = l.body->velocity();
    // Without forward input the vertical speed is zeroed on each step, so the body hangs on a
    // ladder instead of sliding down.
    if (!forwardHeld(l)) {
        v.y = 0;
        l.body->setVelocity(v);
        return;
    }
    auto* look = dynamic_cast<SmoothMouseLook*>(l.look);
    const float a = look ? look->inputY : 0;  // pitch, negative looking down
    if (climbing) {
        // With climbSpeed 4, a level view gives 1, a pitch of 36 gives 4 * 36 / 48 + 1 = 4, and
        // -36 gives -2. The 1 added makes a level view climb; the clamp bounds both directions.
        verticalSpeedAmt = std::clamp(climbSpeed * a / 48 + 1, -climbSpeed, climbSpeed);
    } else if (!belowWater) {
        verticalSpeedAmt = a >= -55 ? 0.0f : 1 - std::abs(a / 48) * swimSpeed;
    } else {
        verticalSpeedAmt = (a <= -15 && groundBelow()) ? 0.0f : swimSpeed * a / 48 + 1;
    }
    v.y = verticalSpeedAmt;
    l.body->setVelocity(v);
}

void FPSRigidBodyWalker::breathe(const Links& l, float now) {
    if (holdingBreath) {
        // With a duration of 15, drowning starts after 10 s and damage after 15 s, repeated every
        // 1.75 s. Since the gasp depends on this flag, coming up before two thirds of the time is
        // silent.
        if (now - diveStartTime > holdBreathDuration / 1.5f) drowning = true;
        if (now - diveStartTime > holdBreathDuration && now > drownStartTime) {
            l.player->ApplyDamage(7);
            drownStartTime = now + 1.75f;
        }
    } else if (drowning) {
        playAtCamera(l.player->gasp);
        drowning = false;
    }
}

void FPSRigidBodyWalker::groundTest() {
    Vec3 p1 = transform().position();
    Vec3 up = transform().up();
    engine::RaycastHit hit;
    Footsteps* steps = getComponent<Footsteps>();
    // Trigger volumes (water, ladders) are not ground to stand on.
    if (engine::Physics::capsuleCast(p1, p1 + up * (capsule->height() / 2), capsule->radius() * 0.9f, -up, hit,
                                     capsuleCastHeight, clipMask, engine::QueryTriggers::Ignore)) {
        grounded = true;
        if (steps && !climbing && !inWater && !swimming) {
            // landfx is set together with `grounded`, and groundedStep plays it on the next step,
            // so the landing sound already matches the surface just reached. Unknown tags fall
            // back to dirt.
            const std::string& tag = hit.tag();
            landfx = tag == "Water"   ? steps->waterLand
                     : tag == "Wood"  ? steps->woodLand
                     : tag == "Metal" ? steps->metalLand
                                      : steps->dirtLand;
        }
    } else {
        // Ladders and water count as ground, so that groundedStep keeps handling speed, sprint and
        // stance there.
        grounded = climbing || swimming;
    }
    if (climbing && steps) landfx = steps->dirtLand;
}

void FPSRigidBodyWalker::applyMovement(const Links& l, float now) {
    const bool dead = health() <= 0;
    if (dead || l.player->restarting) {
        // The body falls over and the view stops turning.
        l.body->setFreezeRotation(false);
        if (l.look) l.look->setEnabled(false);
        return;
    }
    if (!(grounded || climbing || swimming || now < airTime + kCoyoteTime)) return;
    // Both the contact and the ray below must report a steep slope, so a single steep edge touched
    // on flat ground does not stop the player. The body is then pushed down instead of steered.
    if (capsuleTooSteep && rayTooSteep && !climbing && !swimming) {
        l.body->addForce({0, -2, 0}, engine::ForceMode::VelocityChange);
        return;
    }
    const float factor = speed * speedAmtX * speedAmtY * crouchSpeedAmt * zoomSpeedAmt;
    moveDirection =
        transform().transformDirection(Vec3(inputXSmoothed * limitStrafeSpeed, 0, inputYSmoothed * limitStrafeSpeed)) *
        factor;
    const float limit = static_cast<float>(maxVelocityChange);
    // The force is the gap between wanted and current velocity, so it fades as the target is
    // reached and also brakes when input stops. Wanting 6 while moving at -6 gives 12, which a
    // limit of 5 cuts to 5 for this step.
    Vec3 change = moveDirection - velocity;
    change.x = std::clamp(change.x, -limit, limit);
    change.z = std::clamp(change.z, -limit, limit);
    change.y = 0;
    if (climbing) {
        if (forwardHeld(l)) change.y = verticalSpeedAmt;
        // Jump and crouch replace the speed taken from the view: with climbSpeed 4 they give 3 and
        // -3. Crouch is tested last and wins if both are set.
        if (LevelState::controls.jump) {
            change.y = climbSpeed * 0.75f;
            if (l.player->useAxisInput) inputYSmoothed = 1;
        }
        if (LevelState::controls.crouch) {
            change.y = climbSpeed * -0.75f;
            if (l.player->useAxisInput) inputYSmoothed = 1;
        }
    }
    l.body->addForce(change, engine::ForceMode::VelocityChange);
}

void FPSRigidBodyWalker::applyGravity(const Links& l, float now, float dt) {
    engine::RigidBody& body = *l.body;
    if (climbing) {
        body.setUseGravity(false);
        return;
    }
    if (!swimming) {
        // Multiplying by the mass makes the fall acceleration equal to `gravity` for a body of any
        // weight.
        body.addForce({0, -static_cast<float>(gravity) * body.mass(), 0});
        body.setUseGravity(true);
        return;
    }
    body.setUseGravity(false);
    // For the first 0.2 s in water the entry speed is left alone. A body that touched ground
    // shortly before and has none below is pushed down, which carries it in from a shore.
    if (now < swimStartTime + 0.2f) {
        if (now < landStartTime + 0.3f && !groundBelow()) body.addForce({0, -6, 0}, engine::ForceMode::VelocityChange);
        return;
    }
    const LevelControls& ui = LevelState::controls;
    float target;
    if (ui.jump && belowWater) {
        target = 3;
        if (holdingBreath) canWaterJump = false;
    } else if (ui.crouch) {
        target = -3;
    } else {
        target = belowWater ? -0.2f : 0.0f;
    }
    // Using jump to rise while holding breath blocks the water jump. It returns only at the
    // surface with jump released, so holding it on the way up does not fling the swimmer out.
    if (!belowWater && !ui.jump) canWaterJump = true;
    // At 4 per second, going from rest to the rising speed of 3 takes 0.75 s; a 0.02 s step
    // changes it by 0.08.
    swimmingVerticalSpeed = stepToward(swimmingVerticalSpeed, target, 4 * dt);
    // The swimmer moves at that vertical speed: added as a change every step
    // it would grow without bound.
    body.addForce({0, swimmingVerticalSpeed - body.velocity().y, 0}, engine::ForceMode::VelocityChange);
}

void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
    if (auto* player = getComponent<FPSPlayer>()) player->ApplyDamage(2 * fallDistance);
}

void FPSRigidBodyWalker::TrackCollision(const engine::Collision& collision) {
    if (!capsule) return;
    const float bottom = transform().position().y - capsule->height() / 2;
    for (const engine::ContactPoint& c : collision.contacts) {
        // Only contacts less than one radius above the bottom count as underfoot. With height
        // 1.92, radius 0.43 and the body at y = 1, the bottom is 0.04 and contacts from 0.47 up,
        // such as walls, are skipped.
        if (c.point.y >= bottom + capsule->radius()) continue;
        const float angle = angleFromUp(c.normal);
        // The first suitable platform becomes the parent, so its motion carries the body.
        // parentState prevents switching to another until onCollisionExit clears it.
        if (!parentState && collision.layer == kPlatformLayer && angle < kPlatformMaxAngle && collision.transform()) {
            transform().setParent(collision.transform());
            parentState = true;
        }
        // Each accepted contact overwrites the last, so the final one in the list decides.
        capsuleTooSteep = angle > static_cast<float>(slopeLimit) && !inWater;
    }
}

// Does not look at which collision ended: any exit detaches the body from a platform and clears
// the water and slope flags. TrackCollision can set the platform and slope state again from later
// contacts.
void FPSRigidBodyWalker::onCollisionExit(const engine::Collision&) {
    if (parentState) transform().setParent(homeParent_);
    parentState = false;
    inWater = false;
    capsuleTooSteep = false;
}

ZK_REGISTER_COMPONENT(FPSRigidBodyWalker)

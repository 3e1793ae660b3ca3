/*
 * Checks how the walker moves the rigid body: walking, sprinting, crouching, jumping, falling,
 * climbing, swimming, riding platforms and being stopped by walls. Tests spawn the rig on the
 * ground, set the stick, a key or a control flag, run fixed steps of 0.02 s, and compare the
 * walker's fields with the body's real velocity. Some states, such as climbing, swimming and a
 * fall in progress, are set straight on the walker instead of being reached through the world. The
 * control flags are cleared as steps run, so a held button has to be set again before every step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FpsRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/LevelState.h"
#include "player/PlayerRManager.h"
#include "player/SmoothMouseLook.h"

using engine::Vec3;

namespace fpstest {
namespace {

using WalkerTest = FpsRigTest;

TEST_F(WalkerTest, SetUpHeightsFollowTheBodyHeight) {
    spawnRig();
    EXPECT_FLOAT_EQ(walker->standingCapsuleheight, 1.92f);
    EXPECT_FLOAT_EQ(walker->crouchingCapsuleHeight, 1.2f);
    EXPECT_FLOAT_EQ(walker->standingCamHeight, 0.8064f);
    EXPECT_FLOAT_EQ(walker->crouchingCamHeight, 0.4032f);
    EXPECT_FLOAT_EQ(walker->crouchingHeightChange, 4.72f);
    EXPECT_FLOAT_EQ(walker->standingHeightChange, 1.97f);
    EXPECT_FLOAT_EQ(walker->capsuleCastHeight, 0.75f);
    EXPECT_FLOAT_EQ(walker->rayCastHeight, 2.32f);
    EXPECT_FLOAT_EQ(walker->jumpSpeed, 3);
    EXPECT_FLOAT_EQ(walker->capsule->radius(), 0.43f);
    // Standing after the first half second: the capsule has grown to its standing height.
    EXPECT_FLOAT_EQ(walker->capsule->height(), 1.92f);
    EXPECT_TRUE(walker->grounded);
}

TEST_F(WalkerTest, StickDirectionsGiveTheirSpeeds) {
    struct Case {
        float x, y;
        float vx, vz;  // velocity after the speed factors have settled
    };
    const float diagonal = 4 * 0.7071f;
    const Case cases[] = {
        {0, 1, 0, 4},                // walking forward
        {1, 1, diagonal, diagonal},  // diagonal: each axis at 0.7071 of the straight speed
        {0, -1, 0, -2.4f},           // backing: 0.6
        {1, 0, 3.2f, 0},             // pure strafing: 0.8
    };
    spawnRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.x << ", " << c.y);
        stick(c.x, c.y);
        seconds(1.5f);
        // The target velocity exactly; the body's, less the ground's friction in the step.
        EXPECT_NEAR(walker->moveDirection.x, c.vx, 1e-3f);
        EXPECT_NEAR(walker->moveDirection.z, c.vz, 1e-3f);
        const Vec3 v = body->velocity();
        EXPECT_NEAR(v.x, c.vx, 0.2f);
        EXPECT_NEAR(v.z, c.vz, 0.2f);
        stick(0, 0);
        // A second without input brings the body to rest, so the next direction isn't measured on
        // top of the last one's speed.
        seconds(1.0f);
        EXPECT_NEAR(glm::length(body->velocity()), 0, 0.1f);
    }
}

TEST_F(WalkerTest, SprintRunsOnStaminaAndCatchesBreathWhenItRunsOut) {
    spawnRig();
    player->sprint = engine::Key::LeftShift;
    stick(0, 1);
    steps(2);
    input().keyDown(engine::Key::LeftShift);
    seconds(1.5f);
    EXPECT_TRUE(walker->sprintActive);
    EXPECT_TRUE(walker->canRun);
    EXPECT_NEAR(body->velocity().z, 9, 0.2f);
    EXPECT_LT(walker->staminaForSprintAmt, walker->staminaForSprint);
    // With the first 1.5 s this makes 6 s of sprinting, a second more than the stamina lasts.
    seconds(4.5f);  // five seconds of stamina are used up
    EXPECT_FALSE(walker->sprintActive);
    EXPECT_FALSE(walker->canRun);
    EXPECT_EQ(plays("heart_beatSound"), 1);  // the catch-breath sound, once
    // The sprint key is still down, yet the speed is back to the walking 4: holding the key
    // doesn't start a new sprint.
    seconds(1.0f);
    EXPECT_NEAR(body->velocity().z, 4, 0.2f);
}

TEST_F(WalkerTest, CrouchStandsUpOnlyWithHeadroom) {
    spawnRig();
    LevelState::controls.crouch = true;
    steps();
    EXPECT_TRUE(walker->crouched);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(walker->capsule->height(), walker->crouchingCapsuleHeight);
    EXPECT_FLOAT_EQ(walker->midPos, walker->crouchingCamHeight);
    // The underside is at 1.9 - 0.2 = 1.7, above the crouched capsule's 1.2 but below the standing
    // 1.92, so the body fits only while crouched.
    engine::Object& ceiling = box("Ceiling", {0, 1.9f, 0}, {4, 0.4f, 4});
    steps();
    LevelState::controls.crouch = true;  // a stand-up request under the low ceiling
    steps();
    EXPECT_TRUE(walker->crouched);
    // Removed at once and not at the end of a step, so the collider can't still block the next
    // stand-up request.
    w().destroyImmediate(ceiling);
    steps();
    LevelState::controls.crouch = true;
    steps();
    EXPECT_FALSE(walker->crouched);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(walker->capsule->height(), walker->standingCapsuleheight);
}

TEST_F(WalkerTest, JumpTakesOffAtTheJumpSpeedAndWaitsAfterLanding) {
    spawnRig();
    LevelState::controls.jump = true;
    steps();
    EXPECT_TRUE(walker->jumping);
    EXPECT_FALSE(LevelState::controls.jump);  // cleared by the player body in the same step
    EXPECT_GT(body->velocity().y, 7);
    seconds(0.1f);
    EXPECT_FALSE(walker->grounded);
    // Holding the jump button through the landing gives no second jump.
    double landed = -1;
    for (int i = 0; i < 150; ++i) {
        LevelState::controls.jump = true;
        steps();
        // The body was seen in the air just before the loop, so the first grounded step is the
        // landing. If it never lands, the value stays -1 and the check below fails.
        if (walker->grounded && landed < 0) landed = now();
    }
    ASSERT_GT(landed, 0);
    EXPECT_FALSE(walker->jumping);
    EXPECT_LT(body->velocity().y, 0.5f);
    // Released, then pressed within the anti-bunny-hop time after a fresh landing: refused.
    LevelState::controls.jump = true;
    steps();
    EXPECT_FALSE(walker->jumping);
    // The same press is accepted after a further 0.4 s, so the refusal above came from the waiting
    // time.
    seconds(0.4f);
    LevelState::controls.jump = true;
    steps();
    EXPECT_TRUE(walker->jumping);
}

TEST_F(WalkerTest, LandingDamageIsTwiceTheDropBeyondTheThreshold) {
    struct Case {
        float drop;
        bool water;
        float damage;
    };
    // Past the threshold the whole drop counts, not just the part above it: 8 costs 16 and 12
    // costs 24, while 5.4 costs nothing. Water takes the damage away altogether.
    const Case cases[] = {{5.4f, false, 0}, {8, false, 16}, {8, true, 0}, {12, false, 24}};
    spawnRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drop " << c.drop << (c.water ? " into water" : ""));
        blood() = 100;
        walker->inWater = c.water;
        walker->falling = true;
        // The walker already stands on the ground, so putting the start of the fall above it makes
        // the next step a landing from exactly that drop.
        walker->fallStartLevel = walker->transform().position().y + c.drop;
        steps();
        EXPECT_FALSE(walker->falling);
        EXPECT_FLOAT_EQ(blood(), 100 - c.damage);
        walker->inWater = false;
    }
}

TEST_F(WalkerTest, ARealFallHurtsByTheHeightFallen) {
    spawnRig();
    // The position is the capsule's middle: 12 plus half of the 1.92 standing height is 12.96.
    walker->transform().setPosition({0, 12.96f, 0});  // feet 12 m above the ground
    seconds(3.0f);
    EXPECT_TRUE(walker->grounded);
    // About 2 × 12, less what the ground cast reaches ahead of the feet.
    EXPECT_NEAR(100 - blood(), 24, 1.5f);
}

TEST_F(WalkerTest, LadderClimbSpeedFollowsThePitch) {
    struct Case {
        float pitch, vy;
    };
    // The speeds fit 1 + pitch / 12, held between -4 and 4. Level gives 1, -24 gives -1, 48 would
    // give 5 and is cut to 4, and -96 would give -7 and is cut to -4.
    const Case cases[] = {{0, 1}, {48, 4}, {-24, -1}, {-96, -4}};
    spawnRig();
    walker->climbing = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
        look->rotationY = c.pitch;
        // The look limits are widened to 100 either way so that the -96 pitch isn't cut down
        // before the walker reads it.
        look->minimumY = -100;
        look->maximumY = 100;
        stick(0, 1);
        steps(3);
        EXPECT_FLOAT_EQ(walker->verticalSpeedAmt, c.vy);
        // The ladder's velocity is set and its step change added on top of it.
        EXPECT_NEAR(body->velocity().y, 2 * c.vy, 0.01f);
        // Back to the same height after each case, so the downward climbs don't end on the ground.
        walker->transform().setPosition({0, 5, 0});
    }
    // Without input the climber hangs still, which works only because gravity is off on the
    // ladder.
    stick(0, 0);
    steps();
    EXPECT_NEAR(body->velocity().y, 0, 0.01f);
    EXPECT_FALSE(body->useGravity());
}

TEST_F(WalkerTest, DrowningHurtsAfterTheHeldBreathAndSurfacingGaspsOnce) {
    spawnRig();
    // All four flags are set by hand, as there is no water in this world; the dive time must be
    // now, since the breath is counted from it.
    walker->swimming = walker->inWater = walker->belowWater = walker->holdingBreath = true;
    walker->diveStartTime = static_cast<float>(now());
    // No health is lost by 14.9 s, though drowning is already flagged. The first 7 goes between
    // 14.9 and 15.1 s, and the second between 16.7 and 16.9 s.
    seconds(14.9f);
    EXPECT_FLOAT_EQ(blood(), 100);
    EXPECT_TRUE(walker->drowning);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(blood(), 93);
    seconds(1.6f);
    EXPECT_FLOAT_EQ(blood(), 93);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(blood(), 86);
    walker->holdingBreath = false;
    seconds(0.5f);
    EXPECT_FALSE(walker->drowning);
    EXPECT_EQ(plays("heart_beatSound"), 1);  // the gasp
}

TEST_F(WalkerTest, AWallAheadStopsOnlyForwardInput) {
    spawnRig();
    // The near face is at 0.9 - 0.2 = 0.7, which leaves 0.27 in front of the capsule's 0.43
    // radius: close ahead, but not touching.
    box("Wall", {0, 1, 0.9f}, {6, 3, 0.4f});
    stick(0, 1);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(walker->inputY, 0);
    EXPECT_FLOAT_EQ(walker->InputYLerpSpeed, 128);
    EXPECT_NEAR(body->velocity().z, 0, 0.1f);
    stick(0, -1);  // backing away from the wall still works
    steps(2);
    EXPECT_FLOAT_EQ(walker->inputY, -1);
    seconds(1.0f);
    EXPECT_LT(body->velocity().z, -2);
    stick(0, 0);  // and so does letting go
    steps();
    EXPECT_FLOAT_EQ(walker->inputY, 0);
}

TEST_F(WalkerTest, APushableObjectAheadDoesNotHoldTheStick) {
    spawnRig();
    // The near face is at 0.7, just as in the wall test, but this box has a rigid body, and that
    // is what must keep the forward input at 1.
    box("Crate", {0, 0.5f, 0.9f}, {1, 1, 0.4f}, "Untagged", true);
    stick(0, 1);
    steps(3);
    EXPECT_FLOAT_EQ(walker->inputY, 1);
}

TEST_F(WalkerTest, AFractionOfHealthIsStillAlive) {
    spawnRig();
    // Half a point would become 0 if health were cut to a whole number, and the walker would then
    // be treated as dead.
    blood() = 0.5f;
    stick(0, 1);
    seconds(1.0f);
    EXPECT_NEAR(walker->moveDirection.z, 4, 1e-3f);
    EXPECT_GT(body->velocity().z, 3.5f);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_TRUE(look->enabled());
    blood() = 0;
    steps();
    EXPECT_FALSE(body->freezeRotation());  // dead: the body falls over
    EXPECT_FALSE(look->enabled());
}

}  // namespace
}  // namespace fpstest

namespace fpstest {
namespace {

TEST_F(WalkerTest, ASwimmerRisesAndSinksAtTheSwimmingSpeed) {
    struct Case {
        bool below, jump, crouch;
        float vy;
    };
    const Case cases[] = {
        {true, true, false, 3},       // up toward the surface
        {true, false, true, -3},      // down
        {true, false, false, -0.2f},  // sinking slowly
        {false, false, false, 0},     // floating at the surface
    };
    spawnRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "below " << c.below << " jump " << c.jump << " crouch " << c.crouch);
        // High above the ground, so that sinking at 3 per second for 1.5 s never touches it.
        walker->transform().setPosition({0, 20, 0});
        walker->swimming = walker->inWater = true;
        walker->belowWater = c.below;
        // The cases run in order and keep the last speed. The longest change, from 3 down to -3,
        // is 6 at 4 per second, which takes exactly these 1.5 s.
        for (int i = 0; i < 75; ++i) {  // 1.5 s: the speed moves at 4 per second
            LevelState::controls.jump = c.jump;
            LevelState::controls.crouch = c.crouch;
            steps();
        }
        EXPECT_NEAR(walker->swimmingVerticalSpeed, c.vy, 1e-4f);
        EXPECT_NEAR(body->velocity().y, c.vy, 0.01f);
        EXPECT_FALSE(body->useGravity());
    }
}

TEST_F(WalkerTest, APlatformCarriesTheBodyUntilTheContactEnds) {
    spawnRig();
    // Created unawake so that the layer, collider and kinematic body are in place before it wakes.
    engine::Object& platform = w().createObjectUnawake("Platform");
    platform.setLayer(15);
    platform.transform().setPosition({0, 0.25f, 0});
    platform.addComponent<engine::BoxCollider>().setSize({6, 0.5f, 6});
    platform.addComponent<engine::RigidBody>().setKinematic(true);
    w().wake(platform);
    // The platform's top is at 0.5 and the feet are at 1.6 - 0.96 = 0.64, so the body drops a
    // short way onto it and makes contact.
    walker->transform().setPosition({0, 1.6f, 0});
    seconds(1.0f);
    ASSERT_TRUE(walker->parentState);
    EXPECT_EQ(walker->transform().parent(), &platform.transform());
    const float x0 = walker->transform().position().x;
    // 50 steps of 0.02 m move the platform one metre in one second; no stick input is given, so
    // the walker moves only by being carried.
    for (int i = 0; i < 50; ++i) {
        platform.transform().setPosition(platform.transform().position() + Vec3(0.02f, 0, 0));
        steps();
    }
    EXPECT_NEAR(walker->transform().position().x - x0, 1.0f, 0.15f);  // the platform's metre, give or take its push
    walker->transform().setPosition({20, 1.2f, 0});                   // off the platform, onto the ground
    seconds(0.5f);
    EXPECT_FALSE(walker->parentState);
    EXPECT_NE(walker->transform().parent(), &platform.transform());
}

}  // namespace
}  // namespace fpstest

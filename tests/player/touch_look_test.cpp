/*
 * Swipes fingers across the screen and checks how far the camera turns. A finger's movement in a
 * frame is added to the yaw and pitch targets, scaled by field of view and sensitivity, and the
 * camera's rotation then eases towards them over later frames. Recoil goes into the pitch input
 * apart from those targets and fades out by itself. Creating the look component also moves the
 * player to the spawn point of the chosen level, so the last test sets up its map and level before
 * adding it.
 */
#include <gtest/gtest.h>

#include "PlayerTest.h"
#include "enemies/GangsterManagerS.h"
#include "engine/core/World.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "modes/GameManagerR.h"
#include "modes/GamePlayR.h"
#include "player/MoveR.h"
#include "player/SmoothMouseLook.h"

using engine::Vec2;

namespace {

// Degrees one pixel turns at field of view 60 and sensitivity 0.5.
constexpr float kDegreesPerPixel = 0.18f * 0.5f * 60 * 0.0167f;

// Builds the camera with the movement and game-play components in place before the look is added.
class TouchLookTest : public playertest::PlayerTest {
protected:
    SmoothMouseLook& build(float fov = 60) {
        camera = &mainCamera(fov);
        games().addComponent<MoveR>();
        games().addComponent<GamePlayR>();
        look = &camera->addComponent<SmoothMouseLook>();
        frames(1);  // started
        return *look;
    }
    // One finger goes down at `from` and moves by `by` in the next frame.
    void swipe(int finger, Vec2 from, Vec2 by) {
        // Press, move and lift are queued for three successive frames, and three frames are then
        // run, so the whole swipe is over on return.
        input().touchDown(finger, from);
        input().touchMove(finger, from + by, 1);
        input().touchUp(finger, 2);
        frames(3);
    }

    engine::Object* camera = nullptr;
    SmoothMouseLook* look = nullptr;
};

// At field of view 60 a pixel is worth 0.18 * 0.5 * 60 * 0.0167, about 0.09 degrees, so 100 pixels
// turn about 9. At 30 the same swipe turns half of that, which the table writes as 50 pixels'
// worth.
TEST_F(TouchLookTest, FingerRightOfTheStickTurnsByFieldOfViewAndSensitivity) {
    struct Case {
        const char* name;
        float fov;
        Vec2 from, by;
        float yaw, pitch;
    };
    const Case cases[] = {
        {"look side", 60, {500, 200}, {100, -20}, 100 * kDegreesPerPixel, -20 * kDegreesPerPixel},
        {"zoomed scope turns slower", 30, {500, 200}, {100, 0}, 50 * kDegreesPerPixel, 0},
        {"joystick side never turns", 60, {100, 200}, {150, 40}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The targets add up over time, so each case starts from a new look with both at zero.
        fresh();
        build(c.fov);
        swipe(1, c.from, c.by);
        EXPECT_NEAR(look->rotationX, c.yaw, 1e-3);
        EXPECT_NEAR(look->rotationY, c.pitch, 1e-3);
    }
}

TEST_F(TouchLookTest, TwoMovingFingersAddUpAndAStillOneGivesNothing) {
    build();
    input().touchDown(1, {400, 200});
    input().touchDown(2, {600, 200});
    input().touchMove(1, {430, 200}, 1);
    input().touchMove(2, {650, 200}, 1);
    frames(2);
    // The two fingers move 30 and 50 pixels in the same frame, and their sum of 80 turns the view
    // about 7.2 degrees.
    EXPECT_NEAR(look->rotationX, 80 * kDegreesPerPixel, 1e-3);
    // Turning follows the movement since the last frame, not the distance from where the finger
    // landed; otherwise the yaw would keep growing here.
    frames(3);  // both fingers held still
    EXPECT_NEAR(look->rotationX, 80 * kDegreesPerPixel, 1e-3);
}

TEST_F(TouchLookTest, PausedTimeFreezesTheView) {
    build();
    const engine::Quat before = camera->transform().rotation();
    // Set after build(), so that the look has already started when time stops.
    engine::Time::setTimeScale(0);
    swipe(1, {500, 200}, {200, 100});
    // Compared exactly: a stopped clock must drop the movement altogether, not just make it small.
    EXPECT_EQ(look->rotationX, 0);
    EXPECT_EQ(look->rotationY, 0);
    EXPECT_EQ(camera->transform().rotation(), before);
}

TEST_F(TouchLookTest, PitchStopsAt85AndTheViewFollowsSmoothlyWithoutRoll) {
    build();
    // 1500 pixels are worth about 135 degrees, well past the limit of 85.
    swipe(1, {500, 10}, {0, 1500});
    EXPECT_FLOAT_EQ(look->rotationY, 85);
    // The limit holds for the target at once, but the camera eases towards it, so it gets many
    // frames before its rotation is read.
    frames(600);
    const engine::Vec3 e = engine::eulerFromQuat(camera->transform().rotation());
    // Pitch up is a negative x rotation (x wraps to 360 - 85).
    EXPECT_NEAR(e.x, 275, 0.1);
    EXPECT_NEAR(e.z, 0, 0.01);
}

TEST_F(TouchLookTest, RecoilEntersThePitchInputAndDecaysBackToZero) {
    build();
    look->recoilY = 6;
    look->recoilX = 3;
    frames(1);
    // The first frame passes on the full 6, so recoil is added before any decay is taken from it.
    EXPECT_FLOAT_EQ(look->inputY, 6);
    frames(10);
    EXPECT_GT(look->inputY, 0);
    EXPECT_LT(look->inputY, 6);
    frames(300);
    EXPECT_NEAR(look->recoilY, 0, 1e-4);
    EXPECT_NEAR(look->recoilX, 0, 1e-4);
    // With the recoil gone, the input is the plain pitch target again; nothing of the kick stays
    // in rotationY.
    EXPECT_NEAR(look->inputY, look->rotationY, 1e-4);
    EXPECT_EQ(look->rotationX, 0);  // recoil never turns the view
}

// The remainder is taken first: 370 becomes 10 and is not cut to 360, and -370 becomes -10, not
// 350. Clamping then acts on the result, so -95 ends at -85.
TEST(SmoothMouseLookClamp, RemainderBy360KeepsTheSignThenClamps) {
    struct Case {
        float angle, min, max, out;
    };
    const Case cases[] = {
        {370, -360, 360, 10}, {-370, -360, 360, -10}, {720, -360, 360, 0}, {100, -85, 85, 85}, {-95, -85, 85, -85},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.out) << c.angle;
}

TEST_F(TouchLookTest, CreatingTheLookPutsThePlayerAtTheChosenLevelsSpawnPoint) {
    // Map 2 has 9 spawn points: sniper level 12 stands on point 2.
    GameR::mapManager->curMapIndex1 = 2;
    // Index (12 - 1) % 9 = 2.
    GangsterManagerS::curSelectLevel = 12;
    engine::Object& points = w().createObject("Points");
    points.setTag("PlayerPosition");
    engine::Object& map = w().createObject("Map2", &points);
    // Position and heading both carry the index: point k stands at x = k and faces 10 * k degrees,
    // so the checks below show which point was used.
    for (int k = 0; k < 9; ++k) {
        engine::Object& p = w().createObject("PlayerPos" + std::to_string(k), &map);
        p.transform().setPosition({float(k), 0, 5});
        p.transform().setEulerAngles({0, 10.0f * k, 0});
    }
    engine::Object& player = w().createObject("Player");
    player.setTag("Player");
    engine::Object& cam = w().createObject("FPSCamera");
    cam.setTag("FPSCamera");
    // No frame runs before the checks, so the placing is done on creation; points, player and
    // camera tags must all exist by now.
    cam.addComponent<SmoothMouseLook>();
    EXPECT_EQ(player.transform().position(), engine::Vec3(2, 0, 5));
    EXPECT_NEAR(cam.transform().eulerAngles().y, 20, 1e-3);

    // A level never chosen stands on point 0, not outside the list.
    GangsterManagerS::curSelectLevel = -1;
    // A second look on the same camera repeats the placing, this time with the unset level, and
    // brings the player from point 2 back to point 0.
    cam.addComponent<SmoothMouseLook>();
    EXPECT_EQ(player.transform().position(), engine::Vec3(0, 0, 5));
}

}  // namespace

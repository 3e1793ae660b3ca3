// The weapon view on the first-person rig: the zoom through the sights with
// its field of view, sensitivity and sounds and the gates that refuse it;
// the sprint's wider view; the step waves' speeds and amounts per stance and
// their footsteps; the camera on the body, the landing dip and the kick's
// return; the gun's sway with the look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FpsRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/LevelState.h"
#include "player/CameraKick.h"
#include "player/FireBtnClick.h"
#include "player/Footsteps.h"
#include "player/HeadBob.h"
#include "player/Ironsights.h"
#include "player/SmoothMouseLook.h"

using engine::Vec3;

namespace fpstest {
namespace {

class WeaponViewTest : public FpsRigTest {
protected:
    void SetUp() override {
        FpsRigTest::SetUp();
        spawnRig();
        select(1);  // the G36C: zooms to 55
        sights = walker->getComponent<Ironsights>();
        vBob = walker->getComponent<VerticalBob>();
        hBob = walker->getComponent<HorizontalBob>();
        steps_ = walker->getComponent<Footsteps>();
    }
    float fov() const { return engine::Camera::mainCamera()->fieldOfView; }
    float weaponFov() { return w().find("Weapon Camera")->getComponent<engine::Camera>()->fieldOfView; }
    // One press of the display's zoom button (the body clears the flag).
    void zoomButton() {
        LevelState::controls.zoom = true;
        steps();
    }
    engine::Transform& camera() { return engine::Camera::mainCamera()->transform(); }
    // One shot of the gun in hand: the degrees it turns the view off where it looked.
    float kickOfOneShot() {
        const Vec3 aim = camera().forward();
        FireBtnClick::bPressedFireBtn = true;
        steps();
        FireBtnClick::bPressedFireBtn = false;
        return glm::degrees(std::acos(std::clamp(glm::dot(camera().forward(), aim), -1.0f, 1.0f)));
    }
    engine::Object& slot() { return *weapons->weaponOrder[static_cast<std::size_t>(weapons->currentWeapon)]; }

    Ironsights* sights = nullptr;
    VerticalBob* vBob = nullptr;
    HorizontalBob* hBob = nullptr;
    Footsteps* steps_ = nullptr;
};

TEST_F(WeaponViewTest, ZoomEasesTheViewThroughTheSightsAndBack) {
    EXPECT_NEAR(fov(), 60, 0.01f);
    zoomButton();
    ASSERT_TRUE(player->zoomed);
    steps(5);  // 0.1 s: on the way, with the sights' 0.09 s smoothing
    EXPECT_GT(fov(), 55.5f);
    EXPECT_LT(fov(), 59);
    seconds(1);
    EXPECT_NEAR(fov(), 55, 0.05f);
    EXPECT_NEAR(weaponFov(), fov() - 20, 0.05f);
    EXPECT_NEAR(slot().transform().localPosition().x, weapons->current()->weaponZoomXPosition, 0.005f);
    EXPECT_EQ(plays("sightsUp"), 1);
    EXPECT_FLOAT_EQ(look->sensitivityAmt, look->sensitivity * sights->zoomSensitivity);
    EXPECT_TRUE(walker->zoomSpeed);

    zoomButton();
    ASSERT_FALSE(player->zoomed);
    steps(5);
    EXPECT_LT(fov(), 59.5f);  // the hip's 0.18 s smoothing is slower
    seconds(1.5f);
    EXPECT_NEAR(fov(), 60, 0.05f);
    EXPECT_NEAR(weaponFov(), 40, 0.05f);
    EXPECT_NEAR(slot().transform().localPosition().x, weapons->current()->weaponUnzoomXPosition, 0.005f);
    EXPECT_EQ(plays("sightsUp"), 1);
    EXPECT_EQ(plays("sightsDown"), 1);
    EXPECT_FLOAT_EQ(look->sensitivityAmt, look->sensitivity);
    EXPECT_FALSE(walker->zoomSpeed);
}

TEST_F(WeaponViewTest, ZoomWaitsForTheWeaponsReadyTimeAfterASwitch) {
    weapons->startRoutine("SelectWeapon", engine::Value(2));  // the RSASS: zooms to 25
    seconds(0.25f);
    ASSERT_EQ(weapons->currentWeapon, 2);
    zoomButton();
    ASSERT_TRUE(player->zoomed);
    seconds(0.2f);  // 0.47 s after the switch began: within the 0.6 s ready time
    EXPECT_NEAR(fov(), 60, 0.05f);
    EXPECT_EQ(plays("sightsUp"), 0);
    seconds(1.2f);
    EXPECT_NEAR(fov(), 25, 0.1f);
    EXPECT_EQ(plays("sightsUp"), 1);
}

TEST_F(WeaponViewTest, ASprintForwardWidensTheViewAndStrafingKeepsIt) {
    struct Case {
        float x, y;
        float fov;
    };
    const Case cases[] = {{0, 1, 85}, {1, 0.5f, 60}};
    player->sprint = engine::Key::LeftShift;
    for (const Case& c : cases) {
        stick(c.x, c.y);
        steps(2);
        input().keyDown(engine::Key::LeftShift);
        seconds(1.5f);
        EXPECT_NEAR(fov(), c.fov, 0.1f) << c.x << "," << c.y;
        stick(0, 0);
        seconds(1.5f);
        EXPECT_NEAR(fov(), 60, 0.1f);
    }
}

struct StanceCase {
    const char* stance;
    bool crouch, zoom, sprint;
    float vSpeed, hSpeed;  // the waves' speeds
    float rise, sway;      // VerticalBob's and HorizontalBob's amounts per unit of 100 Δt
};

class StanceTest : public WeaponViewTest, public ::testing::WithParamInterface<StanceCase> {};

TEST_P(StanceTest, WalkingForwardSetsTheStepWavesSpeedsAndAmounts) {
    const StanceCase& c = GetParam();
    player->sprint = engine::Key::LeftShift;
    if (c.crouch) LevelState::controls.crouch = true;
    if (c.zoom) zoomButton();
    stick(0, 1);
    steps(2);
    if (c.sprint) input().keyDown(engine::Key::LeftShift);
    seconds(1.5f);
    const float f = 100 * kStep;
    EXPECT_FLOAT_EQ(vBob->bobbingSpeed, c.vSpeed);
    EXPECT_FLOAT_EQ(hBob->bobbingSpeed, c.hSpeed);
    EXPECT_NEAR(vBob->bobbingAmount, f * c.rise, 1e-4f);
    EXPECT_NEAR(hBob->bobbingAmount, f * c.sway, 1e-4f);
    EXPECT_GT(vBob->timer, 0);
}

// At the hip the rise follows the horizontal amount and the sway the vertical
// one; through the sights and in a sprint the other way round.
INSTANTIATE_TEST_SUITE_P(Stances, StanceTest,
                         ::testing::Values(StanceCase{"walk", false, false, false, 12, 6, 0.11f, 0.075f},
                                           StanceCase{"crouch", true, false, false, 8, 4, 0.11f, 0.075f},
                                           StanceCase{"zoom", false, true, false, 8, 4, 0.0075f, 0.016f},
                                           StanceCase{"sprint", false, false, true, 19, 9.5f, 0.16f, 0.135f}),
                         [](const auto& info) { return std::string(info.param.stance); });

TEST_F(WeaponViewTest, EveryFullStepWavePlaysOneFootstep) {
    steps_->dirtSteps = {engine::AudioClip::make("step", 0.2f)};
    stick(0, 1);
    int wraps = 0;
    float last = vBob->timer;
    for (int i = 0; i < 150; ++i) {
        steps();
        if (vBob->timer < last) ++wraps;
        last = vBob->timer;
        EXPECT_EQ(plays("step"), wraps) << "frame " << i;
    }
    EXPECT_GE(wraps, 2);
    stick(0, 0);
    steps();
    EXPECT_EQ(vBob->timer, 0);
}

TEST_F(WeaponViewTest, AStepSoundsOfTheSurfaceAndNotJustAfterALanding) {
    steps_->dirtSteps = {engine::AudioClip::make("dirt", 0.2f)};
    steps_->woodSteps = {engine::AudioClip::make("wood", 0.2f)};
    steps_->metalSteps = {engine::AudioClip::make("metal", 0.2f)};
    steps_->waterSounds = {engine::AudioClip::make("water", 0.2f)};
    steps_->climbSounds = {engine::AudioClip::make("climb", 0.2f)};
    struct Case {
        const char* ground;
        float sinceLanding;
        bool climbing, inWater;
        const char* clip;  // nullptr: silent
    };
    const Case cases[] = {
        {"Metal", 1, false, false, "metal"},    {"Wood", 1, false, false, "wood"},
        {"Dirt", 1, false, false, "dirt"},      {"Sand", 1, false, false, "dirt"},
        {"Metal", 0.2f, false, false, nullptr}, {"Dirt", 0.2f, true, false, "climb"},
        {"Dirt", 0.2f, false, true, "water"},
    };
    for (const Case& c : cases) {
        steps_->footStepClip = nullptr;
        steps_->materialType = c.ground;
        walker->landStartTime = static_cast<float>(now()) - c.sinceLanding;
        walker->climbing = c.climbing;
        walker->inWater = c.inWater;
        steps_->FootstepSfx();
        if (c.clip) {
            ASSERT_TRUE(steps_->footStepClip) << c.ground;
            EXPECT_EQ(steps_->footStepClip->name, c.clip) << c.ground;
        } else {
            EXPECT_FALSE(steps_->footStepClip) << c.ground;
        }
    }
}

TEST_F(WeaponViewTest, TheCameraRidesTheBodyAtEyeHeight) {
    seconds(1);
    const Vec3 p = walker->transform().position();
    const Vec3 eye = camera().position();
    EXPECT_NEAR(eye.x, p.x, 1e-3f);
    EXPECT_NEAR(eye.z, p.z, 1e-3f);
    EXPECT_NEAR(eye.y, p.y + walker->midPos, 0.02f);  // with the idle bob of ±0.015
    EXPECT_EQ(weapons->transform().position(), eye);  // the weapon set follows it in the same frame
    LevelState::controls.crouch = true;
    seconds(1);
    EXPECT_NEAR(camera().position().y, walker->transform().position().y + walker->crouchingCamHeight, 0.02f);
}

TEST_F(WeaponViewTest, ALandingDipsTheWeaponAndRestoresItWithinTheLandTime) {
    auto* kick = camera().object().getComponent<CameraKick>();
    ASSERT_NE(kick, nullptr);
    walker->transform().setPosition(walker->transform().position() + Vec3(0, 4, 0));
    body->setVelocity({0, 0, 0});
    float deepest = 0, landedAt = -1;
    for (int i = 0; i < 200; ++i) {
        steps();
        deepest = std::min(deepest, sights->jumpAmt);
        if (landedAt < 0 && walker->grounded && sights->jumpAmt < 0) landedAt = static_cast<float>(now());
        if (landedAt >= 0 && now() > landedAt + kick->landTime + kStep) break;
    }
    ASSERT_GE(landedAt, 0);
    const float most = kick->landAmt * kick->landTime / 2 / 96;
    EXPECT_LT(deepest, -0.8f * most);
    EXPECT_GE(deepest, -most - kick->landAmt * kStep / 96);
    EXPECT_EQ(sights->jumpAmt, 0);
}

TEST_F(WeaponViewTest, AShotKicksTheViewAndItReturnsToTheAim) {
    const Vec3 aim = camera().forward();
    EXPECT_GT(kickOfOneShot(), 1);
    seconds(1.5f);
    const float back = glm::degrees(std::acos(std::clamp(glm::dot(camera().forward(), aim), -1.0f, 1.0f)));
    EXPECT_LT(back, 0.3f);
}

// The kick turns the view from where it looks, wherever that is: a player
// turned well off the spawn's heading has the view thrown a few degrees, not
// back toward the gun's own rotation.
TEST_F(WeaponViewTest, AShotKicksTheViewFromWhereItLooks) {
    for (const float yaw : {0.0f, 90.0f, 150.0f, -120.0f}) {
        SCOPED_TRACE(yaw);
        look->rotationX = yaw;
        seconds(1.5f);
        const float kicked = kickOfOneShot();
        EXPECT_GT(kicked, 1);
        EXPECT_LT(kicked, 5);
        seconds(1.5f);
    }
}

// A kick comes back to the aim at the camera's own return speed, 4 per
// second after the level's first second, whatever the look's smoothing: with
// the look all but still, a quarter second takes about two thirds of it off.
TEST_F(WeaponViewTest, AKickReturnsToRestAtTheReturnSpeed) {
    look->smoothSpeed = 0.0001f;
    const Vec3 aim = camera().forward();
    camera().setLocalRotation(camera().localRotation() * engine::quatFromEuler({-5, 0, 0}));
    auto off = [&] { return glm::degrees(std::acos(std::clamp(glm::dot(camera().forward(), aim), -1.0f, 1.0f))); };
    const float kicked = off();
    ASSERT_GT(kicked, 4);
    seconds(0.25f);
    EXPECT_EQ(w().find("Main Camera")->getComponent<CameraKick>()->returnSpeed, 4);
    EXPECT_NEAR(off() / kicked, std::exp(-1.0f), 0.08f);
}

TEST_F(WeaponViewTest, TheGunSwaysAgainstATurnWithinItsSwing) {
    struct Case {
        float yaw;  // degrees turned at once
        float sign;
    };
    for (const Case& c : {Case{30, -1}, Case{-30, 1}}) {
        seconds(1);
        look->rotationX += c.yaw;
        steps(3);
        EXPECT_GT(sights->side * c.sign, 0) << c.yaw;
        EXPECT_LE(std::abs(sights->side), 0.035f + 1e-6f) << c.yaw;
    }
}

}  // namespace
}  // namespace fpstest

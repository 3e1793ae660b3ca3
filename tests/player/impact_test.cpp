// What a first-person shot leaves behind: the effect and impact sound chosen
// by what it hit and by the gun, and the spent shell's ride with the gun, its
// fall, clink and removal, also while the player rides a platform.
#include <gtest/gtest.h>

#include <string>

#include "FpsRig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "player/FireBtnClick.h"
#include "player/ShellEjection.h"

using engine::Vec3;

namespace fpstest {
namespace {

class ImpactTest : public FpsRigTest {
protected:
    void SetUp() override {
        FpsRigTest::SetUp();
        spawnRig();
    }
    Vec3 eye() { return engine::Camera::mainCamera()->transform().position(); }
    // One shot's shell, followed from the throw until it has lain asleep a second.
    void landAndSleep();
    // One press of the fire button.
    void shoot() {
        FireBtnClick::bPressedFireBtn = true;
        steps();
        FireBtnClick::bPressedFireBtn = false;
        steps();
    }
    struct Impacts {
        int sounds = 0;
        float volume = 0;  // of the last one
    };
    Impacts impactSounds() {
        Impacts out;
        for (const engine::AudioPlay& p : w().system<engine::AudioSystem>().plays())
            if (p.clip.starts_with("ricochet")) {
                ++out.sounds;
                out.volume = p.volume;
            }
        return out;
    }
    ShellEjection* shell() { return w().findComponent<ShellEjection>(); }
};

TEST_F(ImpactTest, AHitShowsBloodOnAGangsterAndElseAnImpactWithItsSound) {
    struct Case {
        const char* tag;
        int slot;
        bool blood, impact;
        int sounds;
        float volume;
    };
    const Case cases[] = {
        {"GangsterHead", 1, true, false, 0, 0},                                     // the head: blood only, no sound
        {"GangsterBody", 1, true, false, 0, 0}, {"Wall", 1, false, true, 1, 0.8f},  // automatic
        {"Wall", 2, false, true, 1, 1.0f},                                          // semi-automatic
        {"Wall", 6, false, true, 8, 0.35f},                                         // eight pellets, each quieter
    };
    for (const Case& c : cases) {
        select(c.slot);
        engine::Object& target = box("Target", eye() + Vec3(0, 0, 10), Vec3(3), c.tag);
        w().system<engine::AudioSystem>().clearPlays();
        shoot();
        const std::string what = std::string(c.tag) + " slot " + std::to_string(c.slot);
        EXPECT_EQ(w().find("BloodRed(Clone)") != nullptr, c.blood) << what;
        EXPECT_EQ(w().find("HitWall(Clone)") != nullptr, c.impact) << what;
        const Impacts heard = impactSounds();
        EXPECT_EQ(heard.sounds, c.sounds) << what;
        if (c.sounds) {
            EXPECT_FLOAT_EQ(heard.volume, c.volume) << what;
        }
        w().destroy(target);
        seconds(1.5f);  // the effects run out and remove themselves
        ASSERT_EQ(w().find("BloodRed(Clone)"), nullptr);
        ASSERT_EQ(w().find("HitWall(Clone)"), nullptr);
    }
}

TEST_F(ImpactTest, AShellRidesWithTheGunFallsFreeClinksOnceAndGoes) {
    select(1);
    shoot();
    ShellEjection* s = shell();
    ASSERT_NE(s, nullptr);
    engine::Object* gun = &s->gunObj->transform().object();
    EXPECT_EQ(s->transform().parent(), &gun->transform());
    EXPECT_EQ(s->lerpShell->transform().parent(), &gun->transform());
    seconds(0.5f);
    EXPECT_FALSE(s->parentState);
    EXPECT_EQ(s->transform().parent(), nullptr);
    EXPECT_EQ(s->lerpShell->transform().parent(), nullptr);
    seconds(2);
    // It has landed: one clink however often it bounced, and it stays until its time is up.
    EXPECT_EQ(plays("shellCasing1") + plays("shellCasing2"), 1);
    ASSERT_EQ(shell(), s);
    EXPECT_NEAR((s->lerpShell->transform().position() - s->transform().position()).y, 0, 0.01f);
}

// A spent case is tossed out beside the gun and lands about a metre away;
// once down it skitters a little way at most and then sleeps: a shell at rest
// costs the physics nothing for the rest of its life. The throw's direction is
// drawn at random, so the cases cover a few draws (one landed flat and slid
// only 2.5 cm).
TEST_F(ImpactTest, AShellThatLandsSkittersAndSleepsSoonAfter) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::seed(seed);
        landAndSleep();
    }
}

void ImpactTest::landAndSleep() {
    select(1);
    shoot();
    ShellEjection* s = shell();
    ASSERT_NE(s, nullptr);
    auto* body = s->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    const Vec3 thrown = s->transform().position();
    while (s->soundState && now() < s->startTime + 3) steps();
    ASSERT_FALSE(s->soundState) << "the shell never landed";
    const float landed = static_cast<float>(now());
    const Vec3 at = s->transform().position();
    const float away = glm::length(Vec3(at.x - thrown.x, 0, at.z - thrown.z));
    EXPECT_GT(away, 0.5f);
    EXPECT_LT(away, 2.0f);
    while (!body->isSleeping() && now() < landed + 2) steps();
    ASSERT_TRUE(body->isSleeping()) << "still awake 2 s after landing";
    EXPECT_LT(now() - landed, 0.8);
    const Vec3 rest = s->transform().position();
    EXPECT_NEAR(rest.y, 0, 0.025f);  // lying on the ground, not in it
    const float slid = glm::length(Vec3(rest.x - at.x, 0, rest.z - at.z));
    EXPECT_GT(slid, 0.01f);  // it skids on a little, not stopped dead where it fell
    EXPECT_LT(slid, 2.0f);
    seconds(1);
    EXPECT_TRUE(body->isSleeping());
    EXPECT_EQ(s->transform().position(), rest);
    const double gone = now() + 10;
    while (shell() && now() < gone) steps();  // the next throw's shell is the only one
    ASSERT_EQ(shell(), nullptr);
}

// Asleep on the ground with its visual on it, a shell is off the per-step
// hooks; a push brings it back until it settles again, and its time still
// ends it on the very step it did when it ran every step.
TEST_F(ImpactTest, AShellAtRestLeavesItsHooksUntilStirredAndStillGoesOnItsStep) {
    select(1);
    shoot();
    ShellEjection* s = shell();
    ASSERT_NE(s, nullptr);
    auto* body = s->getComponent<engine::RigidBody>();
    const auto parkedWithin = [&](double seconds) {
        const double until = now() + seconds;
        while (!s->isParked() && now() < until) steps();
        return s->isParked();
    };
    ASSERT_TRUE(parkedWithin(3)) << "never left its hooks";
    EXPECT_TRUE(body->isSleeping());
    body->addForce({0, 1, 0}, engine::ForceMode::VelocityChange);
    EXPECT_FALSE(s->isParked());
    steps();
    EXPECT_GT(s->transform().position().y, 0.01f);
    ASSERT_TRUE(parkedWithin(1)) << "never settled again";
    const float removal = s->shellRemovalTime;
    double before = w().clock().fixedTime;
    while (shell() && now() < removal + 1) {
        before = w().clock().fixedTime;
        steps();
    }
    ASSERT_EQ(shell(), nullptr);
    EXPECT_LE(static_cast<float>(before), removal);
    EXPECT_GT(static_cast<float>(w().clock().fixedTime), removal);
    EXPECT_EQ(w().find("ShellMesh(Clone)"), nullptr);
}

TEST_F(ImpactTest, AShellThatNeverLandsGoesAfterItsDuration) {
    select(1);
    shoot();
    ShellEjection* s = shell();
    ASSERT_NE(s, nullptr);
    s->getComponent<engine::RigidBody>()->setUseGravity(false);
    const float start = s->startTime;
    while (now() < start + 4.9) steps();
    ASSERT_EQ(shell(), s);
    seconds(0.2f);
    EXPECT_EQ(shell(), nullptr);
    EXPECT_EQ(w().find("ShellMesh(Clone)"), nullptr);
}

struct ContactCase {
    const char* name;
    bool riding;
    int groundLayer;
    bool removed;
};

class ShellContactTest : public ImpactTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ShellContactTest, AShellIsRemovedOnContactWithAPlatformOrWhileRidingOne) {
    const ContactCase& c = GetParam();
    w().find("Ground")->setLayer(c.groundLayer);
    select(1);
    shoot();
    ASSERT_NE(shell(), nullptr);
    for (int i = 0; i < 150; ++i) {      // 3 s: it has fallen to the ground, within its 5 s
        walker->parentState = c.riding;  // the body's own contacts would end the ride
        steps();
    }
    walker->parentState = false;
    EXPECT_EQ(shell() == nullptr, c.removed);
    EXPECT_EQ(w().find("ShellMesh(Clone)") == nullptr, c.removed);
}

INSTANTIATE_TEST_SUITE_P(Grounds, ShellContactTest,
                         ::testing::Values(ContactCase{"ground", false, 0, false},
                                           ContactCase{"groundWhileRiding", true, 0, true},
                                           ContactCase{"platform", false, ShellEjection::kPlatformLayer, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Riding a platform the shell leaves the gun with the body's velocity, once:
// given it every step it would speed up without end.
TEST_F(ImpactTest, AShellLeavingTheGunOnAPlatformTakesTheBodysVelocityOnce) {
    select(1);
    stick(0, 1);
    seconds(1);  // walking at full speed
    const float walking = glm::length(body->velocity());
    ASSERT_GT(walking, 2);
    auto ride = [&](float s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) {
            walker->parentState = true;  // the body's own contacts would end the ride
            steps();
        }
    };
    ride(0.1f);
    shoot();
    ShellEjection* s = shell();
    ASSERT_NE(s, nullptr);
    auto* shellBody = s->getComponent<engine::RigidBody>();
    shellBody->setUseGravity(false);  // no contact that would remove it
    ride(0.6f);
    EXPECT_FALSE(s->parentState);
    EXPECT_EQ(s->transform().parent(), nullptr);
    const float left = glm::length(shellBody->velocity());
    EXPECT_GT(left, 0.5f * walking);
    ride(0.5f);
    EXPECT_NEAR(glm::length(shellBody->velocity()), left, 0.5f);
}

TEST_F(ImpactTest, AMarkFadesAfterItsTimeAndGoesWithTheObjectItMarks) {
    engine::Object& wall = box("Wall", {0, 1, 20}, Vec3(2));
    auto& wallLook = wall.addComponent<engine::Renderer>();
    engine::Object& holder = w().createObject("MarkHolder");
    engine::Object& mark = w().createObjectUnawake("Mark", &holder);
    mark.addComponent<engine::Renderer>().material()->setColor(engine::Color::white());
    auto& fade = mark.addComponent<FadeOutDecals>();
    fade.markDuration = 1;
    fade.hitMesh = &wallLook;
    w().wake(mark);
    seconds(0.9f);
    EXPECT_FLOAT_EQ(mark.getComponent<engine::Renderer>()->material()->color().a, 1);
    seconds(0.5f);
    EXPECT_LT(mark.getComponent<engine::Renderer>()->material()->color().a, 0.7f);
    ASSERT_NE(w().find("MarkHolder"), nullptr);
    wallLook.setEnabled(false);
    steps();
    EXPECT_EQ(w().find("MarkHolder"), nullptr);
}

}  // namespace
}  // namespace fpstest

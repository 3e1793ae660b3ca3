#include <gtest/gtest.h>

#include "FpsRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "player/ExplosiveObject.h"
#include "player/MineExplosion.h"
#include "player/PlayerRManager.h"
#include "player/WorldRecenter.h"

namespace fpstest {
namespace {

using engine::Vec3;

class ExplosivesTest : public FpsRigTest {
protected:
    void SetUp() override {
        FpsRigTest::SetUp();
        spawnRig();
        blood() = 1000;  // every case survives to be measured
        player->gotHitTimer = 1e9f;
    }
    Vec3 playerPos() const { return body->object().transform().position(); }

    ExplosiveObject& barrel(Vec3 at) {
        engine::Object& o = w().createObjectUnawake("Barrel");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize({0.6f, 0.6f, 0.6f});
        auto& e = o.addComponent<ExplosiveObject>();
        w().wake(o);
        return e;
    }
    // A small target off the ground that records enemy-style hits.
    DamageLog& enemy(Vec3 at) {
        engine::Object& o = box("Enemy", at, {0.4f, 0.4f, 0.4f});
        return o.addComponent<DamageLog>();
    }
    MineExplosion& mine(Vec3 at, float radius) {
        engine::Object& o = w().createObjectUnawake("Mine");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize({0.3f, 0.1f, 0.3f});
        auto& m = o.addComponent<MineExplosion>();
        engine::Object& s = w().createObjectUnawake("Radius", &o);
        auto& sphere = s.addComponent<engine::SphereCollider>();
        sphere.setRadius(radius);
        sphere.setTrigger(true);
        s.addComponent<MineExplosion>().isRadiusCollider = true;
        w().wake(o);
        return m;
    }
};

TEST_F(ExplosivesTest, BarrelDamageFallsOffWithDistance) {
    struct Case {
        float distance;
        float taken;
    };
    const Case cases[] = {{3.5f, 100}, {1.75f, 150}, {6.99f, 0}, {8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.distance);
        blood() = 1000;
        body->setVelocity({0, 0, 0});  // the last blast's push is over
        ExplosiveObject& e = barrel(playerPos() + Vec3(c.distance, 0, 0));
        e.startRoutine("Detonate");
        steps(9);
        EXPECT_FLOAT_EQ(blood(), 1000);  // still in the delay
        steps(3);
        EXPECT_NEAR(1000 - blood(), c.taken, 0.2f);
        steps();
        EXPECT_EQ(w().find("Barrel"), nullptr);  // no sound to wait for: gone
        seconds(2);                              // the push settles before the next case
    }
}

// A barrel with a sound stays until the sound is over; what it looks like
// (the box below it, as the maps give it) is gone at the blast.
TEST_F(ExplosivesTest, AnExplodedBarrelIsHiddenWhileItsSoundPlays) {
    ExplosiveObject& e = barrel(playerPos() + Vec3(20, 0, 0));
    engine::Object& barrelObj = e.object();
    auto& source = barrelObj.addComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::make("explosion", 1.0f);
    engine::Object& look = w().createObject("Look", &barrelObj);
    auto& shown = look.addComponent<engine::Renderer>();
    auto& own = barrelObj.addComponent<engine::Renderer>();
    e.startRoutine("Detonate");
    steps(13);
    ASSERT_NE(w().find("Barrel"), nullptr) << "the sound is still playing";
    EXPECT_FALSE(shown.enabled());
    EXPECT_FALSE(own.enabled());
    seconds(2);
    EXPECT_EQ(w().find("Barrel"), nullptr);
}

TEST_F(ExplosivesTest, TheBlastReachesEnemiesAsBodyHitsAndPushesBodies) {
    DamageLog& log = enemy(playerPos() + Vec3(0, 0, 2));
    engine::Object& crate = box("Crate", playerPos() + Vec3(-2, 0, 0), {0.5f, 0.5f, 0.5f}, "Wood", true);
    auto* crateBody = crate.getComponent<engine::RigidBody>();
    crateBody->setUseGravity(false);
    barrel(playerPos()).startRoutine("Detonate");
    steps(12);
    EXPECT_EQ(log.heads(), std::vector<bool>{false});
    EXPECT_LT(crateBody->velocity().x, -1);
}

TEST_F(ExplosivesTest, CoverStopsDamageAndPush) {
    // The player in the open on one side, a crate and an enemy behind a wall on the other.
    const Vec3 at = playerPos() + Vec3(0, 0, 3);
    box("Wall", at + Vec3(0, 0, 1.5f), {4, 3, 0.3f});
    DamageLog& log = enemy(at + Vec3(0, 0, 3));
    engine::Object& crate = box("Crate", at + Vec3(1, 0, 3), {0.5f, 0.5f, 0.5f}, "Wood", true);
    auto* crateBody = crate.getComponent<engine::RigidBody>();
    crateBody->setUseGravity(false);
    barrel(at).startRoutine("Detonate");
    steps(12);
    EXPECT_TRUE(log.hits.empty());
    EXPECT_NEAR(glm::length(crateBody->velocity()), 0, 1e-4f);
    EXPECT_NEAR(1000 - blood(), 100 * (1 - 3 / 7.0f) * 2, 0.1f);
}

TEST_F(ExplosivesTest, OneBarrelSetsOffTheNextOnlyWhenCloseEnough) {
    struct Case {
        float gap;
        bool chains;
    };
    const Case cases[] = {{2, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap);
        const Vec3 a = playerPos() + Vec3(0, 0, 30);
        barrel(a).startRoutine("Detonate");
        ExplosiveObject& second = barrel(a + Vec3(c.gap, 0, 0));
        steps(12);
        EXPECT_EQ(second.detonated, c.chains);
        steps(12);
        if (c.chains) EXPECT_EQ(w().find("Barrel"), nullptr);
        else EXPECT_GT(second.hitPoints, 0);
        if (engine::Object* left = w().find("Barrel")) w().destroy(*left);
        steps();
    }
}

TEST_F(ExplosivesTest, AMineHitsEverythingInReachInFullOnce) {
    // Off to the side so the player is not what sets it off.
    const Vec3 at = playerPos() + Vec3(0, -0.8f, 20);
    MineExplosion& m = mine(at, 2);
    EXPECT_TRUE(m.inPosition);  // dropped onto the ground
    EXPECT_NEAR(m.transform().position().y, 0, 1e-3f);
    // The mine is gone once it has gone off: read it only through a handle.
    const engine::Handle<MineExplosion> held(&m);
    DamageLog& near = enemy(Vec3(at.x + 2.9f, 0.3f, at.z));
    DamageLog& far = enemy(Vec3(at.x - 3.6f, 0.3f, at.z));
    engine::Object& ball = box("Ball", Vec3(at.x, 1.5f, at.z + 0.5f), {0.3f, 0.3f, 0.3f}, "Untagged", true);
    steps(40);  // the ball drops into the sphere and sets it off
    EXPECT_TRUE(!held.get() || held->triggered);
    EXPECT_EQ(near.heads(), std::vector<bool>{false});
    EXPECT_TRUE(far.hits.empty());
    EXPECT_EQ(w().find("Mine"), nullptr);
    (void)ball;
}

TEST_F(ExplosivesTest, AMineCarriesWholeDamageToThePlayer) {
    MineExplosion& m = mine(playerPos() + Vec3(1.5f, -0.8f, 0), 1.2f);
    m.startRoutine("Detonate");
    steps(12);
    EXPECT_NEAR(1000 - blood(), 200, 1e-3f);
}

TEST_F(ExplosivesTest, AMineIgnoresContactsRightAfterAWorldShift) {
    // The player's rig carries the world recentre.
    WorldRecenter* carried = body->object().getComponent<WorldRecenter>();
    ASSERT_NE(carried, nullptr);
    WorldRecenter& recenter = *carried;
    const Vec3 at = playerPos() + Vec3(0, -0.8f, 20);
    MineExplosion& m = mine(at, 2);
    ASSERT_EQ(m.object().findChild("Radius")->getComponent<MineExplosion>()->WorldRecenterComponent.get(), &recenter);
    recenter.worldRecenterTime = static_cast<float>(now());  // the world has just been shifted under the ball
    box("Ball", Vec3(at.x, 0.3f, at.z + 0.5f), {0.3f, 0.3f, 0.3f}, "Untagged", true);
    steps(40);
    EXPECT_FALSE(m.triggered);
}

}  // namespace
}  // namespace fpstest

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using engine::ForceMode;
using engine::Object;
using engine::RigidBody;
using engine::Vec3;
using engine::World;
using physicstest::addBall;
using physicstest::addGround;
using physicstest::kStep;
using physicstest::stepFor;

namespace {

// A 2 kg ball floating free (no gravity) at the origin, moved by Bullet or,
// as debris, by the light integrator: the same rules either way.
class FreeBody : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Object& o = addBall(world, "Ball", {0, 0, 0}, 0.5f);
        body = o.getComponent<RigidBody>();
        body->setDebris(GetParam());
        body->setMass(2);
        body->setUseGravity(false);
        body->setAngularDrag(0);
    }
    World world;
    RigidBody* body = nullptr;
};

TEST(Bodies, ABodyFallsAndRestsOnTheGround) {
    World world;
    addGround(world);
    Object& ball = addBall(world, "Ball", {0, 3, 0}, 0.5f);
    stepFor(world, 0.5f);
    float midway = ball.transform().position().y;
    EXPECT_LT(midway, 3 - 1.0f);  // about g t² / 2 = 1.2 m
    EXPECT_GT(midway, 3 - 1.4f);
    stepFor(world, 3);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(ball.getComponent<RigidBody>()->velocity()), 0.05f);
}

// A body put to sleep on the ground stays put and asleep until a force, a
// move by game code or a body falling on it wakes it.
TEST(Bodies, ASleepingBodyStaysAsleepUntilWoken) {
    World world;
    addGround(world);
    Object& ball = addBall(world, "Ball", {0, 0.5f, 0}, 0.5f);
    auto* body = ball.getComponent<RigidBody>();
    stepFor(world, 0.1f);
    ASSERT_FALSE(body->isSleeping());
    body->sleep();
    stepFor(world, 1);
    EXPECT_TRUE(body->isSleeping());
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    body->addForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(body->isSleeping());
    stepFor(world, 0.1f);
    EXPECT_GT(ball.transform().position().y, 0.6f);
    stepFor(world, 2);
    body->sleep();
    stepFor(world, 0.1f);
    ASSERT_TRUE(body->isSleeping());

    ball.transform().setPosition({2, 0.5f, 0});
    world.step(kStep);
    EXPECT_FALSE(body->isSleeping());
    stepFor(world, 0.5f);
    body->sleep();
    stepFor(world, 0.1f);
    ASSERT_TRUE(body->isSleeping());

    Object& falling = addBall(world, "Falling", {2, 3, 0}, 0.5f);
    stepFor(world, 1);
    EXPECT_FALSE(body->isSleeping());
    EXPECT_GT(falling.transform().position().y, 1.2f);  // it landed on the ball, not through it
}

TEST(Bodies, TimeScaleZeroStopsThePhysics) {
    World world;
    addGround(world);
    Object& ball = addBall(world, "Ball", {0, 3, 0}, 0.5f);
    stepFor(world, 0.2f);
    float y = ball.transform().position().y;
    engine::Time::setTimeScale(0);
    stepFor(world, 1);
    EXPECT_EQ(ball.transform().position().y, y);
    engine::Time::setTimeScale(1);
    stepFor(world, 0.2f);
    EXPECT_LT(ball.transform().position().y, y);
}

TEST(Bodies, MovingTheTransformTeleportsADynamicBodyAndDrivesAKinematicOne) {
    World world;
    addGround(world);
    Object& ball = addBall(world, "Ball", {0, 0.5f, 0}, 0.5f);
    stepFor(world, 0.5f);
    ball.transform().setPosition({5, 0.5f, 0});
    stepFor(world, 0.5f);
    EXPECT_NEAR(ball.transform().position().x, 5, 1e-3f);

    // A kinematic paddle moving along x pushes a resting ball.
    Object& paddle = physicstest::addBox(world, "Paddle", {3, 0.5f, 0}, {0.5f, 1, 2});
    paddle.addComponent<RigidBody>().setKinematic(true);
    for (int i = 0; i < 50; ++i) {
        paddle.transform().translate({0.04f, 0, 0}, engine::Space::World);
        world.step(kStep);
    }
    EXPECT_NEAR(paddle.transform().position().x, 5, 1e-3f);
    EXPECT_GT(ball.transform().position().x, 5.4f);
}

TEST_P(FreeBody, EachForceModeChangesTheVelocityByItsRule) {
    struct Case {
        const char* name;
        ForceMode mode;
        bool needsStep;
        float expected;  // x velocity after 10 along x on 2 kg (one 0.02 s step when needed)
    };
    const Case cases[] = {
        {"force over one step", ForceMode::Force, true, 10.0f / 2 * kStep},
        {"acceleration over one step", ForceMode::Acceleration, true, 10.0f * kStep},
        {"impulse at once", ForceMode::Impulse, false, 10.0f / 2},
        {"velocity change at once", ForceMode::VelocityChange, false, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body->setVelocity({0, 0, 0});
        body->addForce({10, 0, 0}, c.mode);
        if (c.needsStep) {
            EXPECT_EQ(body->velocity().x, 0);
            world.step(kStep);
        }
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
        EXPECT_NEAR(body->velocity().y, 0, 1e-6f);
    }
}

TEST_P(FreeBody, AForceOffCentreSpinsTheBodyUnlessRotationIsFrozen) {
    body->addForceAtPosition({0, 0, 10}, {0.5f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().z, 5, 1e-4f);
    EXPECT_LT(body->angularVelocity().y, -0.1f);  // pushing +z at +x turns it about -y

    body->setFreezeRotation(true);
    body->setVelocity({0, 0, 0});
    body->addForceAtPosition({0, 0, 10}, {0.5f, 0, 0}, ForceMode::Impulse);
    body->addTorque({0, 50, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->angularVelocity(), Vec3(0));
    stepFor(world, 0.1f);
    EXPECT_EQ(body->object().transform().rotation(), engine::Quat(1, 0, 0, 0));
}

TEST_P(FreeBody, SpinIsClampedToTheMaximumAngularVelocity) {
    body->setMaxAngularVelocity(7);
    body->setAngularVelocity({0, 100, 0});
    EXPECT_NEAR(body->angularVelocity().y, 7, 1e-4f);
    body->setMaxAngularVelocity(100);
    body->addTorque({0, 100, 0}, ForceMode::VelocityChange);
    world.step(kStep);
    EXPECT_NEAR(body->angularVelocity().y, 100, 1e-3f);
    body->setMaxAngularVelocity(20);
    world.step(kStep);
    EXPECT_NEAR(body->angularVelocity().y, 20, 1e-3f);
}

TEST_P(FreeBody, DragSlowsTheBodyEachStep) {
    body->setDrag(5);
    body->setVelocity({10, 0, 0});
    world.step(kStep);
    EXPECT_NEAR(body->velocity().x, 10 / (1 + 5 * kStep), 1e-3f);
}

TEST_P(FreeBody, AnExplosionPushesAwayWithFalloffAndTheUpwardModifier) {
    // The ball sits 3 m along +x from the blast, level with it.
    struct Case {
        const char* name;
        float radius;
        float upwards;
        Vec3 expected;  // velocity after an impulse of 100 on 2 kg
    };
    const float falloff = 1 - 3.0f / 10;
    const Vec3 lifted = glm::normalize(Vec3(3, 2, 0));
    const Case cases[] = {
        {"level push, falling off with distance", 10, 0, Vec3(50 * falloff, 0, 0)},
        {"an upward modifier lifts it", 10, 2, lifted * (50 * falloff)},
        {"radius 0 pushes at full force", 0, 0, Vec3(50, 0, 0)},
        {"outside the radius nothing", 2.5f, 0, Vec3(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body->setVelocity({0, 0, 0});
        body->object().transform().setPosition({0, 0, 0});
        world.step(kStep);
        body->setVelocity({0, 0, 0});
        body->addExplosionForce(100, {-3, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
        Vec3 v = body->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, 0, 1e-5f);
    }
}

TEST_P(FreeBody, GravityIsPerBodyAndPerWorld) {
    world.step(kStep);
    EXPECT_EQ(body->velocity(), Vec3(0));
    body->setUseGravity(true);
    world.step(kStep);
    EXPECT_NEAR(body->velocity().y, -9.81f * kStep, 1e-4f);
    engine::Physics::setGravity({0, 0, 0});
    body->setVelocity({0, 0, 0});
    world.step(kStep);
    EXPECT_EQ(body->velocity(), Vec3(0));
}

TEST_P(FreeBody, AKinematicBodyTakesNoForces) {
    body->setKinematic(true);
    body->addForce({10, 0, 0}, ForceMode::VelocityChange);
    body->setVelocity({3, 0, 0});
    stepFor(world, 0.1f);
    EXPECT_EQ(body->object().transform().position(), Vec3(0));
    body->setKinematic(false);
    body->addForce({10, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->velocity().x, 10, 1e-4f);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Paths, FreeBody, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "debris" : "bullet"; });

// A spent case (a small box) tossed spinning onto the ground: it lands, lies
// flat on its side on the surface, stops and sleeps; it wakes and falls on
// when the ground under it goes. Thrown hard at a wall it stops at the wall.
// Rays and other bodies pass through it.
TEST(Debris, ACaseTossedOntoTheGroundLiesFlatSleepsAndFallsWhenTheGroundGoes) {
    World world;
    Object& ground = addGround(world);
    Object& o = world.createObjectUnawake("Case");
    o.transform().setPosition({0, 1, 0});
    o.addComponent<engine::BoxCollider>().setSize({0.012f, 0.012f, 0.04f});
    auto& body = o.addComponent<RigidBody>();
    body.setDebris(true);
    body.setMass(0.12f);
    body.setMaxAngularVelocity(100);
    world.wake(o);
    body.addForce({1.5f, 2, 0}, ForceMode::VelocityChange);
    body.addRelativeTorque({0.02f, 0.01f, 0.005f}, ForceMode::Impulse);
    stepFor(world, 0.2f);
    EXPECT_GT(glm::length(body.angularVelocity()), 5);  // spinning in the air
    stepFor(world, 4);
    ASSERT_TRUE(body.isSleeping()) << "still moving 4 s after the throw";
    const Vec3 rest = o.transform().position();
    EXPECT_NEAR(rest.y, 0.006f, 0.002f);  // on its side, on the surface
    EXPECT_NEAR(o.transform().forward().y, 0, 0.01f);
    EXPECT_GT(rest.x, 0.3f);
    EXPECT_FALSE(engine::Physics::raycast(rest + Vec3(0, 1, 0), Vec3(0, -1, 0), 0.99f));
    Object& ball = physicstest::addBall(world, "Ball", rest + Vec3(0, 1, 0), 0.1f);
    stepFor(world, 1);
    EXPECT_NEAR(ball.transform().position().y, 0.1f, 0.01f);  // through the case to the ground
    EXPECT_TRUE(body.isSleeping());

    world.destroy(ground);
    stepFor(world, 0.5f);
    EXPECT_LT(o.transform().position().y, -0.5f);

    physicstest::addBox(world, "Wall", {0, 0, 5}, {4, 4, 0.2f});
    o.transform().setPosition({0, 0, 0});
    body.setUseGravity(false);
    body.setVelocity({0, 0, 80});  // well over its own length and the wall's depth each step
    stepFor(world, 0.5f);
    EXPECT_LT(o.transform().position().z, 4.9f);
    EXPECT_GT(o.transform().position().z, 4.8f);
}

namespace {

// Stands for game code that waits on a body: parked until the body stirs.
class Waiter : public engine::Component {
    ZK_COMPONENT(Waiter, engine::Component)
public:
    int steps = 0;
    void onPhysicsStep() override { ++steps; }
};

}  // namespace

// A case asleep on the ground (or on a kinematic platform) lies off the
// physics' step: still, whatever would move it wakes it, resumes what is
// parked on its object, and a move by game code is taken up.
TEST(Debris, ARestingCaseWakesOnWhatWouldMoveItAndResumesWhatWaitsOnIt) {
    struct Case {
        const char* name;
        bool onPlatform;
        std::function<void(World&, Object& box, Object& holder, Object& under)> act;
        // Where it is 0.1 s later, against where it rested.
        std::function<void(const Vec3& rest, const Vec3& now)> check;
    };
    const auto fellFromTheNewPlace = [](const Vec3& rest, const Vec3& now) {
        EXPECT_NEAR(now.x, rest.x + 1, 1e-3f);
        EXPECT_LT(now.y, rest.y + 0.49f);  // falling, not hanging where it was put
        EXPECT_GT(now.y, rest.y + 0.3f);
    };
    const auto thrownUp = [](const Vec3& rest, const Vec3& now) { EXPECT_GT(now.y, rest.y + 0.1f); };
    const auto falling = [](const Vec3& rest, const Vec3& now) { EXPECT_LT(now.y, rest.y - 0.02f); };
    const auto stays = [](const Vec3& rest, const Vec3& now) { EXPECT_NEAR(glm::length(now - rest), 0, 1e-3f); };
    const Case cases[] = {
        {"moved by game code", false,
         [](World&, Object& box, Object&, Object&) {
             box.transform().setPosition(box.transform().position() + Vec3(1, 0.5f, 0));
         },
         fellFromTheNewPlace},
        {"its parent moved", false,
         [](World&, Object&, Object& holder, Object&) {
             holder.transform().setPosition({1, 0.5f, 0});
         },
         fellFromTheNewPlace},
        {"a push", false,
         [](World&, Object& box, Object&, Object&) {
             box.getComponent<RigidBody>()->addForce({0, 2, 0}, ForceMode::VelocityChange);
         },
         thrownUp},
        {"a velocity", false,
         [](World&, Object& box, Object&, Object&) {
             box.getComponent<RigidBody>()->setVelocity({0, 2, 0});
         },
         thrownUp},
        {"the ground under it goes", false, [](World& w, Object&, Object&, Object& under) { w.destroy(under); },
         falling},
        {"the platform under it moves", true,
         [](World&, Object&, Object&, Object& under) {
             under.transform().setPosition({0, -1, 0});
         },
         falling},
        {"its layer changes", false, [](World&, Object& box, Object&, Object&) { box.setLayer(3); }, stays},
        {"its body is disabled", false,
         [](World&, Object& box, Object&, Object&) { box.getComponent<RigidBody>()->setEnabled(false); }, stays},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Object& under =
            c.onPlatform ? physicstest::addBox(world, "Platform", {0, -0.5f, 0}, {4, 1, 4}) : addGround(world);
        if (c.onPlatform) {
            auto& platform = under.addComponent<RigidBody>();
            platform.setKinematic(true);
            platform.setUseGravity(false);
        }
        Object& holder = world.createObject("Holder");
        Object& box = world.createObjectUnawake("Case", &holder);
        box.transform().setPosition({0, 0.1f, 0});
        box.addComponent<engine::BoxCollider>().setSize({0.012f, 0.012f, 0.04f});
        auto& body = box.addComponent<RigidBody>();
        body.setDebris(true);
        auto& waiter = box.addComponent<Waiter>();
        world.wake(box);
        stepFor(world, 1);
        body.sleep();
        world.park(waiter);
        stepFor(world, 0.1f);
        ASSERT_TRUE(body.isSleeping());
        ASSERT_EQ(waiter.steps, 50);
        const Vec3 rest = box.transform().position();
        ASSERT_NEAR(rest.y, 0.006f, 0.002f);

        c.act(world, box, holder, under);
        stepFor(world, 0.1f);
        EXPECT_FALSE(waiter.isParked());
        EXPECT_GE(waiter.steps, 54);  // from the step that noticed
        if (body.enabled()) {
            EXPECT_FALSE(body.isSleeping());
        }
        c.check(rest, box.transform().position());
    }
}

/*
 * Checks which collision and trigger hooks are called, in what order and with what data, as
 * bodies, static colliders, triggers and a character capsule meet. Recorders on the objects write
 * lines such as "Zone:triggerEnter Ball" into one shared log, so the order between the two sides
 * can be compared as well. Stepping the world produces the events, and comparing through folded()
 * keeps the expected lines independent of how many steps a stay lasted. The body tests run twice,
 * through Bullet and as debris, and expect the same events from both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using engine::Object;
using engine::RigidBody;
using engine::Vec3;
using engine::World;
using physicstest::addBall;
using physicstest::addBox;
using physicstest::addGround;
using physicstest::ContactRecorder;
using physicstest::folded;
using physicstest::kStep;
using physicstest::stepFor;
using Lines = std::vector<std::string>;

namespace {

class Contacts : public ::testing::Test {
protected:
    // A kinematic ball that game code slides along x through a trigger box at x = 0.
    Object& slider(Vec3 from) {
        Object& ball = addBall(world, "Ball", from, 0.25f);
        ball.getComponent<RigidBody>()->setKinematic(true);
        ball.addComponent<ContactRecorder>(&log);
        return ball;
    }
    // Moves the object by one step's worth of travel before each step, so that the overlap is met
    // along the way instead of jumped over. From -3 to 3 at speed 2 this takes about 3 s of
    // simulated time. The speed must be positive or the loop does not end; an object already at or
    // past the target is not moved or stepped.
    void slide(Object& o, float to, float speed = 2) {
        while (o.transform().position().x < to) {
            o.transform().translate({speed * kStep, 0, 0}, engine::Space::World);
            world.step(kStep);
        }
    }
    World world;
    Lines log;
};

TEST_F(Contacts, TriggerReportsEnterThenStayThenExitOnBothSides) {
    Object& zone = addBox(world, "Zone", {0, 1, 0}, {1, 1, 1}, 0, true);
    zone.addComponent<ContactRecorder>(&log);
    Object& ball = slider({-3, 1, 0});
    slide(ball, 3);
    // The ball left the box at about x = 0.5 + 0.25 = 0.75, so these further steps must add
    // nothing to the log.
    stepFor(world, 0.1f);
    // The older collider of a pair hears each event first, here the zone.
    EXPECT_EQ(folded(log), (Lines{"Zone:triggerEnter Ball", "Ball:triggerEnter Zone", "Zone:triggerStay Ball",
                                  "Ball:triggerStay Zone", "Zone:triggerExit Ball", "Ball:triggerExit Zone"}));
}

TEST_F(Contacts, ATriggerBoxAddedAtRunTimeReports) {
    Object& zone = world.createObject("Zone");
    zone.transform().setPosition({0, 1, 0});
    zone.addComponent<ContactRecorder>(&log);
    // The recorder is there before the object has a collider, and the box becomes a trigger only
    // after it was added; neither order may lose the event.
    auto& box = zone.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    Object& ball = slider({-3, 1, 0});
    slide(ball, 0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Zone:triggerEnter Ball");
}

TEST_F(Contacts, StaticCollidersAndDisabledTriggersReportNothing) {
    Object& zone = addBox(world, "Zone", {0, 1, 0}, {1, 1, 1}, 0, true);
    zone.addComponent<ContactRecorder>(&log);
    // A bare collider moved by game code is static: static pairs never touch.
    Object& post = addBox(world, "Post", {-3, 1, 0}, {0.2f, 0.2f, 0.2f});
    slide(post, 3);
    EXPECT_TRUE(log.empty());

    zone.getComponent<engine::BoxCollider>()->setEnabled(false);
    // The first test shows that this same ball is reported by an enabled zone, so silence here
    // comes from the disabled trigger.
    Object& ball = slider({-3, 1, 0});
    slide(ball, 3);
    EXPECT_TRUE(log.empty());
}

TEST_F(Contacts, ATriggerDisabledWhileOverlappingReportsNoExit) {
    Object& zone = addBox(world, "Zone", {0, 1, 0}, {1, 1, 1}, 0, true);
    zone.addComponent<ContactRecorder>(&log);
    // At x = -0.2 the ball already overlaps the box, which spans -0.5 to 0.5, so the enter needs
    // no motion.
    Object& ball = slider({-0.2f, 1, 0});
    stepFor(world, 0.1f);
    ASSERT_EQ(folded(log).size(), 4u);  // enter and stay, both sides
    log.clear();
    // Disabling forgets the pair silently, which is why enabling it again gives a new enter and
    // not a further stay.
    zone.getComponent<engine::BoxCollider>()->setEnabled(false);
    stepFor(world, 0.1f);
    EXPECT_TRUE(log.empty());
    zone.getComponent<engine::BoxCollider>()->setEnabled(true);
    stepFor(world, 0.04f);
    // Enabled again, it is the newer collider of the pair: the ball hears first.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Ball:triggerEnter Zone");
    EXPECT_EQ(log[1], "Zone:triggerEnter Ball");
    (void)ball;
}

// A body's contacts, as Bullet's or as debris (the light integrator's).
class BodyContacts : public Contacts, public ::testing::WithParamInterface<bool> {
protected:
    Object& ball(Vec3 at) {
        Object& o = addBall(world, "Ball", at, 0.5f);
        o.getComponent<RigidBody>()->setDebris(GetParam());
        return o;
    }
};

TEST_P(BodyContacts, AFallingBodyBeginsStaysAndEndsWithNormalsAndTheOtherLayer) {
    constexpr int kGroundLayer = 3;
    Object& ground = addGround(world, 40, kGroundLayer);
    ground.addComponent<ContactRecorder>(&log);
    // The this-> is needed: the local variable hides the method of the same name, even within its
    // own initializer.
    Object& ball = this->ball({0, 2, 0});
    auto& seen = ball.addComponent<ContactRecorder>(&log);
    // The ball's underside has 1.5 m to fall; the time allows for landing and for some stays after
    // it.
    stepFor(world, 1.5f);
    ASSERT_FALSE(seen.collisions.empty());
    const auto& first = seen.collisions.front();
    EXPECT_EQ(first.other, "Ground");
    EXPECT_EQ(first.layer, kGroundLayer);
    EXPECT_LT(first.relativeVelocity.y, -2.0f);  // it was falling into the ground
    ASSERT_FALSE(first.contacts.empty());
    EXPECT_NEAR(first.contacts[0].normal.y, 1, 1e-3f);  // from the ground toward the ball
    EXPECT_NEAR(first.contacts[0].point.y, 0, 0.1f);    // it may have sunk in by one step's fall
    EXPECT_EQ(first.contacts[0].thisCollider, ball.getComponent<engine::Collider>());

    auto& groundSeen = *ground.getComponent<ContactRecorder>();
    ASSERT_FALSE(groundSeen.collisions.empty());
    // The same contact told from the ground's side: the normal is reversed, and the layer is the
    // ball's, which was left at 0.
    EXPECT_NEAR(groundSeen.collisions.front().contacts[0].normal.y, -1, 1e-3f);
    EXPECT_EQ(groundSeen.collisions.front().layer, 0);

    // At this height the ball cannot fall back within two steps, so the exit must be the last
    // thing logged.
    ball.transform().setPosition({0, 5, 0});  // lifted away by game code
    world.step(kStep);
    world.step(kStep);
    EXPECT_EQ(folded(log),
              (Lines{"Ground:collisionEnter Ball", "Ball:collisionEnter Ground", "Ground:collisionStay Ball",
                     "Ball:collisionStay Ground", "Ground:collisionExit Ball", "Ball:collisionExit Ground"}));
}

// A body asleep on the ground keeps its contact without telling it; woken it
// tells its stay again (not a new enter), and it ends the contact when it is
// lifted away in its sleep.
TEST_P(BodyContacts, ABodyAsleepOnTheGroundKeepsItsContactQuietlyUntilWokenOrLifted) {
    addGround(world);
    Object& ball = this->ball({0, 0.5f, 0});
    ball.addComponent<ContactRecorder>(&log);
    auto* body = ball.getComponent<RigidBody>();
    stepFor(world, 0.2f);
    ASSERT_EQ(folded(log), (Lines{"Ball:collisionEnter Ground", "Ball:collisionStay Ground"}));
    // Clearing the log after sleep() leaves only what is told during the sleep itself. A failed
    // ASSERT_TRUE in here leaves the lambda, not the test.
    const auto asleepFor = [&](float s) {
        body->sleep();
        log.clear();
        stepFor(world, s);
        ASSERT_TRUE(body->isSleeping());
        // The streamed log.front() is evaluated only when the check fails, so an empty log is
        // never asked for its first line.
        EXPECT_TRUE(log.empty()) << log.front();
    };
    asleepFor(1);
    // The push is sideways, so it wakes the body without breaking the contact: 0.5 m/s over 0.1 s
    // is 5 cm at most.
    body->addForce({0.5f, 0, 0}, engine::ForceMode::VelocityChange);
    stepFor(world, 0.1f);
    EXPECT_EQ(folded(log), (Lines{"Ball:collisionStay Ground"}));
    asleepFor(0.5f);
    ball.transform().setPosition({0, 5, 0});
    world.step(kStep);
    world.step(kStep);
    EXPECT_EQ(folded(log), (Lines{"Ball:collisionExit Ground"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, BodyContacts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "debris" : "bullet"; });

TEST_F(Contacts, HooksReachTheBodysObjectWhenTheColliderIsOnAChild) {
    addGround(world);
    // Both objects are created unawake and woken together, so the body and its child's collider
    // are in place before either starts.
    Object& crate = world.createObjectUnawake("Crate");
    crate.transform().setPosition({0, 2, 0});
    crate.addComponent<RigidBody>();
    crate.addComponent<ContactRecorder>(&log);
    Object& hitbox = world.createObjectUnawake("Hitbox", &crate);
    // The box's underside lies 0.5 + 0.25 = 0.75 below the crate's origin, which is therefore the
    // height at which the crate comes to rest.
    hitbox.transform().setLocalPosition({0, -0.5f, 0});
    hitbox.addComponent<engine::BoxCollider>().setSize({1, 0.5f, 1});
    hitbox.addComponent<ContactRecorder>(&log);
    world.wake(crate);
    stepFor(world, 1.5f);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Hitbox:collisionEnter Ground");
    EXPECT_EQ(log[1], "Crate:collisionEnter Ground");
    // The child's collider carried the crate down to rest on it.
    EXPECT_NEAR(crate.transform().position().y, 0.75f, 0.03f);
    EXPECT_EQ(hitbox.getComponent<engine::Collider>()->attachedRigidBody(), crate.getComponent<RigidBody>());
}

TEST(ContactRules, IgnoredLayersAndPairsFallThroughAtRunTime) {
    struct Case {
        const char* name;
        std::function<void(World&, Object& ground, Object& ball)> ignore;
    };
    const Case cases[] = {
        {"layer pair ignored", [](World&, Object&, Object&) { engine::Physics::ignoreLayerCollision(3, 5); }},
        {"collider pair ignored",
         [](World&, Object& g, Object& b) {
             engine::Physics::ignoreCollision(*g.getComponent<engine::Collider>(), *b.getComponent<engine::Collider>());
         }},
        {"layer changed onto an ignored one",
         [](World&, Object&, Object& b) {
             engine::Physics::ignoreLayerCollision(3, 6);
             b.setLayer(6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Object& ground = addGround(w, 40, 3);
        Object& ball = addBall(w, "Ball", {0, 1, 0}, 0.5f, true, 5);
        stepFor(w, 1.5f);
        // Asserting the rest first proves that the pair did collide. It also needs the layers
        // ignored in the first case not to carry over into the next world, since the later cases
        // start with layers 3 and 5 again.
        ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.03f);  // resting
        c.ignore(w, ground, ball);
        stepFor(w, 1.0f);
        // A ball at rest must start to fall by itself once the rule changes; being below -1 puts
        // it well under the ground's top at y = 0.
        EXPECT_LT(ball.transform().position().y, -1.0f);
    }
}

TEST_F(Contacts, ACharacterCapsuleWalkingIntoATriggerReports) {
    addGround(world);
    Object& zone = addBox(world, "Zone", {2, 1, 0}, {1, 2, 1}, 0, true);
    zone.addComponent<ContactRecorder>(&log);
    Object& player = world.createObject("Player");
    player.transform().setPosition({0, 1.05f, 0});
    auto& cc = player.addComponent<engine::CharacterController>();
    // Forty moves of 0.05 bring the player to x = 2, the middle of the zone. Its front reaches the
    // near face at 1.5 after about twenty of them.
    for (int i = 0; i < 40; ++i) {
        cc.move({0.05f, -0.01f, 0});
        world.step(kStep);
    }
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Zone:triggerEnter Player");
    EXPECT_GT(player.transform().position().x, 1.9f);  // triggers never block
}

}  // namespace

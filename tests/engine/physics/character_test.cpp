/*
 * Drives a character capsule through move() against box geometry and checks the flags it returns,
 * the grounded state and where the capsule ends up. The tests do not step the world: each result
 * has to be there as soon as move() returns. The fixture gives each test a fresh ground, wall and
 * player, while the step test builds a world of its own per case. Expected positions are the
 * touched surface plus or minus the capsule's extent and the skin width it keeps clear.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using engine::CharacterController;
using engine::Object;
using engine::Vec3;
using engine::World;
using physicstest::addBox;
using physicstest::addGround;

namespace {

// A 2 m capsule of radius 0.5 whose object's origin is its centre, on flat
// ground (top at y = 0), with a wall whose near face is at x = 4.
class Character : public ::testing::Test {
protected:
    void SetUp() override {
        addGround(world);
        addBox(world, "Wall", {4.5f, 2, 0}, {1, 4, 8});
        Object& o = world.createObject("Player");
        // The foot starts at 1.05 - 1 = 0.05 above the ground, so tests that need contact first
        // make a small move down.
        o.transform().setPosition({0, 1.05f, 0});
        cc = &o.addComponent<CharacterController>();
    }
    Vec3 at() const { return cc->transform().position(); }
    World world;
    CharacterController* cc = nullptr;
};

TEST_F(Character, GroundedAfterMovingOntoTheGroundAndWhileWalkingOrStanding) {
    int flags = cc->move({0, -0.5f, 0});
    EXPECT_TRUE(flags & engine::kCollidedBelow);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(at().y, 1 + cc->skinWidth(), 0.01f);

    // Neither this move nor the zero one below presses downward: being grounded must not depend on
    // the caller doing so.
    cc->move({1, 0, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(at().x, 1, 1e-4f);
    EXPECT_NEAR(at().y, 1 + cc->skinWidth(), 0.01f);

    cc->move({0, 0, 0});
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Character, NotGroundedInTheAir) {
    cc->transform().setPosition({0, 5, 0});
    int flags = cc->move({0, -0.1f, 0});
    EXPECT_EQ(flags, engine::kCollidedNone);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(at().y, 4.9f, 1e-4f);
}

TEST_F(Character, AWallStopsItAndReportsTheSides) {
    cc->move({0, -0.1f, 0});
    int flags = cc->move({10, 0, 0});
    EXPECT_TRUE(flags & engine::kCollidedSides);
    EXPECT_NEAR(at().x, 4 - 0.5f - cc->skinWidth(), 0.01f);
    // Pushing on at an angle slides along the wall.
    cc->move({1, 0, 1});
    EXPECT_NEAR(at().x, 4 - 0.5f - cc->skinWidth(), 0.01f);
    // Only the blocked x part of the move is lost; the full 1 m along z remains.
    EXPECT_NEAR(at().z, 1, 0.01f);
}

TEST_F(Character, StepsUpToTheStepOffsetAndNoHigher) {
    struct Case {
        const char* name;
        float stepHeight;
        bool climbs;
    };
    // Both cases rely on the controller's default step offset, which must lie between 0.2 and 0.5
    // for them to hold.
    const Case cases[] = {{"a low step", 0.2f, true}, {"a step too high", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        addGround(w);
        addBox(w, "Step", {2, c.stepHeight / 2, 0}, {2, c.stepHeight, 4});  // from x = 1 to 3
        Object& o = w.createObject("Player");
        o.transform().setPosition({0, 1.05f, 0});
        auto& player = o.addComponent<CharacterController>();
        player.move({0, -0.1f, 0});
        // Twenty moves of 0.1 ask for 2 m, ending on the middle of the step; the downward 0.05
        // keeps the capsule on the surface.
        for (int i = 0; i < 20; ++i) player.move({0.1f, -0.05f, 0});
        Vec3 p = o.transform().position();
        if (c.climbs) {
            EXPECT_NEAR(p.x, 2, 0.01f);
            EXPECT_NEAR(p.y, 1 + c.stepHeight + player.skinWidth(), 0.02f);
            EXPECT_TRUE(player.isGrounded());
        } else {
            // Stopped at the step's face (at most touching it), still on the ground.
            EXPECT_LE(p.x, 0.5f + 1e-3f);
            // The lower bound shows that it really walked up to the step.
            EXPECT_GT(p.x, 0.45f);
            EXPECT_NEAR(p.y, 1 + player.skinWidth(), 0.02f);
            EXPECT_TRUE(player.collisionFlags() & engine::kCollidedSides);
        }
    }
}

TEST_F(Character, ACeilingReportsAbove) {
    addBox(world, "Ceiling", {0, 3, 0}, {4, 0.5f, 4});  // underside at y = 2.75
    cc->move({0, -0.1f, 0});
    int flags = cc->move({0, 2, 0});
    EXPECT_TRUE(flags & engine::kCollidedAbove);
    EXPECT_NEAR(at().y, 2.75f - 1 - cc->skinWidth(), 0.01f);
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(Character, HeightAndRadiusChangeAtRunTime) {
    cc->move({0, -0.1f, 0});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2 + cc->skinWidth(), 0.01f);
    cc->setHeight(1.2f);
    ASSERT_TRUE(engine::Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
    // The height shrinks about the centre, which stays at 1 plus the skin, so the top drops to 1 +
    // 0.6. No move or step comes in between: queries must see the new shape at once.
    EXPECT_NEAR(hit.point.y, 1.6f + cc->skinWidth(), 0.01f);
    EXPECT_NEAR(cc->bounds().size().y, 1.2f, 1e-3f);
    cc->setRadius(0.3f);
    EXPECT_NEAR(cc->bounds().size().x, 0.6f, 1e-3f);
    EXPECT_EQ(hit.collider, cc);
}

TEST_F(Character, ADisabledControllerDoesNotMove) {
    cc->setEnabled(false);
    EXPECT_EQ(cc->move({1, 0, 0}), engine::kCollidedNone);
    EXPECT_EQ(at().x, 0);
}

TEST_F(Character, ASpawnInsideGeometryIsPushedOut) {
    cc->transform().setPosition({0, 0.7f, 0});  // the capsule's foot 0.3 m into the ground
    cc->move({0, 0, 0});
    // Even a zero move resolves the overlap, lifting the centre from 0.7 to about 1.
    EXPECT_GT(at().y, 0.99f);
    EXPECT_TRUE(cc->isGrounded());
}

}  // namespace

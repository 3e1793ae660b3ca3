/*
 * Asks NavigationWorld for paths on a mesh built from physics colliders. The fixture lays a floor
 * and a wall, then steps once so that the mesh exists before calculatePath is called. The corner
 * list starts with a stale point, so a result is right only if the call replaces what the list
 * held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using engine::Vec3;

namespace {

// The corners of a path on a 20 m floor cut by a wall from x = -6 to 6 along z = 0.
class PathQuery : public ::testing::Test {
protected:
    void SetUp() override {
        physicstest::addGround(world, 20);
        physicstest::addBox(world, "Wall", {0, 1, 0}, {12, 2, 0.5f});
        world.createObject("Navigation").addComponent<engine::NavMeshSurface>();
        world.step(1.0f / 60);  // the mesh is built as the scene starts
    }
    engine::NavigationWorld& nav() { return world.system<engine::NavigationWorld>(); }

    engine::World world;
    std::vector<Vec3> corners{{1, 2, 3}};  // left over from an earlier query
};

TEST_F(PathQuery, GoesRoundTheWallAndEndsAtTheTarget) {
    ASSERT_TRUE(nav().calculatePath({0, 0, -5}, {0, 0, 5}, corners));
    ASSERT_GE(corners.size(), 3u) << "start, round the wall's end, target";
    EXPECT_NEAR(corners.front().z, -5, 0.3f);
    EXPECT_NEAR(corners.back().x, 0, 0.3f);
    EXPECT_NEAR(corners.back().z, 5, 0.3f);
    bool roundTheEnd = false;
    // The route may take either end of the wall, hence abs; a corner beyond 6 on either side shows
    // it went round.
    for (const Vec3& c : corners) roundTheEnd |= std::abs(c.x) > 6;
    EXPECT_TRUE(roundTheEnd);
}

TEST_F(PathQuery, PointsOffTheMeshOrNoMeshGiveNoPath) {
    struct Case {
        const char* name;
        Vec3 from, to;
    };
    const Case cases[] = {
        {"target far off the floor", {0, 0, -5}, {60, 0, 5}},
        {"start high above the floor", {0, 30, -5}, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(nav().calculatePath(c.from, c.to, corners));
        EXPECT_TRUE(corners.empty());
    }
    engine::World bare;
    // Refilled because the loop left the list empty, and the check below must see the call itself
    // clear it.
    corners = {{1, 2, 3}};
    EXPECT_FALSE(bare.system<engine::NavigationWorld>().calculatePath({0, 0, 0}, {1, 0, 1}, corners));
    EXPECT_TRUE(corners.empty());
}

}  // namespace

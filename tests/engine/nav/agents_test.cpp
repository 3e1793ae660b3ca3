#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using engine::NavAgent;
using engine::Object;
using engine::Vec3;
using engine::World;
using physicstest::addBox;
using physicstest::addGround;

namespace {

constexpr float kFrame = 1.0f / 60;

// A 20 m square floor cut by a wall from x = -6 to 6 along z = 0, with an
// agent south of the wall.
class Agents : public ::testing::Test {
protected:
    void SetUp() override {
        addGround(world, 20);
        addBox(world, "Wall", {0, 1, 0}, {12, 2, 0.5f});
        world.createObject("Navigation").addComponent<engine::NavMeshSurface>();
        Object& o = world.createObject("Walker");
        o.transform().setPosition({0, 0, -5});
        agent = &o.addComponent<NavAgent>();
        frames(1);  // the surface builds its mesh as the scene starts
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    Vec3 at() const { return agent->transform().position(); }

    World world;
    NavAgent* agent = nullptr;
    const Vec3 north{0, 0, 5};
};

TEST_F(Agents, WalksAroundTheWallToItsDestination) {
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->setDestination(north));
    frames(2);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_GT(agent->remainingDistance(), 15.0f);  // straight through would be 10
    float widest = 0;
    for (int i = 0; i < 60 * 20 && glm::length(at() - north) > 0.1f; ++i) {
        frames(1);
        widest = std::max(widest, std::abs(at().x));
    }
    EXPECT_NEAR(at().x, north.x, 0.1f);
    EXPECT_NEAR(at().z, north.z, 0.1f);
    EXPECT_NEAR(at().y, 0, 0.25f);
    EXPECT_GT(widest, 6.0f);  // it went round the end of the wall
    EXPECT_LT(agent->remainingDistance(), 0.1f);
}

TEST_F(Agents, RemainingDistanceFallsAsItWalks) {
    agent->setDestination(north);
    frames(2);
    float last = agent->remainingDistance();
    for (int i = 0; i < 6; ++i) {
        seconds(0.5f);
        float now = agent->remainingDistance();
        EXPECT_LT(now, last - 1.0f);  // 3.5 m/s: well over a metre each half second
        last = now;
    }
}

TEST_F(Agents, StopHoldsItAndANewDestinationResumesIt) {
    agent->setDestination(north);
    seconds(1);
    agent->stop();
    frames(1);
    Vec3 held = at();
    seconds(2);
    EXPECT_EQ(at(), held);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(agent->velocity(), Vec3(0));

    ASSERT_TRUE(agent->setDestination({-8, 0, -8}));
    EXPECT_FALSE(agent->isStopped());
    seconds(1);
    EXPECT_GT(glm::length(at() - held), 2.0f);

    agent->stop();
    frames(1);
    held = at();
    agent->resume();
    seconds(0.5f);
    EXPECT_GT(glm::length(at() - held), 1.0f);
}

TEST_F(Agents, StopAfterSetDestinationInOneFrameLeavesItStopped) {
    Vec3 start = at();
    for (int i = 0; i < 60; ++i) {
        agent->setDestination(north);
        agent->stop();
        frames(1);
    }
    EXPECT_EQ(at(), start);
}

TEST_F(Agents, ADestinationCountsAsSetThisFrameUntilTheNextFrame) {
    EXPECT_FALSE(agent->destinationSetThisFrame());
    EXPECT_FALSE(agent->setDestination({50, 0, 50}));  // refused: nothing was set
    EXPECT_FALSE(agent->destinationSetThisFrame());
    ASSERT_TRUE(agent->setDestination(north));
    agent->stop();  // a stop keeps the record; it only says what was asked
    EXPECT_TRUE(agent->destinationSetThisFrame());
    frames(1);
    EXPECT_FALSE(agent->destinationSetThisFrame());
}

TEST_F(Agents, TimeScaleZeroHoldsAgents) {
    agent->setDestination(north);
    seconds(0.5f);
    Vec3 held = at();
    engine::Time::setTimeScale(0);
    seconds(1);
    EXPECT_EQ(at(), held);
    engine::Time::setTimeScale(1);
    seconds(0.2f);
    EXPECT_NE(at(), held);
}

TEST_F(Agents, TurnsItsObjectTowardItsHeadingAtItsAngularSpeed) {
    agent->setDestination({8, 0, -5});  // due east, along open floor
    agent->setAngularSpeed(90);
    frames(10);
    // 10 frames at 90 degrees a second: 15 degrees of the 90 needed.
    Vec3 f = agent->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 15, 1.0f);
    seconds(1.5f);
    f = agent->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 90, 1.0f);

    agent->setAngularSpeed(0);
    agent->setDestination({-8, 0, -5});
    seconds(1);
    f = agent->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 90, 1e-3f);  // it walked backwards, never turning
}

TEST_F(Agents, WithSpeedEnoughItFacesItsHeadingAtOnceFromAnyStartingFacing) {
    // Yaw in degrees from north (+z) as it starts; its heading is due east (90).
    const float starts[] = {0, 90, 89.9995f, 135, 270, 269.5f, -45};
    const Vec3 start = at();
    for (float yaw : starts) {
        SCOPED_TRACE(yaw);
        agent->warp(start);
        agent->transform().setRotation(engine::angleAxis(yaw, engine::kUp));
        agent->setAngularSpeed(1e5f);
        agent->setDestination({8, 0, -5});
        frames(3);
        const Vec3 v = agent->velocity();
        ASSERT_GT(glm::length(v), 0.1f);
        const Vec3 f = agent->transform().forward();
        EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::atan2(v.x, v.z)), 0.01f);
        EXPECT_NEAR(f.y, 0, 1e-5f);  // still upright
        EXPECT_NEAR(glm::length(agent->transform().rotation()), 1, 1e-5f);
    }
}

TEST_F(Agents, StopsShortByTheStoppingDistance) {
    agent->setStoppingDistance(2);
    agent->setDestination({8, 0, -5});
    seconds(5);
    EXPECT_NEAR(at().x, 6, 0.3f);
    EXPECT_NEAR(agent->remainingDistance(), 2, 0.3f);
    EXPECT_EQ(agent->velocity(), Vec3(0));
}

TEST_F(Agents, WarpAndMovedTransformsPlaceTheAgentAndKeepItsDestination) {
    agent->setDestination({8, 0, -5});
    ASSERT_TRUE(agent->warp({-8, 0.5f, 8}));
    EXPECT_NEAR(at().x, -8, 0.1f);
    EXPECT_NEAR(at().y, 0, 0.25f);
    EXPECT_FALSE(agent->warp({100, 0, 100}));  // no mesh there: it stays
    EXPECT_NEAR(at().x, -8, 0.1f);
    frames(2);
    EXPECT_GT(agent->remainingDistance(), 16.0f);  // from the north-west corner, round the wall

    agent->transform().setPosition({7, 0, -7});  // moved by game code
    frames(2);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(agent->remainingDistance(), 3.0f);
}

TEST_F(Agents, ADestinationAskedEveryFrameIsWalkedToAcrossARebuildAndAWarp) {
    // As roles do: the same point asked for every frame, the mesh rebuilt and
    // the agent warped on the way.
    const Vec3 goal{8, 0, 5};
    auto ask = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(agent->setDestination(goal));
            frames(1);
        }
    };
    ask(30);
    world.find("Navigation")->getComponent<engine::NavMeshSurface>()->build();
    ask(30);
    ASSERT_TRUE(agent->warp({-8, 0, -8}));
    ask(60 * 10);
    EXPECT_NEAR(at().x, goal.x, 0.1f);
    EXPECT_NEAR(at().z, goal.z, 0.1f);
}

TEST_F(Agents, RemovingTheComponentTakesTheAgentOffTheMesh) {
    auto& nav = world.system<engine::NavigationWorld>();
    EXPECT_EQ(nav.agentsOnMeshes(), 1);
    agent->setDestination(north);
    seconds(0.5f);
    world.destroy(*agent);
    frames(1);
    EXPECT_EQ(nav.agentsOnMeshes(), 0);
    Object& walker = *world.find("Walker");
    Vec3 held = walker.transform().position();
    seconds(1);
    EXPECT_EQ(walker.transform().position(), held);
}

TEST_F(Agents, DestinationsOffTheMeshAreRefused) {
    EXPECT_FALSE(agent->setDestination({50, 0, 50}));
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_FALSE(agent->setDestination({0, 0, std::nanf("")}));
    // The nearest point on the mesh is taken: the wall's top is no floor, its foot is.
    ASSERT_TRUE(agent->setDestination({0, 2, -0.3f}));
    EXPECT_LT(agent->destination().z, -0.7f);  // the mesh keeps the agent's radius from the wall
}

// The crowd steers agents the player cannot see well less often; they must
// walk the same path at the same pace and stop as exactly at its end. The
// walk round the wall takes as long with no camera (every frame), a camera
// far away looking at the agent, and one looking away from it.
TEST_F(Agents, AgentsSteeredLessOftenKeepTheirPaceAndTheirEnd) {
    struct Case {
        const char* name;
        bool camera;
        Vec3 eye;
        Vec3 look;
    };
    const Case cases[] = {
        {"no camera", false, {0, 0, 0}, {0, 0, 1}},
        {"far, in view", true, {0, 2, -70}, {0, 0, 1}},
        {"out of view", true, {0, 2, -20}, {0, 0, -1}},
    };
    float steady = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* eye = nullptr;
        if (c.camera) {
            eye = &world.createObject("Eye");
            eye->setTag("MainCamera");
            eye->transform().setPositionAndRotation(c.eye, engine::lookRotation(c.look, engine::kUp));
            eye->addComponent<engine::Camera>();
        }
        ASSERT_TRUE(agent->warp({0, 0, -5}));
        ASSERT_TRUE(agent->setDestination(north));
        int taken = 0;
        for (; taken < 60 * 20 && glm::length(at() - north) > 0.1f; ++taken) frames(1);
        EXPECT_NEAR(at().x, north.x, 0.1f);
        EXPECT_NEAR(at().z, north.z, 0.1f);
        const float walked = static_cast<float>(taken) * kFrame;
        if (!c.camera) steady = walked;
        else EXPECT_NEAR(walked, steady, 0.05f * steady);
        if (eye) world.destroy(*eye);
        frames(1);
    }
}

// Alone in the open, a walker's velocity sampling is skipped (it would only
// find its desired velocity again): it must still walk the straight line at
// full speed and arrive.
TEST_F(Agents, ALoneWalkerWalksItsLineAtFullSpeed) {
    const Vec3 from{-8, 0, 5}, to{8, 0, 5};
    ASSERT_TRUE(agent->warp(from));
    ASSERT_TRUE(agent->setDestination(to));
    float offLine = 0, slowest = 10;
    for (int taken = 0; taken < 60 * 10 && glm::length(at() - to) > 0.1f; ++taken) {
        frames(1);
        offLine = std::max(offLine, std::abs(at().z - to.z));
        if (taken > 30 && at().x < 4) slowest = std::min(slowest, glm::length(agent->velocity()));
    }
    EXPECT_NEAR(at().x, to.x, 0.1f);
    EXPECT_LT(offLine, 0.05f);
    EXPECT_NEAR(slowest, agent->speed(), 0.01f);
}

// Two walkers head-on along one line: each sees the other coming (the
// sampling runs again once someone is near) and steps aside in time.
TEST_F(Agents, TwoWalkersHeadOnPassEachOther) {
    Object& o = world.createObject("Oncoming");
    auto& other = o.addComponent<NavAgent>();
    ASSERT_TRUE(agent->warp({-8, 0, 5}));
    ASSERT_TRUE(other.warp({8, 0, 5}));
    ASSERT_TRUE(agent->setDestination({8, 0, 5}));
    ASSERT_TRUE(other.setDestination({-8, 0, 5}));
    float closest = 100;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        const Vec3 d = other.transform().position() - at();
        closest = std::min(closest, std::hypot(d.x, d.z));
    }
    EXPECT_GT(closest, 0.8f * (agent->radius() + other.radius()));
    EXPECT_NEAR(at().x, 8, 0.2f);
    EXPECT_NEAR(other.transform().position().x, -8, 0.2f);
}

// A chaser's target creeps a little every frame: the path's end slides with
// it (no new search, so never pending) and the walk still ends at the last
// point asked, round the wall.
TEST_F(Agents, ADestinationThatCreepsIsFollowedWithoutNewSearches) {
    Vec3 goal{-4, 0, 5};
    ASSERT_TRUE(agent->setDestination(goal));
    frames(2);
    for (int i = 0; i < 60; ++i) {  // 3 m in all
        goal.x += 0.05f;
        ASSERT_TRUE(agent->setDestination(goal));
        EXPECT_FALSE(agent->pathPending()) << "frame " << i;
        frames(1);
    }
    for (int i = 0; i < 60 * 15 && glm::length(at() - goal) > 0.1f; ++i) frames(1);
    EXPECT_NEAR(at().x, goal.x, 0.1f);
    EXPECT_NEAR(at().z, goal.z, 0.1f);
}

TEST_F(Agents, AnAgentWaitingForRoomInAFullCrowdJoinsWhenOneLeaves) {
    auto& surface = *world.find("Navigation")->getComponent<engine::NavMeshSurface>();
    *static_cast<int*>(surface.classInfo().findField("maxAgents")->address(surface)) = 1;
    ASSERT_TRUE(surface.build());
    Object& o = world.createObject("Second");
    o.transform().setPosition({3, 0, -5});
    auto& second = o.addComponent<NavAgent>();
    frames(3);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(second.isOnNavMesh());
    world.destroy(*agent);
    frames(2);
    EXPECT_TRUE(second.isOnNavMesh());
    EXPECT_TRUE(second.setDestination(north));
}

TEST(AgentsWithoutMesh, ASceneWithoutASurfaceHasNoAgents) {
    World world;
    addGround(world, 20);
    Object& o = world.createObject("Walker");
    auto& agent = o.addComponent<NavAgent>();
    world.step(kFrame);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination({3, 0, 3}));
    EXPECT_EQ(agent.remainingDistance(), 0);
    EXPECT_FALSE(agent.warp({1, 0, 1}));
}

}  // namespace

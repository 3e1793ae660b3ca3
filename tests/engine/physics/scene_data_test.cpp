// Physics and navigation declared in a scene file, read by the scene loader.
#include <gtest/gtest.h>

#include "engine/data/SceneBuilder.h"
#include "engine/data/SceneData.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using engine::Object;
using engine::World;

namespace {

// A 20 m floor as a two-triangle mesh, a falling capsule body, a trigger
// box, a navigation surface and an agent.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Floor", "layer": 3, "components": [
      {"type": "MeshCollider", "fields": {
        "vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10]],
        "indices": [0, 2, 1, 0, 3, 2]}}]},
    {"name": "Barrel", "position": [0, 3, 0], "components": [
      {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.2, "center": [0, 0.6, 0]}},
      {"type": "RigidBody", "fields": {"mass": 3, "freezeRotation": true, "drag": 0.5}}]},
    {"name": "Zone", "position": [5, 1, 5], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}]},
    {"name": "Navigation", "components": [
      {"type": "NavMeshSurface", "fields": {"cellSize": 0.25, "agentRadius": 0.4, "agentMaxSlope": 40}}]},
    {"name": "Walker", "position": [-5, 0, -5], "components": [
      {"type": "NavAgent", "fields": {"speed": 2, "angularSpeed": 180, "stoppingDistance": 0.5}}]}
  ]
})";

// Follows a scene from text to running objects: parse, build, wake, then step. Plain fields are
// read back directly, while the mesh, the layers, the trigger and the navigation are also tested
// by what they do.
TEST(SceneData, PhysicsAndNavigationComeFromTheFile) {
    World world;
    auto data = engine::SceneData::parse("scenes/physics.json", kScene, engine::SceneData::Shape::Scene);
    auto built = engine::SceneBuilder::build(world, data, 0, static_cast<int>(data->nodes().size()), nullptr);
    // Nothing else in the test wakes the built objects, so this has to come before the first step.
    for (Object* o : engine::SceneBuilder::tops(*built)) world.wake(*o);
    physicstest::stepFor(world, 2);

    Object& barrel = *world.find("Barrel");
    auto& body = *barrel.getComponent<engine::RigidBody>();
    EXPECT_EQ(body.mass(), 3);
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_EQ(barrel.getComponent<engine::CapsuleCollider>()->height(), 1.2f);
    EXPECT_NEAR(barrel.transform().position().y, 0, 0.03f);  // resting on the mesh, its foot at its origin

    // Six indices make two triangles.
    EXPECT_EQ(world.find("Floor")->getComponent<engine::MeshCollider>()->triangleCount(), 2);
    engine::RaycastHit hit;
    // The mask admits only layer 3, so the ray passes through the Zone box, whose top is at y = 2,
    // and reaches the floor.
    ASSERT_TRUE(engine::Physics::raycast({5, 5, 5}, {0, -1, 0}, hit, 10, engine::layerBit(3)));
    EXPECT_EQ(hit.object()->name(), "Floor");
    // Without a mask the nearer Zone wins, which also shows that a default raycast reports
    // triggers.
    ASSERT_TRUE(engine::Physics::raycast({5, 5, 5}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.object()->name(), "Zone");

    auto& surface = *world.find("Navigation")->getComponent<engine::NavMeshSurface>();
    // The test never asks for a build: the surface must have made its mesh by itself by now.
    EXPECT_TRUE(surface.isBuilt());
    EXPECT_EQ(surface.cellSize(), 0.25f);
    auto& agent = *world.find("Walker")->getComponent<engine::NavAgent>();
    EXPECT_EQ(agent.speed(), 2);
    ASSERT_TRUE(agent.setDestination({5, 0, -5}));
    physicstest::stepFor(world, 6);
    // The agent stops 0.5 short of x = 5. That is 9.5 m from its start at -5, about 4.75 s at
    // speed 2, so 6 s leave some slack for turning and speeding up.
    EXPECT_NEAR(world.find("Walker")->transform().position().x, 4.5f, 0.2f);
}

}  // namespace

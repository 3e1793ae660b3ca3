/*
 * Checks what NavMeshSurface builds its mesh from, when it refuses to build, and how agents follow
 * the mesh as it comes and goes. The tests put colliders in a World, add a surface and step before
 * they look at the result. Whether a wall shaped the mesh is read from the length of an agent's
 * path, and refusals are read from the captured log. Settings are written while the surface's
 * object is still unawake, and the object is woken afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using engine::NavAgent;
using engine::NavMeshSurface;
using engine::Object;
using engine::Vec3;
using engine::World;
using physicstest::addBox;
using physicstest::addGround;

namespace {

constexpr float kFrame = 1.0f / 60;

// Writes a data field the way a scene file does.
template <class V>
void setField(engine::Component& c, const char* name, V value) {
    // V is taken from the argument, so the argument must have the field's own type: 0.0f for a
    // float, where a plain 0 would write an int. An unknown name ends the function before f is
    // used.
    const engine::FieldInfo* f = c.classInfo().findField(name);
    ASSERT_NE(f, nullptr) << name;
    *static_cast<V*>(f->address(c)) = value;
}

// A scene with a 20 m floor, what `build` adds, and a surface with `fields`
// set; the agent's path length from (0, 0, -5) to (0, 0, 5), or -1 when it
// cannot get a destination.
float pathAcross(const std::function<void(World&)>& build, const std::function<void(NavMeshSurface&)>& fields = {}) {
    World world;
    addGround(world, 20);
    if (build) build(world);
    Object& nav = world.createObjectUnawake("Navigation");
    auto& surface = nav.addComponent<NavMeshSurface>();
    if (fields) fields(surface);
    world.wake(nav);
    Object& o = world.createObject("Walker");
    o.transform().setPosition({0, 0, -5});
    auto& agent = o.addComponent<NavAgent>();
    world.step(kFrame);
    // -1 cannot pass for a length: it fails both checks made on the result, above 15 and within
    // 0.2 of 10.
    if (!agent.setDestination({0, 0, 5})) return -1;
    world.step(kFrame);
    world.step(kFrame);
    return agent.remainingDistance();
}

// The floor reaches 10 m each way and the wall only 6, so a wall that counts makes the path longer
// but never cuts it.
Object& wall(World& w, int layer = 0, bool trigger = false) {
    return addBox(w, "Wall", {0, 1, 0}, {12, 2, 0.5f}, layer, trigger);
}

TEST(Surface, OnlyStaticSolidCollidersOnItsLayersShapeTheMesh) {
    struct Case {
        const char* name;
        std::function<void(World&)> build;
        int layerMask;
        bool detour;  // the path has to go round the wall
    };
    // The floor is on layer 0, so the mask that keeps layer 9 must name layer 0 as well, or there
    // would be no ground to walk on. The rigid body is kinematic so that the wall stays where it
    // is and does not fall.
    const Case cases[] = {
        {"a static wall", [](World& w) { wall(w); }, engine::kAllLayers, true},
        {"a trigger wall", [](World& w) { wall(w, 0, true); }, engine::kAllLayers, false},
        {"a wall on a rigid body", [](World& w) { wall(w).addComponent<engine::RigidBody>().setKinematic(true); },
         engine::kAllLayers, false},
        {"a wall on a layer left out", [](World& w) { wall(w, 9); }, ~engine::layerBit(9), false},
        {"a wall on a layer kept", [](World& w) { wall(w, 9); }, engine::layerBit(0) | engine::layerBit(9), true},
        {"a wall carried by an agent", [](World& w) { wall(w).addComponent<NavAgent>(); }, engine::kAllLayers, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float length = pathAcross(c.build, [&](NavMeshSurface& s) { setField(s, "layerMask", c.layerMask); });
        // Straight across is 5 + 5 = 10 m. Round an end, each side takes at least the root of 6² +
        // 4.75², about 7.65 m, and the wall's thickness adds 0.5: some 15.8 m, so 15 tells the two
        // apart.
        if (c.detour) EXPECT_GT(length, 15.0f);
        else EXPECT_NEAR(length, 10.0f, 0.2f);
    }
}

TEST(Surface, BadSettingsOrNoGeometryLeaveTheSceneWithoutAMesh) {
    struct Case {
        const char* name;
        std::function<void(NavMeshSurface&)> fields;
        bool floor;
        const char* line;
    };
    // A floor of 20 m in cells of 0.001 m gives the 20000 by 20000 of the expected line. A radius
    // of 20 m is more than the 10 m from the floor's centre to its edges, so no spot has room for
    // the agent.
    const Case cases[] = {
        {"a zero cell size", [](NavMeshSurface& s) { setField(s, "cellSize", 0.0f); }, true,
         "NavMeshSurface in scene \"Untitled\": cellSize must be above 0, got 0"},
        {"a slope of 95 degrees", [](NavMeshSurface& s) { setField(s, "agentMaxSlope", 95.0f); }, true,
         "NavMeshSurface in scene \"Untitled\": agentMaxSlope must be 0 to 90 degrees, got 95"},
        {"cells too fine for the map", [](NavMeshSurface& s) { setField(s, "cellSize", 0.001f); }, true,
         "NavMeshSurface in scene \"Untitled\": the mesh would be 20000 by 20000 cells; use a larger cellSize"},
        {"an agent too tall to stand anywhere", [](NavMeshSurface& s) { setField(s, "agentRadius", 20.0f); }, true,
         "NavMeshSurface in scene \"Untitled\": no walkable surface for the agent's size"},
        {"nothing to build on", {}, false, "NavMeshSurface in scene \"Untitled\": no static geometry to build on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world, so it is there for all the world logs, from its creation to
        // its end.
        engine::LogCapture log;
        World world;
        if (c.floor) addGround(world, 20);
        Object& nav = world.createObjectUnawake("Navigation");
        auto& surface = nav.addComponent<NavMeshSurface>();
        if (c.fields) c.fields(surface);
        world.wake(nav);
        Object& o = world.createObject("Walker");
        auto& agent = o.addComponent<NavAgent>();
        world.step(kFrame);
        EXPECT_TRUE(log.contains(c.line)) << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_FALSE(surface.isBuilt());
        EXPECT_FALSE(agent.isOnNavMesh());
    }
}

// Both surfaces exist before the one step. The polygon count shows that refusing the second leaves
// the first one's mesh in place.
TEST(Surface, ASecondSurfaceInOneSceneIsRefused) {
    engine::LogCapture log;
    World world;
    addGround(world, 20);
    auto& first = world.createObject("NavA").addComponent<NavMeshSurface>();
    auto& second = world.createObject("NavB").addComponent<NavMeshSurface>();
    world.step(kFrame);
    EXPECT_TRUE(first.isBuilt());
    EXPECT_GT(first.polygonCount(), 0);
    EXPECT_FALSE(second.isBuilt());
    EXPECT_TRUE(log.contains("NavMeshSurface on NavB: scene \"Untitled\" already has a navigation mesh"));
}

// The walker is there before any surface, the reverse of pathAcross, so it has to join the later
// mesh without a call on the agent itself.
TEST(Surface, DestroyingTheSurfaceTakesItsAgentsOffAndAgentsJoinAMeshBuiltLater) {
    World world;
    addGround(world, 20);
    Object& o = world.createObject("Walker");
    auto& agent = o.addComponent<NavAgent>();
    world.step(kFrame);
    EXPECT_FALSE(agent.isOnNavMesh());

    Object& nav = world.createObject("Navigation");
    nav.addComponent<NavMeshSurface>();
    world.step(kFrame);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({5, 0, 5}));

    // The agent outlives the mesh, and must then turn down the same destination it accepted
    // before.
    world.destroy(nav);
    world.step(kFrame);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination({5, 0, 5}));
}

}  // namespace

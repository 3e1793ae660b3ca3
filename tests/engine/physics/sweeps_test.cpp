#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using engine::Collider;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vec3;
using engine::World;

namespace {

// Bullet's own sweep, read the way our sweeps read it: the nearest hit that
// starts apart from its collider and meets it head on.
struct Reference : btCollisionWorld::ConvexResultCallback {
    explicit Reference(const btVector3& motion) : motion(motion) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (r.m_hitFraction <= 0 || r.m_hitNormalLocal.dot(motion) >= 0) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        object = r.m_hitCollisionObject;
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        normal = engine::fromBt(r.m_hitNormalLocal);
        return r.m_hitFraction;
    }
    btVector3 motion;
    const btCollisionObject* object = nullptr;
    int child = -1;
    Vec3 normal{0, 0, 0};
};

engine::Object& placed(World& w, const char* name, const Vec3& pos, const Vec3& euler) {
    engine::Object& o = w.createObjectUnawake(name);
    o.transform().setPosition(pos);
    o.transform().setEulerAngles(euler);
    return o;
}

}  // namespace

// Spheres, and capsules along their axis, are swept in closed form against
// boxes (rounded by Bullet's margin, a small one by less), spheres and
// capsules, alone and in a body's compound; capsules moving across their
// axis go through Bullet. Bullet's sweep is the reference: the same collider
// or none, the same distance within a few millimetres and the same normal,
// and no hit on a collider the shape starts in or against. Casts whose
// answer changes when moved a centimetre (edges, tangents) are left out.
TEST(SweepShapes, AgreeWithBulletsSweep) {
    engine::Log::setEnabled(false);
    World world;
    {
        engine::Object& o = placed(world, "Box", {0, 1, 0}, {10, 35, -20});
        o.addComponent<engine::BoxCollider>().setSize({1.5f, 1, 0.8f});
        world.wake(o);
    }
    {
        engine::Object& o = placed(world, "Chip", {2, 0.5f, -3}, {0, 20, 45});
        o.addComponent<engine::BoxCollider>().setSize({0.3f, 0.03f, 0.2f});  // a margin of 1.5 mm
        world.wake(o);
    }
    physicstest::addBox(world, "Floor", {0, -1.5f, 0}, {16, 1, 16});
    physicstest::addBall(world, "Ball", {4, 1, 1}, 0.6f, false);
    physicstest::addTurnedCapsules(world);
    physicstest::addKnobbedBar(world, {0, 1, 5}, {0, 45, 0});
    world.step(physicstest::kStep);
    auto& physics = engine::PhysicsWorld::current();
    physicstest::Lcg random{777};
    struct Cast {
        Vec3 from, to;
        float radius, half;  // half: of the capsule's segment, 0 for a sphere
        Vec3 axis;           // the capsule's, unit
    };
    auto bullet = [&](const Cast& c) {
        const Vec3 motion = c.to - c.from;
        Reference ref(engine::toBt(motion));
        btSphereShape sphere(c.radius);
        btCapsuleShape capsule(c.radius, 2 * c.half);
        const btConvexShape* shape = c.half > 0 ? static_cast<btConvexShape*>(&capsule) : &sphere;
        const engine::Quat turn = glm::rotation(Vec3(0, 1, 0), c.axis);
        physics.dynamicsWorld().convexSweepTest(shape, engine::toBt(c.from, turn), engine::toBt(c.to, turn), ref);
        return ref;
    };
    auto ours = [&](const Cast& c, RaycastHit* hit) {
        const Vec3 motion = c.to - c.from;
        const float distance = glm::length(motion);
        if (c.half == 0)
            return physics.sphereCast(c.from, c.radius, motion, hit, distance, engine::kAllLayers,
                                      QueryTriggers::Collide);
        return physics.capsuleCast(c.from - c.axis * c.half, c.from + c.axis * c.half, c.radius, motion, hit, distance,
                                   engine::kAllLayers, QueryTriggers::Collide);
    };
    int compared = 0, hits = 0, alongAxis = 0;
    for (int i = 0; i < 3000; ++i) {
        Cast c;
        c.from = {random(-7, 7), random(-1, 3), random(-6, 8)};
        c.to = {random(-7, 7), random(-1.5f, 3), random(-6, 8)};
        c.radius = random(0.05f, 0.5f);
        const Vec3 dir = glm::normalize(c.to - c.from);
        switch (i % 3) {
            case 0:
                c.half = 0;
                c.axis = {0, 1, 0};
                break;  // a sphere
            case 1:
                c.half = random(0.1f, 0.8f);
                c.axis = random(0, 1) < 0.5f ? dir : -dir;
                break;
            default:  // a capsule across its motion
                c.half = random(0.1f, 0.8f);
                c.axis = glm::normalize(glm::cross(dir, Vec3(random(-1, 1), random(-1, 1), random(-1, 1))));
                break;
        }
        const Reference ref = bullet(c);
        RaycastHit hit;
        const bool hitOurs = ours(c, &hit);
        bool steady = true;
        for (const Vec3 nudge : {Vec3(0.01f, -0.007f, 0.008f), Vec3(-0.008f, 0.01f, -0.007f)})
            for (float side : {-1.0f, 1.0f}) {
                Cast moved = c;
                moved.from += nudge * side;
                moved.to += nudge * side;
                steady = steady && (bullet(moved).object != nullptr) == (ref.object != nullptr) &&
                         ours(moved, nullptr) == hitOurs;
            }
        if (!steady) continue;
        ++compared;
        ASSERT_EQ(hitOurs, ref.object != nullptr) << "cast " << i;
        if (!hitOurs) continue;
        ++hits;
        if (i % 3 == 1) ++alongAxis;
        EXPECT_EQ(hit.collider, physics.resolve(ref.object, ref.child)) << "cast " << i;
        const float refDistance = ref.m_closestHitFraction * glm::length(c.to - c.from);
        // Bullet stops short, within a millimetre of touching: along a
        // slanting approach further short by as much again.
        const float slant = std::max(0.05f, -glm::dot(hit.normal, dir));
        EXPECT_GT(refDistance, hit.distance - 0.0015f / slant) << "cast " << i;
        EXPECT_LT(refDistance, hit.distance + 5e-4f) << "cast " << i;
        EXPECT_GT(glm::dot(hit.normal, ref.normal), 0.995f) << "cast " << i;
        EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
    }
    EXPECT_GT(compared, 2700);
    EXPECT_GT(hits, 600);  // the shapes were really in the way
    EXPECT_GT(alongAxis, 200);
}

// A sweep that starts against a collider, or in it, does not report it but
// still finds what lies beyond; one that starts a little way off does.
TEST(SweepShapes, AColliderTheCastStartsAgainstIsNotHit) {
    engine::Log::setEnabled(false);
    World world;
    physicstest::addGround(world);                             // top at y = 0
    physicstest::addBox(world, "Wall", {0, 1, 3}, {4, 2, 1});  // front face z = 2.5
    world.step(physicstest::kStep);
    auto& physics = engine::PhysicsWorld::current();
    struct Case {
        const char* name;
        float gap;  // between the shape's lowest point and the ground
        Vec3 direction;
        const char* expected;
    };
    const Case cases[] = {
        {"resting on the ground, cast down", 0, {0, -1, 0}, nullptr},
        {"sunk into the ground, cast down", -0.05f, {0, -1, 0}, nullptr},
        {"sunk into the ground, cast towards the wall", -0.05f, {0, 0, 1}, "Wall"},
        {"half a millimetre above the ground, cast down", 0.0005f, {0, -1, 0}, nullptr},
        {"just above the ground, cast down", 0.01f, {0, -1, 0}, "Ground"},
    };
    for (const Case& c : cases) {
        for (bool capsule : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (capsule ? " (capsule)" : " (sphere)"));
            const float r = 0.3f;
            const Vec3 low(0, r + c.gap, 0), high = low + Vec3(0, 1, 0);
            RaycastHit hit;
            const bool found =
                capsule ? physics.capsuleCast(low, high, r, c.direction, &hit, 5, engine::kAllLayers,
                                              QueryTriggers::Collide)
                        : physics.sphereCast(low, r, c.direction, &hit, 5, engine::kAllLayers, QueryTriggers::Collide);
            ASSERT_EQ(found, c.expected != nullptr);
            if (!found) continue;
            EXPECT_EQ(hit.object()->name(), c.expected);
            EXPECT_NEAR(hit.distance, c.expected == std::string("Wall") ? 2.5f - r : c.gap, 2e-3f);
            EXPECT_NEAR(glm::dot(hit.normal, -c.direction), 1, 1e-4f);
        }
    }
}

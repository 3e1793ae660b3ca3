#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using engine::Collider;
using engine::Physics;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vec3;
using engine::World;
using physicstest::addBall;
using physicstest::addBox;
using physicstest::addGround;

namespace {

constexpr int kWallLayer = 8;
constexpr int kBallLayer = 1;

// Along +z from the origin at y = 1: a trigger, then a wall on layer 8, then
// a wall on layer 0, then a ball on a body on layer 1.
class Casts : public ::testing::Test {
protected:
    void SetUp() override {
        addGround(world);
        addBox(world, "Trigger", {0, 1, 2}, {2, 2, 0.5f}, 0, true);                  // front face z = 1.75
        addBox(world, "WallA", {0, 1, 5}, {4, 2, 0.5f}, kWallLayer).setTag("Wall");  // z = 4.75
        addBox(world, "WallB", {0, 1, 8}, {4, 2, 0.5f});                             // z = 7.75
        addBall(world, "Ball", {0, 1, 12}, 0.5f, true, kBallLayer)                   // z = 11.5
            .getComponent<engine::RigidBody>()
            ->setUseGravity(false);
    }
    World world;
};

enum class Cast { Ray, Line, Sphere, Capsule };

struct CastCase {
    const char* name;
    float maxDistance;
    int mask;
    QueryTriggers triggers;
    const char* expected;  // object hit, or nullptr for a miss
    float distance;        // of the ray; shape casts stop 0.25 short
};

bool cast(Cast kind, float maxDistance, int mask, QueryTriggers triggers, RaycastHit& hit) {
    const Vec3 origin(0, 1, 0), dir(0, 0, 1);
    switch (kind) {
        case Cast::Ray: return Physics::raycast(origin, dir, hit, maxDistance, mask, triggers);
        case Cast::Line:
            return Physics::linecast(origin, origin + dir * std::min(maxDistance, 1000.0f), hit, mask, triggers);
        case Cast::Sphere: return Physics::sphereCast(origin, 0.25f, dir, hit, maxDistance, mask, triggers);
        case Cast::Capsule:
            return Physics::capsuleCast({0, 0.75f, 0}, {0, 1.25f, 0}, 0.25f, dir, hit, maxDistance, mask, triggers);
    }
    return false;
}

TEST_F(Casts, EveryKindOfCastFindsTheClosestAllowedCollider) {
    const CastCase cases[] = {
        {"a trigger is hit by default", engine::kInfinity, engine::kAllLayers, QueryTriggers::Collide, "Trigger",
         1.75f},
        {"ignoring triggers, the closest of several walls", engine::kInfinity, engine::kAllLayers,
         QueryTriggers::Ignore, "WallA", 4.75f},
        {"the mask leaves out the first wall's layer", engine::kInfinity, ~engine::layerBit(kWallLayer),
         QueryTriggers::Ignore, "WallB", 7.75f},
        {"a mask of the wall layer alone", engine::kInfinity, engine::layerBit(kWallLayer), QueryTriggers::Collide,
         "WallA", 4.75f},
        {"the maximum distance stops short of the wall", 4.0f, engine::kAllLayers, QueryTriggers::Ignore, nullptr, 0},
        {"the maximum distance just reaches it", 4.9f, engine::kAllLayers, QueryTriggers::Ignore, "WallA", 4.75f},
        {"a mask of the ball's layer sees past every wall to a body", engine::kInfinity, engine::layerBit(kBallLayer),
         QueryTriggers::Collide, "Ball", 11.5f},
        {"an empty mask hits nothing", engine::kInfinity, 0, QueryTriggers::Collide, nullptr, 0},
    };
    const std::pair<Cast, const char*> kinds[] = {
        {Cast::Ray, "ray"}, {Cast::Line, "line"}, {Cast::Sphere, "sphere"}, {Cast::Capsule, "capsule"}};
    for (const auto& [kind, kindName] : kinds)
        for (const CastCase& c : cases) {
            SCOPED_TRACE(std::string(kindName) + ": " + c.name);
            RaycastHit hit;
            bool found = cast(kind, c.maxDistance, c.mask, c.triggers, hit);
            ASSERT_EQ(found, c.expected != nullptr);
            if (!found) continue;
            EXPECT_EQ(hit.object()->name(), c.expected);
            bool shape = kind == Cast::Sphere || kind == Cast::Capsule;
            EXPECT_NEAR(hit.distance, c.distance - (shape ? 0.25f : 0), 1e-3f);
            EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
        }
}

TEST_F(Casts, AHitNamesColliderObjectTagAndBody) {
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::raycast({0, 1, 0}, {0, 0, 3}, hit, engine::kInfinity, engine::kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.tag(), "Wall");
    EXPECT_EQ(hit.collider, world.find("WallA")->getComponent<Collider>());
    EXPECT_EQ(hit.rigidBody, nullptr);

    ASSERT_TRUE(Physics::raycast({0, 5, 12}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.object()->name(), "Ball");
    EXPECT_EQ(hit.rigidBody, world.find("Ball")->getComponent<engine::RigidBody>());
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
}

TEST_F(Casts, ARayGivesTheSameHitsAsItsOriginAndDirection) {
    engine::Ray ray{{0, 1, 0}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(ray, hit, 6, engine::kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.object()->name(), "WallA");
    ASSERT_TRUE(Physics::sphereCast(ray, 0.25f, hit));
    EXPECT_EQ(hit.object()->name(), "Trigger");
    EXPECT_FALSE(Physics::raycast(ray, 1.5f));
}

TEST_F(Casts, RaycastAllListsEveryColliderNearestFirst) {
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.object()->name());
        return out;
    };
    EXPECT_EQ(names(Physics::raycastAll({0, 1, 0}, {0, 0, 1})),
              (std::vector<std::string>{"Trigger", "WallA", "WallB", "Ball"}));
    EXPECT_EQ(names(Physics::raycastAll({0, 1, 0}, {0, 0, 1}, 6, engine::kAllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"WallA"}));
    std::vector<RaycastHit> hits;
    EXPECT_EQ(Physics::raycastAll({0, 1, 0}, {0, 0, -1}, hits), 0);
}

TEST_F(Casts, RaysAndSweepsIgnoreTheColliderTheyStartIn) {
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::raycast({0, 1, 5}, {0, 0, 1}, hit, engine::kInfinity, engine::kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.object()->name(), "WallB");
    ASSERT_TRUE(Physics::sphereCast({0, 1, 5}, 0.3f, {0, 0, 1}, hit, engine::kInfinity, engine::kAllLayers,
                                    QueryTriggers::Ignore));
    EXPECT_EQ(hit.object()->name(), "WallB");
}

TEST_F(Casts, BadArgumentsFindNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, -1));
    EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, std::nanf("")}, hit));
    EXPECT_FALSE(Physics::linecast({0, 1, 0}, {0, 1, 0}, hit));
    EXPECT_TRUE(Physics::overlapSphere({0, 1, 5}, 0).empty());
}

TEST_F(Casts, OverlapSphereFindsTouchingCollidersInEnableOrder) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (const Collider* c : cs) out.push_back(c->object().name());
        return out;
    };
    struct Case {
        const char* name;
        Vec3 centre;
        float radius;
        int mask;
        QueryTriggers triggers;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"inside a wall", {0, 1, 5}, 0.1f, engine::kAllLayers, QueryTriggers::Collide, {"WallA"}},
        {"touching the ground and a wall",
         {0, 0.3f, 4.5f},
         0.4f,
         engine::kAllLayers,
         QueryTriggers::Collide,
         {"Ground", "WallA"}},
        {"the mask leaves the wall out",
         {0, 0.3f, 4.5f},
         0.4f,
         ~engine::layerBit(kWallLayer),
         QueryTriggers::Collide,
         {"Ground"}},
        {"a trigger counts by default", {0, 1, 1.5f}, 0.3f, engine::kAllLayers, QueryTriggers::Collide, {"Trigger"}},
        {"or not", {0, 1, 1.5f}, 0.3f, engine::kAllLayers, QueryTriggers::Ignore, {}},
        {"in the open", {0, 1, 3.2f}, 0.5f, engine::kAllLayers, QueryTriggers::Collide, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(Physics::overlapSphere(c.centre, c.radius, c.mask, c.triggers)), c.expected);
    }
}

TEST_F(Casts, QueriesFollowMovedDisabledAndResizedColliders) {
    engine::Object& wall = *world.find("WallA");
    auto firstWall = [] {
        RaycastHit hit;
        return Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, engine::kInfinity, engine::kAllLayers, QueryTriggers::Ignore)
                   ? hit.distance
                   : -1.0f;
    };
    wall.transform().setPosition({0, 1, 3});
    Physics::syncTransforms();
    EXPECT_NEAR(firstWall(), 2.75f, 1e-3f);

    wall.getComponent<Collider>()->setEnabled(false);
    EXPECT_NEAR(firstWall(), 7.75f, 1e-3f);
    wall.getComponent<Collider>()->setEnabled(true);
    EXPECT_NEAR(firstWall(), 2.75f, 1e-3f);

    wall.getComponent<engine::BoxCollider>()->setSize({4, 2, 2});
    EXPECT_NEAR(firstWall(), 2.0f, 1e-3f);
    wall.transform().setLocalScale({1, 1, 2});
    world.step(physicstest::kStep);
    EXPECT_NEAR(firstWall(), 1.0f, 1e-3f);
}

TEST(Layers, TheMatrixIsSymmetricAndRefusesBadLayers) {
    World world;
    Physics::ignoreLayerCollision(3, 9);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 3));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(3, 3));
    Physics::ignoreLayerCollision(9, 3, false);
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(3, 9));

    engine::LogCapture log;
    Physics::ignoreLayerCollision(32, 1);
    Physics::ignoreLayerCollision(-1, 1);
    EXPECT_TRUE(log.contains("ignoreLayerCollision: layers must be 0 to 31, got 32 and 1"));
    EXPECT_TRUE(log.contains("ignoreLayerCollision: layers must be 0 to 31, got -1 and 1"));
}

}  // namespace

// Rays are solved in closed form for boxes, spheres and capsules; Bullet's own
// ray test (a general convex cast, within about a millimetre) is the reference.
// The shapes stand turned, stretched by their objects' scale, alone and in a
// body's compound; the rays come from every side, some from inside a shape
// (which does not count as a hit) and some graze an edge (left out: the two
// answers may differ on which side of the edge the ray passes).
TEST(RayShapes, AgreeWithBulletsNarrowPhase) {
    engine::Log::setEnabled(false);
    World world;
    auto place = [&](engine::Object& o, const Vec3& pos, const Vec3& euler, const Vec3& scale) {
        o.transform().setPosition(pos);
        o.transform().setEulerAngles(euler);
        o.transform().setLocalScale(scale);
    };
    {
        engine::Object& o = world.createObjectUnawake("Box");
        place(o, {0, 1, 0}, {10, 35, -20}, {1, 2, 1});
        o.addComponent<engine::BoxCollider>().setSize({1.5f, 1, 0.8f});
        world.wake(o);
    }
    {
        engine::Object& o = world.createObjectUnawake("Ball");
        place(o, {4, 1, 1}, {0, 0, 0}, {1.5f, 1.5f, 1.5f});
        o.addComponent<engine::SphereCollider>().setRadius(0.6f);
        world.wake(o);
    }
    physicstest::addTurnedCapsules(world);
    physicstest::addKnobbedBar(world, {0, 1, 5}, {0, 45, 0});
    world.step(physicstest::kStep);

    auto& physics = engine::PhysicsWorld::current();
    physicstest::Lcg random{12345};
    struct Reference {
        bool hit = false;
        float fraction = 1;
        Vec3 normal{0, 0, 0};
        const btCollisionObject* object = nullptr;
    };
    auto bullet = [&](const Vec3& from, const Vec3& to) {
        btCollisionWorld::ClosestRayResultCallback cb(engine::toBt(from), engine::toBt(to));
        physics.dynamicsWorld().rayTest(engine::toBt(from), engine::toBt(to), cb);
        Reference r;
        r.hit = cb.hasHit();
        if (r.hit) {
            r.fraction = cb.m_closestHitFraction;
            r.normal = engine::fromBt(cb.m_hitNormalWorld);
            r.object = cb.m_collisionObject;
        }
        return r;
    };
    auto ours = [&](const Vec3& from, const Vec3& to, RaycastHit* hit) {
        return physics.raycast(from, to - from, hit, glm::length(to - from), engine::kAllLayers,
                               QueryTriggers::Collide);
    };
    // Whether a point is inside a collider: its Bullet shape, tested in the shape's own frame.
    auto insideShape = [](const btCollisionShape& shape, const btTransform& place, const Vec3& world) {
        const btVector3 p = place.invXform(engine::toBt(world));
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
                return std::abs(p.x()) < h.x() && std::abs(p.y()) < h.y() && std::abs(p.z()) < h.z();
            }
            case SPHERE_SHAPE_PROXYTYPE: return p.length() < static_cast<const btSphereShape&>(shape).getRadius();
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCapsuleShape&>(shape);
                btVector3 axis(0, 0, 0);
                axis[c.getUpAxis()] = std::clamp(p[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
                return (p - axis).length() < c.getRadius();
            }
            default: ADD_FAILURE() << "shape " << shape.getShapeType(); return false;
        }
    };
    auto inside = [&](const Vec3& p, const Collider* c) {
        const auto& objects = physics.dynamicsWorld().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* o = objects[i];
            const btCollisionShape& shape = *o->getCollisionShape();
            if (!shape.isCompound()) {
                if (physics.resolve(o, -1) == c) return insideShape(shape, o->getWorldTransform(), p);
                continue;
            }
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int k = 0; k < compound.getNumChildShapes(); ++k)
                if (physics.resolve(o, k) == c)
                    return insideShape(*compound.getChildShape(k),
                                       o->getWorldTransform() * compound.getChildTransform(k), p);
        }
        ADD_FAILURE() << "no Bullet shape for the collider";
        return false;
    };
    int hits = 0, compared = 0, disagreed = 0, bulletPhantoms = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vec3 from(random(-7, 7), random(-1, 3), random(-6, 8));
        const Vec3 to(random(-7, 7), random(-1, 3), random(-6, 8));
        const Vec3 dir = glm::normalize(to - from);
        RaycastHit hit;
        const Reference ref = bullet(from, to);
        const bool hitOurs = ours(from, to, &hit);
        // Near an edge or a tangent the two may honestly disagree: a case
        // counts when rays moved a centimetre either way get the same answer
        // from both.
        bool steady = true;
        for (const Vec3 nudge : {Vec3(0.01f, -0.007f, 0.008f), Vec3(-0.008f, 0.01f, -0.007f)})
            for (float side : {-1.0f, 1.0f})
                steady = steady && bullet(from + nudge * side, to + nudge * side).hit == ref.hit &&
                         ours(from + nudge * side, to + nudge * side, nullptr) == hitOurs;
        if (!steady) continue;
        ++compared;
        if (hitOurs != ref.hit) ++disagreed;
        if (!hitOurs) continue;
        ++hits;
        // The ray enters the collider it names where it says.
        EXPECT_FALSE(inside(hit.point - dir * 0.001f, hit.collider)) << "ray " << i << " on " << hit.object()->name();
        EXPECT_TRUE(inside(hit.point + dir * 0.001f, hit.collider)) << "ray " << i << " on " << hit.object()->name();
        EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
        EXPECT_LT(glm::dot(hit.normal, dir), 0) << "ray " << i;
        if (!ref.hit) continue;
        // Bullet's point may sit millimetres off the surface, which at a
        // grazing angle is centimetres along the ray: compare across it.
        Collider* standalone = physics.resolve(ref.object, -1);
        if (standalone && standalone != hit.collider) {
            // Bullet named another collider nearer: the ray must really miss it.
            for (float d = 0; d < hit.distance; d += 0.001f)
                ASSERT_FALSE(inside(from + dir * d, standalone))
                    << "ray " << i << " passes through " << standalone->object().name();
            ++bulletPhantoms;
            continue;
        }
        const Vec3 refPoint = from + (to - from) * ref.fraction;
        EXPECT_LT(std::abs(glm::dot(refPoint - hit.point, hit.normal)), 0.02f) << "ray " << i;
    }
    // Bullet's cast sometimes reports a box it passes centimetres from (the
    // inside test above settles those for the closed form).
    EXPECT_LT(disagreed + bulletPhantoms, compared / 200)
        << disagreed << " and " << bulletPhantoms << " of " << compared;
    EXPECT_GT(compared, 3500);
    EXPECT_GT(hits, 500);  // the shapes were really in the way
}

namespace {

// A line of sight asks only whether anything is in the way; once the resting
// boxes stay put it walks the broadphase's own flat tree of them, while a
// closest-hit ray keeps to Bullet's trees. The two must agree on every ray,
// and the flat tree must follow boxes that move, go or come.
class LineOfSight : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0, 1);
        addGround(world, 60);
        // Boxes of all sizes, many overlapping, some piled on one spot.
        for (int i = 0; i < 60; ++i) {
            const Vec3 size(0.5f + unit(rng) * 4, 0.5f + unit(rng) * 3, 0.5f + unit(rng) * 4);
            addBox(world, "Box" + std::to_string(i), {unit(rng) * 50 - 25, size.y / 2, unit(rng) * 50 - 25}, size);
        }
        for (int i = 0; i < 8; ++i) addBox(world, "Pile" + std::to_string(i), {5, 0.5f, 5}, {1, 1, 1});
        for (int i = 0; i < 400; ++i)
            rays.push_back({{unit(rng) * 50 - 25, 0.2f + unit(rng) * 3, unit(rng) * 50 - 25},
                            {unit(rng) * 50 - 25, 0.2f + unit(rng) * 3, unit(rng) * 50 - 25}});
        // The boxes settle into the resting tree, then stay for the flat one.
        for (int i = 0; i < engine::Broadphase::kQuietSteps + 3; ++i) world.step(physicstest::kStep);
    }

    engine::Broadphase& broadphase() {
        return static_cast<engine::Broadphase&>(*engine::PhysicsWorld::current().dynamicsWorld().getBroadphase());
    }

    // The rays blocked by something, asked as lines of sight (from the flat tree once it stands).
    int blocked() {
        int n = 0;
        for (const auto& [from, to] : rays) n += Physics::linecast(from, to);
        return n;
    }

    // Rays whose line of sight disagrees with the closest-hit ray over the same span.
    int disagreements() {
        int wrong = 0;
        for (const auto& [from, to] : rays) {
            RaycastHit hit;
            if (Physics::linecast(from, to) != Physics::linecast(from, to, hit)) ++wrong;
        }
        return wrong;
    }

    World world;
    std::vector<std::pair<Vec3, Vec3>> rays;
};

TEST_F(LineOfSight, TheFlatTreeAgreesWithBulletsOnEveryRay) {
    const int hidden = blocked();
    ASSERT_NE(broadphase().restingTree(), nullptr);
    EXPECT_EQ(disagreements(), 0);
    // Both kinds of answer are well represented.
    EXPECT_GT(hidden, 40);
    EXPECT_LT(hidden, 360);
}

TEST_F(LineOfSight, AgreesOnRaysAlongEachAxisBothWays) {
    // Directions with zero parts, and each part negative as well as positive:
    // a box's planes are met near side first whichever way the ray runs.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0, 1);
    rays.clear();
    for (int i = 0; i < 40; ++i) {
        const Vec3 at(unit(rng) * 50 - 25, 0.2f + unit(rng) * 3, unit(rng) * 50 - 25);
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-1.0f, 1.0f}) {
                Vec3 span(0);
                span[axis] = side * (axis == 1 ? 4.0f : 30.0f);
                rays.push_back({at, at + span});
            }
    }
    const int hidden = blocked();
    ASSERT_NE(broadphase().restingTree(), nullptr);
    EXPECT_EQ(disagreements(), 0);
    EXPECT_GT(hidden, 60);
    EXPECT_LT(hidden, 200);
}

TEST_F(LineOfSight, FollowsBoxesThatMoveGoOrCome) {
    const Vec3 from(-20, 8, -29), to(20, 8, -29);  // above the boxes, along the ground's edge
    ASSERT_FALSE(Physics::linecast(from, to));
    ASSERT_NE(broadphase().restingTree(), nullptr);

    // Come: a new box across the line is seen at once, and again once it rests.
    engine::Object& wall = addBox(world, "Wall", {0, 8, -29}, {1, 2, 1});
    EXPECT_TRUE(Physics::linecast(from, to));
    for (int i = 0; i < engine::Broadphase::kQuietSteps + 3; ++i) world.step(physicstest::kStep);
    EXPECT_NE(broadphase().restingTree(), nullptr);
    EXPECT_TRUE(Physics::linecast(from, to));
    EXPECT_EQ(disagreements(), 0);

    // Move: out of the way, then back.
    wall.transform().setPosition({0, 12, -29});
    Physics::syncTransforms();
    EXPECT_FALSE(Physics::linecast(from, to));
    for (int i = 0; i < engine::Broadphase::kQuietSteps + 3; ++i) world.step(physicstest::kStep);
    EXPECT_FALSE(Physics::linecast(from, to));
    wall.transform().setPosition({0, 8, -29});
    Physics::syncTransforms();
    EXPECT_TRUE(Physics::linecast(from, to));

    // Go: destroyed, the box is never visited again (a freed proxy would be).
    for (int i = 0; i < engine::Broadphase::kQuietSteps + 3; ++i) world.step(physicstest::kStep);
    ASSERT_TRUE(Physics::linecast(from, to));
    world.destroyImmediate(wall);
    EXPECT_FALSE(Physics::linecast(from, to));
    EXPECT_EQ(disagreements(), 0);
}

}  // namespace

#pragma once
// The physics of one world: a Bullet dynamics world, the colliders and bodies
// registered with it, the layer matrix, contact tracking and the queries
// behind engine::Physics.
//
// It steps only in the world's fixed step (World::step runs none while the
// time scale is 0) by exactly the fixed delta, one Bullet step per fixed step.
// After each step it writes dynamic bodies' poses to their transforms and
// delivers contacts to component hooks: for triggers onTriggerEnter, Stay and
// Exit; for solid contacts onCollisionEnter, Stay and Exit. Pairs are
// reported in the order their colliders were enabled; each side's hooks go to
// every active, enabled component of the collider's object, then of its
// body's object when that is another object. A pair dropped because a
// collider was disabled or destroyed reports no exit.
//
// Which pairs touch: layers that collide in the matrix, not ignored, and
//   - a trigger with anything that moves (a body, a collider riding one, a
//     character capsule);
//   - a solid collider with a dynamic body.
// Static-static and kinematic-kinematic pairs never touch.
//
// Debris bodies (see RigidBody) are stepped by the light integrator here,
// after Bullet's step, and are not in Bullet's world; their contacts are told
// after the others. Asleep, they lie on a resting list that the sync and the
// step only look over for what would wake them.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

class btBroadphaseInterface;
class btVector3;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCapsuleShape;
class btConstraintSolver;
class btConvexShape;
class btDiscreteDynamicsWorld;
class btSphereShape;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class RigidBody;
class CharacterController;

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The physics of the current world (made on first use).
    static PhysicsWorld& current();

    // ---- Frame ----
    void beginFrame() override;           // brings in transforms moved since the last step
    void physicsStep(float dt) override;  // one Bullet step of dt seconds, then the debris bodies' step
    void afterPhysicsStep() override;     // contact and trigger hooks

    // ---- Settings ----
    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);
    // Layers outside 0..31 are refused with an error line.
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool getIgnoreLayerCollision(int a, int b) const;
    bool layersCollide(int a, int b) const {
        return (layerMatrix_[static_cast<unsigned>(a) & 31u] >> (static_cast<unsigned>(b) & 31u)) & 1u;
    }
    void ignoreCollision(Collider& a, Collider& b, bool ignore);
    bool getIgnoreCollision(const Collider& a, const Collider& b) const;
    void syncTransforms();

    // ---- Queries (see Physics.h) ----
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggers triggers);
    int raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits, float maxDistance,
                   int layerMask, QueryTriggers triggers);
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit, float maxDistance,
                    int layerMask, QueryTriggers triggers);
    bool capsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction, RaycastHit* hit,
                     float maxDistance, int layerMask, QueryTriggers triggers);
    int overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, int layerMask,
                      QueryTriggers triggers);

    // The Bullet world itself, for benchmarks and tools.
    btDiscreteDynamicsWorld& dynamicsWorld() { return *dynamics_; }

    // ---- Used by the components ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);  // trigger flag changed: it may move between body and standalone
    void reshape(Collider& c);          // a shape parameter changed
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void applyBodySettings(RigidBody& b);
    void rebuildBody(RigidBody& b);  // membership or kind changed
    // A light body asleep leaves the lists the sync and the step walk for the
    // resting list; stirred (it woke, or may have moved) it goes back, and the
    // components parked on its object resume. Whenever game code runs, every
    // light body asleep is on the resting list.
    void rest(RigidBody& b);
    void stir(RigidBody& b);
    // Places a standalone collider at its shape's current pose now.
    void placeStandalone(Collider& c);
    // The collider a Bullet hit names: a standalone object, or a body's compound child.
    Collider* resolve(const btCollisionObject* o, int childIndex) const;
    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // The solid colliders in a body's compound.
    static const std::vector<Collider*>& solidChildren(const RigidBody& b);
    // For sweeps of a character capsule: may `c` block `mover`?
    bool blocks(const CharacterController& mover, const Collider& c) const;

private:
    struct PairRecord {
        std::uint64_t idA = 0, idB = 0;  // idA < idB
        Collider* a = nullptr;
        Collider* b = nullptr;
        Handle<Collider> handleA, handleB;
        std::uint32_t first = 0, count = 0;  // points, from a's side
        bool trigger = false;
        bool asleep = false;  // solid, and neither side awake: still touching, nothing to tell
    };
    struct ScratchPoint {
        std::uint64_t idA, idB;
        Collider* a;
        Collider* b;
        ContactPoint point;
        std::uint32_t order;
        bool asleep;
    };
    enum class Phase { Enter, Stay, Exit };
    // A light body asleep, with what tells whether it still may sleep: its
    // object's layer and transform change count as last synced (neither
    // changes while it rests), and whether it lies on something that moves.
    struct Resting {
        RigidBody* body;
        const Object* object;
        std::uint32_t changes;
        int layer;
        bool ownChildren;  // no collider of its own to look at besides the object's
        bool onMoving;
    };
    struct DebrisEvent {
        PairRecord record;
        ContactPoint point;  // from the record's a side
        Phase phase;
    };

    bool sweep(const btConvexShape& shape, const Vec3& from, const Quat& rotation, const Vec3& direction,
               RaycastHit* hit, float maxDistance, int layerMask, QueryTriggers triggers);
    std::uint32_t nextQueryStamp();
    RigidBody* findBody(const Collider& c, const RigidBody* excluding = nullptr) const;
    void bindCollider(Collider& c, const RigidBody* excluding = nullptr);
    void unbindCollider(Collider& c);
    void makeStandalone(Collider& c);
    void dropStandalone(Collider& c);
    void wakeAround(btCollisionObject& o);
    void refreshProxy(btCollisionObject& o);
    void refreshLayers(int a, int b);
    void syncStandalone(Collider& c);
    void syncBody(RigidBody& b);
    // Whether its transform or a collider's moved since the last sync.
    bool movedSinceSync(const RigidBody& b) const;
    void syncResting();
    bool syncMoved(RigidBody& b);  // false when the body left the world on the way
    void writeBackBodies();
    // The light integrator (PhysicsDebris.cpp).
    void measureDebris(RigidBody& b);
    void stepDebris(float dt);
    void stepDebrisBody(RigidBody& b, float dt);
    // Its steps, in order (one body's state as it goes in DebrisStep).
    struct DebrisStep;
    static void accelerateDebris(DebrisStep& s, float dt);  // forces, drag, the spin's limit
    static void turnDebris(DebrisStep& s, float dt);
    bool debrisMayMeet(const DebrisStep& s, const btVector3& motion) const;
    bool castDebris(const DebrisStep& s, const btVector3& from, const btVector3& dir, float distance, RaycastHit& hit);
    static void touchDebris(DebrisStep& s, const RaycastHit& hit, const btVector3& n, float separation);
    bool stopDebrisAlong(DebrisStep& s, const btVector3& motion, float dt);  // true when it met something
    void holdDebrisOnGround(DebrisStep& s, bool stopped, float dt);
    static void placeDebris(DebrisStep& s, float dt);
    void reportDebrisTouches(DebrisStep& s);
    bool supportMoved(const RigidBody& b) const;  // what the sleeping body lies on moved or went
    void restSleepers();                          // those that fell asleep in this step
    // Whether a solid collider that b may meet (layers in `mask`) has its box
    // overlapping lo..hi.
    bool debrisNear(const RigidBody& b, const btVector3& lo, const btVector3& hi, unsigned mask) const;
    void deliverDebrisContacts();
    void wakeDebrisOn(const Collider& c);  // debris touching c wakes: c moved or goes away
    void gatherContacts();
    void deliverContacts();
    void deliver(const PairRecord& r, Phase phase);
    void deliverSide(Collider& self, Collider& other, bool trigger, Phase phase, const Collision* collision);
    bool recordValid(const PairRecord& r) const;
    bool ignoredObjects(const btCollisionObject* a, const btCollisionObject* b) const;

    World& world_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    // Reused by queries, so casts allocate nothing.
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCapsuleShape> queryCapsule_;
    std::unique_ptr<btCollisionObject> queryObject_;
    std::uint32_t queryStamp_ = 0;

    Vec3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, kLayerCount> layerMatrix_;
    std::set<std::pair<const Collider*, const Collider*>> ignoredPairs_;

    std::vector<Collider*> standalone_;  // colliders with their own Bullet object
    std::vector<RigidBody*> bodies_;     // every body but the resting ones
    std::vector<RigidBody*> debris_;     // the bodies the light integrator moves, by lightOrder_
    std::vector<Resting> resting_;       // light bodies asleep, in no order
    std::uint64_t lightOrder_ = 0;
    std::vector<DebrisEvent> debrisEvents_;
    std::uint64_t nextId_ = 0;

    std::vector<ScratchPoint> scratch_;
    std::vector<PairRecord> current_, previous_;
    std::vector<std::size_t> carried_;  // asleep pairs of the last step that Bullet left as they were
    std::vector<ContactPoint> points_, flipped_;
};

}  // namespace engine

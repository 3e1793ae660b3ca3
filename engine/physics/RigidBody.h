#pragma once
// A rigid body: makes its object (with the solid colliders on it and below
// it) move under forces, gravity and contacts, or, when kinematic, be moved
// by game code while pushing dynamic bodies aside.
//
// A dynamic body writes its pose back to its object's transform after each
// physics step; moving the transform from game code teleports the body. A
// kinematic body follows its transform. A body without solid colliders still
// falls but touches nothing.
//
// A debris body ("debris": true; small loose bits such as spent shells) is
// moved by the physics world's own light integrator instead of Bullet: the
// same gravity, drag, forces, impulses, spin limit and sleeping, colliding
// with the world by a ray along its step and one toward the ground (its
// colliders as one box), not bouncing (as Bullet's bodies), sliding with friction and
// tipping over onto its flattest side. It is pushed by nothing and seen by no
// query or other body: it only meets the world around it, and it touches no
// trigger. Its contacts are told as any body's (Enter, Stay, Exit). At rest it
// sleeps and costs next to nothing: the physics looks at it only to see whether game
// code moved it (or its colliders, or changed its layer) or what it lies on
// moved. When it wakes, or is moved while asleep, the components parked on its
// object (World::park) are resumed. A kinematic debris body is an ordinary
// kinematic body.
//
// Units: metres, kilograms, seconds; forces in newtons, torques in N·m,
// angular velocities in radians per second. The centre of mass is the middle
// of the body's colliders' centres.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// How a force-like amount changes the body.
enum class ForceMode {
    Force,           // newtons, applied over the next physics step (mass matters)
    Acceleration,    // m/s², applied over the next step (mass does not matter)
    Impulse,         // N·s, changes the velocity now (mass matters)
    VelocityChange,  // m/s, changes the velocity now (mass does not matter)
};

class RigidBody : public Component {
    ZK_COMPONENT(RigidBody, Component)
public:
    // Data fields: "mass" (kg, > 0), "drag", "angularDrag" (per second, >= 0),
    // "useGravity", "isKinematic", "freezeRotation" (bool),
    // "maxAngularVelocity" (rad/s, >= 0), "debris" (bool, see above).
    static void bind(ClassBinder<RigidBody>& b);

    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float kg);  // clamped to at least 1e-6
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    bool isDebris() const { return debris_; }
    void setDebris(bool on);
    // A frozen body keeps its rotation; torques and contacts do not turn it.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    // Drag slows the body: each step its velocity is divided by 1 + drag × dt.
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    // The spin is clamped to this after every step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    // Velocities of the centre of mass, world space. Writes wake the body;
    // they do nothing on a kinematic body.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    // World position of the centre of mass.
    Vec3 worldCenterOfMass() const;
    bool isSleeping() const;
    // Puts a body at rest to sleep now, its velocities zeroed, rather than
    // after Bullet's two seconds below its (loose) thresholds. A sleeping body
    // costs no simulation; a force, a velocity write, a move by game code or a
    // touching awake body wakes it.
    void sleep();

    // Forces (see ForceMode). None act on a kinematic or disabled body.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    // At a world point: also turns the body unless rotation is frozen.
    void addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    // A push away from `position`: `force` at the centre, falling off linearly
    // to nothing at `radius` (radius 0: full force at any distance; nothing
    // beyond a non-zero radius). The push points from `position` lowered by
    // `upwardsModifier` metres to the centre of mass, so a positive modifier
    // lifts the body.
    void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    void settingsChanged();
    // Bullet's wake, and off the physics world's resting list if it lay there.
    void wake();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    float maxAngularVelocity_ = 7;

    // Owned and placed by PhysicsWorld.
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;  // the shape while no solid collider belongs to it
    std::vector<Collider*> children_;          // solid colliders in the compound, by child index
    std::vector<Collider*> riders_;            // triggers, meshes and capsules riding along
    Vec3 com_{0, 0, 0};                        // centre of mass in the body's local frame
    Vec3 syncedPos_{0, 0, 0};
    Quat syncedRot_{1, 0, 0, 0};
    std::uint32_t syncedChanges_ = 0;  // its transform's change count when last synced
    Vec3 preStepVelocity_{0, 0, 0};
    int layer_ = 0;
    bool inWorld_ = false;      // in Bullet's world
    bool ownChildren_ = false;  // every solid collider is on the body's own object
    bool debris_ = false;
    // Moved by the light integrator (a dynamic debris body); never in Bullet's world.
    bool light_ = false;
    // A light body asleep lies on the physics world's resting list, looked at
    // only for what would wake it (restIndex_: its place there).
    bool resting_ = false;
    std::size_t restIndex_ = 0;
    std::uint64_t lightOrder_ = 0;  // light bodies step in this order
    // For the light integrator: its colliders' box about the centre of mass
    // (centre and half extents, body frame) and what it touches.
    Vec3 boxCenter_{0, 0, 0}, boxHalf_{0, 0, 0};
    struct Touch {
        Handle<Collider> other;
        std::uint64_t otherId = 0;
        Collider* self = nullptr;
        ContactPoint point;   // from this body's side
        bool moving = false;  // the other moves (it has a body or rides one)
        std::uint32_t otherChanges = 0;
    };
    Touch touching_[2];
    int touchCount_ = 0;
};

}  // namespace engine

#pragma once
// The base of every collider: a shape placed at its object's transform (plus
// `center`, scaled by the object's scale) that rays and sweeps hit, that
// bodies rest on and that reports contacts.
//
// Which Bullet object carries it is the physics world's business:
// - on an object with a rigid body, or below one, a solid collider joins that
//   body (the nearest one up the hierarchy) and moves with it;
// - a trigger, a mesh or a character capsule below a body rides along as its
//   own object, reporting to the body too;
// - any other collider is static. Static colliders still follow their
//   object's transform when game code moves it (once a frame and before each
//   physics step).
//
// Units: metres. A collider takes part in physics only while it is enabled
// on an active object. Re-parenting a collider under another rigid body takes
// effect the next time either is enabled.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class RigidBody;

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

class Collider : public Component {
    ZK_COMPONENT(Collider, Component)
public:
    // Data fields: "isTrigger" (bool), "center" (Vec3, local offset of the shape).
    static void bind(ClassBinder<Collider>& b);

    Collider();
    ~Collider() override;

    // A trigger reports overlaps (onTriggerEnter/Stay/Exit) and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);

    // Offset of the shape from the object's origin, in the object's local space.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    // The body this collider moves with (on its object or the nearest ancestor),
    // or nullptr for a static collider. Valid while the collider is enabled.
    RigidBody* attachedRigidBody() const { return body_; }

    // The world-space box around the shape where the physics last placed it;
    // zero size while the collider is disabled.
    Bounds bounds() const;

    // Appends the shape's surface in world space as triangles whose winding
    // faces outward ((b - a) x (c - a) points out), for navigation builds.
    // Round shapes are approximated by a few facets.
    virtual void appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;

    void onEnable() override;
    void onDisable() override;

    // The order in which enabled colliders joined the physics (0 while
    // disabled): contacts and overlaps are reported in this order.
    std::uint64_t registrationId() const { return id_; }
    // Marks a collider as seen by one query, so it is reported once.
    std::uint32_t queryStamp() const { return queryStamp_; }
    void setQueryStamp(std::uint32_t s) { queryStamp_ = s; }

protected:
    // A fresh Bullet shape for the current parameters at `scale` (the object's
    // world scale, absolute per axis).
    virtual std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const = 0;
    // Resizes `shape` in place for the current parameters; false when the
    // shape has to be built anew. Used for shapes that change at run time.
    virtual bool resizeShape(btCollisionShape& shape, const Vec3& scale) const;
    // False for shapes that never join a body's compound (meshes, the
    // character capsule): they ride along as their own object instead.
    virtual bool canJoinBody() const { return true; }
    // False for shapes that keep upright whatever their object's rotation.
    virtual bool followsRotation() const { return true; }
    // To be called by subclasses when a shape parameter changed.
    void shapeChanged();

    // World placement of the shape's centre.
    Vec3 shapePosition() const;
    Quat shapeRotation() const;

    PhysicsWorld* physics_ = nullptr;  // set while registered with the world

private:
    friend class PhysicsWorld;
    friend class CharacterController;

    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};

    // Owned and placed by PhysicsWorld.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> standalone_;  // when not a child of a body's compound
    RigidBody* body_ = nullptr;                      // the body it moves with
    int childIndex_ = -1;                            // its child in body_'s compound, or -1
    std::uint64_t id_ = 0;                           // registration order; 0 while not registered
    int layer_ = 0;                                  // its object's layer as last synced
    Vec3 scale_{1, 1, 1};                            // the object's scale baked into the shape
    Vec3 syncedPos_{0, 0, 0};
    Quat syncedRot_{1, 0, 0, 0};
    std::uint32_t syncedChanges_ = 0;  // its transform's change count when last placed
    Vec3 childPos_{0, 0, 0};           // placement in its body, for a compound child
    Quat childRot_{1, 0, 0, 0};
    std::uint32_t queryStamp_ = 0;  // dedupes hits within one query
};

// Helpers shared by the shapes' triangle output.
namespace shapes {
// Appends a box of half extents `half` placed by `toWorld` (a point mapping).
void appendBox(const glm::mat4& toWorld, const Vec3& half, std::vector<Vec3>& vertices, std::vector<int>& indices);
// Appends a capsule along local y: cylinder half length `halfLength`, `radius`
// (halfLength 0 gives a sphere).
void appendCapsule(const glm::mat4& toWorld, float radius, float halfLength, std::vector<Vec3>& vertices,
                   std::vector<int>& indices);
}  // namespace shapes

}  // namespace engine

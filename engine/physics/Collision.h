#pragma once
// What a collision hook receives: the other collider, its object and body,
// the contact points and how fast the two met.
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Object;
class RigidBody;
class Transform;

struct ContactPoint {
    Vec3 point{0, 0, 0};   // world space, midway between the two surfaces
    Vec3 normal{0, 1, 0};  // unit, from the other collider toward this one
    float separation = 0;  // metres; negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidBody = nullptr;  // the body the other collider moves with, if any
    int layer = 0;                   // the other collider's object's layer
    // This side's velocity minus the other's, both as they were before the
    // step that made the contact (a static side counts as still).
    Vec3 relativeVelocity{0, 0, 0};
    // The points touching after the step; empty on exit. Valid during the hook only.
    std::span<const ContactPoint> contacts;

    Object* object() const;        // the other collider's object
    Transform* transform() const;  // its transform
};

}  // namespace engine

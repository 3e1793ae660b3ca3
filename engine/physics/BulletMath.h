#pragma once
// Conversions between our glm types and Bullet's. Internal to the physics and
// its benchmarks; game code never sees a Bullet type.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace engine

namespace engine {

// What a Bullet object's user index says its user pointer is: one of our
// colliders or one of our bodies (0: an object we did not make).
inline constexpr int kBulletUserCollider = 1;
inline constexpr int kBulletUserBody = 2;

// Sets a capsule's size exactly, with no allocation and no drift (local
// scaling would divide and multiply on every change).
inline void setCapsuleSize(btCapsuleShape& s, float radius, float halfHeight) {
    btVector3 dims(radius, radius, radius);
    dims[s.getUpAxis()] = halfHeight > 0 ? halfHeight : 0;
    s.setImplicitShapeDimensions(dims);
    // A capsule's whole radius is its margin; its own setMargin ignores calls.
    s.btConvexInternalShape::setMargin(radius);
}

inline bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine

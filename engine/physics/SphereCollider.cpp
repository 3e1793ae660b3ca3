/*
 * Turns one radius and the object's scale into a Bullet sphere for physics and into triangles for
 * other users, each computing the scaled radius afresh.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

ZK_REGISTER_COMPONENT(SphereCollider)

void SphereCollider::bind(ClassBinder<SphereCollider>& b) { b.field("radius", &SphereCollider::radius_, {0, 1000}); }

// NaN and infinity leave the old radius in place; a negative radius loses its sign, so -2 is
// stored as 2.
void SphereCollider::setRadius(float r) {
    if (!std::isfinite(r)) return;
    radius_ = std::abs(r);
    shapeChanged();
}

// Radius 0.5 at scale (1, 3, 2) gives 1.5; a zero radius gives 0.0001, so the Bullet sphere never
// shrinks to nothing.
float SphereCollider::scaledRadius(const Vec3& scale) const {
    return std::max(1e-4f, std::abs(radius_) * std::max({scale.x, scale.y, scale.z}));
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(const Vec3& scale) const {
    return std::make_unique<btSphereShape>(scaledRadius(scale));
}

// The cast is unchecked: `shape` must be a btSphereShape, as buildShape makes.
bool SphereCollider::resizeShape(btCollisionShape& shape, const Vec3& scale) const {
    static_cast<btSphereShape&>(shape).setUnscaledRadius(scaledRadius(scale));
    return true;
}

// Scale goes into the radius and not the matrix, so uneven axes still give a round mesh.
void SphereCollider::appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    glm::mat4 m = glm::translate(glm::mat4(1), shapePosition()) * glm::mat4_cast(transform().rotation());
    Vec3 s = glm::abs(transform().lossyScale());
    shapes::appendCapsule(m, std::abs(radius_) * std::max({s.x, s.y, s.z}), 0, vertices, indices);
}

}  // namespace engine

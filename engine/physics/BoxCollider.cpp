/*
 * Builds a box from size_ in two forms: a Bullet shape for the scale passed in, and triangles
 * placed by the object's own matrix.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

ZK_REGISTER_COMPONENT(BoxCollider)

namespace {
constexpr float kMinExtent = 1e-4f;
}

void BoxCollider::bind(ClassBinder<BoxCollider>& b) { b.field("size", &BoxCollider::size_); }

void BoxCollider::setSize(const Vec3& s) {
    if (!isFinite(s)) return;
    size_ = glm::abs(s);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(const Vec3& scale) const {
    // Bullet wants half sizes: size 2 at scale 3 gives 3. A flat axis is held at kMinExtent
    // instead of zero.
    Vec3 half = glm::max(glm::abs(size_) * scale * 0.5f, Vec3(kMinExtent));
    return std::make_unique<btBoxShape>(toBt(half));
}

void BoxCollider::appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    glm::mat4 m = glm::translate(transform().localToWorld(), center());
    shapes::appendBox(m, glm::abs(size_) * 0.5f, vertices, indices);
}

}  // namespace engine

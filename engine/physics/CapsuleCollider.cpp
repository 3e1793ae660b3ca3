/*
 * Keeps a capsule as radius, full height and axis, and derives from them a Bullet shape or
 * triangles. Setters ignore non-finite or out-of-range input and otherwise report the change
 * through shapeChanged(). Building and resizing share the same two scaled measures, so a resized
 * shape matches a newly built one.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

ZK_REGISTER_COMPONENT(CapsuleCollider)

void CapsuleCollider::bind(ClassBinder<CapsuleCollider>& b) {
    b.field("radius", &CapsuleCollider::radius_, {0, 1000})
        .field("height", &CapsuleCollider::height_, {0, 1000})
        .field("direction", &CapsuleCollider::direction_, {0, 2});
}

void CapsuleCollider::setRadius(float r) {
    if (!std::isfinite(r)) return;
    radius_ = std::abs(r);
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (!std::isfinite(h)) return;
    height_ = std::max(0.0f, h);
    shapeChanged();
}

void CapsuleCollider::setDirection(int a) {
    if (a < 0 || a > 2) {
        Log::error(Log::join("CapsuleCollider: direction must be 0, 1 or 2, got ", a));
        return;
    }
    direction_ = a;
    shapeChanged();
}

float CapsuleCollider::scaledRadius(const Vec3& scale) const {
    int a = axis();
    // The cross-section stays round, so the larger of the two scales across the axis counts:
    // radius 0.5 with 1 and 3 gives 1.5.
    float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    return std::max(1e-4f, std::abs(radius_) * across);
}

float CapsuleCollider::scaledHalfLength(const Vec3& scale) const {
    // Height includes both caps. At scale 1, height 2 and radius 0.5 leave 0.5; height 0.8 would
    // go negative and becomes 0, a sphere.
    return std::max(0.0f, height_ * scale[axis()] * 0.5f - scaledRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(const Vec3& scale) const {
    std::unique_ptr<btCapsuleShape> s;
    switch (axis()) {
        // The sizes here are placeholders that setCapsuleSize overwrites; only the class matters,
        // since it fixes the up axis.
        case kAxisX: s = std::make_unique<btCapsuleShapeX>(1.0f, 2.0f); break;
        case kAxisZ: s = std::make_unique<btCapsuleShapeZ>(1.0f, 2.0f); break;
        default: s = std::make_unique<btCapsuleShape>(1.0f, 2.0f); break;
    }
    setCapsuleSize(*s, scaledRadius(scale), scaledHalfLength(scale));
    return s;
}

bool CapsuleCollider::resizeShape(btCollisionShape& shape, const Vec3& scale) const {
    auto& capsule = static_cast<btCapsuleShape&>(shape);
    // Resizing cannot turn a shape onto another axis, so it is left untouched and false is
    // returned.
    if (capsule.getUpAxis() != axis()) return false;
    setCapsuleSize(capsule, scaledRadius(scale), scaledHalfLength(scale));
    return true;
}

void CapsuleCollider::appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    // Our capsule mesh runs along y; turn it onto the axis.
    glm::mat4 m = glm::translate(transform().localToWorld(), center());
    if (axis() == kAxisX) m = glm::rotate(m, glm::radians(-90.0f), Vec3(0, 0, 1));
    if (axis() == kAxisZ) m = glm::rotate(m, glm::radians(90.0f), Vec3(1, 0, 0));
    float r = std::abs(radius_);
    shapes::appendCapsule(m, r, std::max(0.0f, height_ * 0.5f - r), vertices, indices);
}

}  // namespace engine

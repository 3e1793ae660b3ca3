/*
 * Connects a collider component to the physics world and builds triangle surfaces for boxes and
 * capsules. Enabling registers the collider and disabling or destroying it removes it, while
 * parameter changes are passed on only when physics_ is set. A change made while unregistered just
 * stays in the fields. The shape helpers append to the caller's arrays, so several colliders can
 * share one mesh.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

ZK_REGISTER_COMPONENT(Collider)

void Collider::bind(ClassBinder<Collider>& b) {
    b.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
}

Collider::Collider() = default;

// Covers a collider destroyed while still registered, so the physics world is not left with a
// pointer to it.
Collider::~Collider() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::onEnable() { world().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

// Setting the same value again returns early and spares the physics world the update.
void Collider::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (physics_) physics_->colliderChanged(*this);
}

void Collider::setCenter(const Vec3& c) {
    if (!isFinite(c)) return;
    center_ = c;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (physics_) physics_->reshape(*this);
}

// The default suits shapes that cannot change in place: false asks for a new shape.
bool Collider::resizeShape(btCollisionShape&, const Vec3&) const { return false; }

Vec3 Collider::shapePosition() const { return transform().transformPoint(center_); }

Quat Collider::shapeRotation() const { return followsRotation() ? transform().rotation() : Quat(1, 0, 0, 0); }

// A child of a compound has no placement of its own in the world, so its box combines the body's
// transform with the child's offset. Other colliders use the pose last synced, which can trail the
// transform until the next sync.
Bounds Collider::bounds() const {
    if (!physics_ || !shape_) return {};
    btTransform placed = toBt(syncedPos_, syncedRot_);
    if (childIndex_ >= 0 && body_)
        placed = toBt(body_->transform().position(), body_->transform().rotation()) * toBt(childPos_, childRot_);
    btVector3 lo, hi;
    shape_->getAabb(placed, lo, hi);
    return {fromBt(lo), fromBt(hi)};
}

// ---- Triangles for navigation ---------------------------------------------------

namespace shapes {

namespace {

// Splits a quad along its a-c diagonal. Both triangles keep the quad's winding, so the corners
// must go round the outline in order.
void appendQuad(std::vector<int>& indices, int a, int b, int c, int d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

}  // namespace

void appendBox(const glm::mat4& toWorld, const Vec3& h, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose the signs: corner 5 is binary 101, giving (+x, -y, +z).
        Vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(Vec3(toWorld * glm::vec4(corner, 1)));
    }
    // Corner index bits: x = 1, y = 2, z = 4. Each face wound so that
    // (b - a) x (c - a) points out of the box.
    const int faces[6][4] = {
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 1, 5, 4},  // -y
        {2, 6, 7, 3},  // +y
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
    };
    // Indices are offset by the vertices already present, so earlier shapes in the arrays stay
    // intact.
    for (const auto& f : faces) appendQuad(indices, base + f[0], base + f[1], base + f[2], base + f[3]);
}

// Makes 3 rings per cap with 8 points each plus two poles: 50 vertices and 96 triangles.
void appendCapsule(const glm::mat4& toWorld, float radius, float halfLength, std::vector<Vec3>& vertices,
                   std::vector<int>& indices) {
    // Rings from the bottom pole to the top one: a hemisphere, the cylinder, a hemisphere.
    constexpr int kSides = 8;
    constexpr int kCapRings = 3;
    const float pi = 3.14159265358979f;
    int base = static_cast<int>(vertices.size());
    vertices.push_back(Vec3(toWorld * glm::vec4(0, -halfLength - radius, 0, 1)));
    int rings = 0;
    auto ring = [&](float y, float r) {
        for (int s = 0; s < kSides; ++s) {
            float a = 2 * pi * static_cast<float>(s) / kSides;
            vertices.push_back(Vec3(toWorld * glm::vec4(r * std::cos(a), y, r * std::sin(a), 1)));
        }
        ++rings;
    };
    // Lower rings lie at -60, -30 and 0 degrees, the upper ones at 0, 30 and 60. The two at 0
    // degrees bound the cylinder; with halfLength 0 they coincide and the band between them has no
    // area.
    for (int i = 1; i <= kCapRings; ++i) {
        float t = -pi / 2 + (pi / 2) * static_cast<float>(i) / kCapRings;
        ring(-halfLength + radius * std::sin(t), radius * std::cos(t));
    }
    for (int i = 0; i < kCapRings; ++i) {
        float t = (pi / 2) * static_cast<float>(i) / kCapRings;
        ring(halfLength + radius * std::sin(t), radius * std::cos(t));
    }
    vertices.push_back(Vec3(toWorld * glm::vec4(0, halfLength + radius, 0, 1)));
    int top = static_cast<int>(vertices.size()) - 1;
    // Skips the bottom pole, and the modulo joins side 8 back to side 0 to close the ring.
    auto at = [&](int r, int s) { return base + 1 + r * kSides + (s % kSides); };
    // Angles grow from +x toward +z, which seen from above (+y) turns clockwise.
    for (int s = 0; s < kSides; ++s) indices.insert(indices.end(), {base, at(0, s), at(0, s + 1)});
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < kSides; ++s) appendQuad(indices, at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
    // The order of s and s + 1 is reversed from the bottom fan, because this one must face up.
    for (int s = 0; s < kSides; ++s) indices.insert(indices.end(), {top, at(rings - 1, s + 1), at(rings - 1, s)});
}

}  // namespace shapes

}  // namespace engine

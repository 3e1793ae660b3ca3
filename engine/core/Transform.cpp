/*
 * Keeps world placement as a cache over the local values and the parent chain. A setter stores the
 * local value and calls invalidate, which drops the kept matrix, rotation and scale here and
 * passes the change down. A reader such as localToWorld rebuilds the part it needs and arms the
 * chain above, so that the next change up there reaches it. World setters convert their argument
 * into the parent's space and end in the local setters, so they share the same checks for
 * unchanged values.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

// ---- Changes and the kept world placement --------------------------------------

void Transform::invalidate() {
    // arm marks whole chains up to the root, so below an unarmed transform nothing is armed and
    // the walk can stop. Ten moves with no read between them visit the children once.
    if (!armed_) {
        // Nothing read here since the last change: the parts kept are
        // already dropped below, and the count already moved on.
        valid_ = 0;
        return;
    }
    armed_ = false;
    valid_ = 0;
    ++changes_;
    for (Object* c : owner_.children()) c->transform().invalidate();
}

void Transform::arm() const {
    // Stops at the first armed ancestor, since everything above that one is armed already.
    for (const Transform* t = this; t && !t->armed_; t = t->parent()) t->armed_ = true;
}

void Transform::setLocalPosition(const Vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    invalidate();
}

void Transform::setLocalRotation(const Quat& q) {
    // Normalised before the comparison, because the stored rotation is: the same rotation at
    // another length then counts as no change.
    Quat n = glm::normalize(q);
    if (n == localRotation_) return;
    localRotation_ = n;
    invalidate();
}

void Transform::setLocalEulerAngles(const Vec3& d) {
    Quat q = quatFromEuler(d);
    if (q == localRotation_) return;
    localRotation_ = q;
    invalidate();
}

void Transform::setLocalScale(const Vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    invalidate();
}

// Each part is worked out as the parent chain gives it (the same arithmetic
// in the same order whether kept or not).
glm::mat4 Transform::localToWorld() const {
    if (!(valid_ & kMatrix)) {
        // Applied right to left: scale, rotation, then position. With scale 2, no rotation and
        // position (1,0,0), the local point (1,0,0) lands at (3,0,0).
        glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
        if (Object* p = owner_.parent()) m = p->transform().localToWorld() * m;
        world_ = m;
        valid_ |= kMatrix;
        arm();
    }
    return world_;
}

Vec3 Transform::position() const {
    if (!owner_.parent()) return localPosition_;
    // Needs just the parent's matrix, so this transform's own is not built for it.
    return Vec3(owner_.parent()->transform().localToWorld() * glm::vec4(localPosition_, 1));
}

void Transform::setPosition(const Vec3& p) {
    if (!owner_.parent()) {
        setLocalPosition(p);
        return;
    }
    setLocalPosition(Vec3(owner_.parent()->transform().worldToLocal() * glm::vec4(p, 1)));
}

Quat Transform::rotation() const {
    if (!owner_.parent()) return localRotation_;
    if (!(valid_ & kRotation)) {
        Quat q = localRotation_;
        // Ancestors multiply on the left, giving root * ... * parent * local. Scale takes no part.
        for (Object* p = owner_.parent(); p; p = p->parent()) q = p->transform().localRotation_ * q;
        worldRotation_ = q;
        valid_ |= kRotation;
        arm();
    }
    return worldRotation_;
}

void Transform::setRotation(const Quat& q) {
    if (!owner_.parent()) {
        setLocalRotation(q);
        return;
    }
    // Cancels the parent's rotation in advance: parent * (inverse(parent) * q) is q.
    setLocalRotation(glm::inverse(owner_.parent()->transform().rotation()) * q);
}

Vec3 Transform::lossyScale() const {
    if (!owner_.parent()) return localScale_;
    if (!(valid_ & kScale)) {
        Vec3 s = localScale_;
        // Multiplied per axis without regard to rotations between the levels, so under a turned
        // parent it is an approximation.
        for (Object* p = owner_.parent(); p; p = p->parent()) s *= p->transform().localScale_;
        worldScale_ = s;
        valid_ |= kScale;
        arm();
    }
    return worldScale_;
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * glm::vec4(p, 1)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * glm::vec4(p, 1)); }
Vec3 Transform::transformVector(const Vec3& v) const { return Vec3(localToWorld() * glm::vec4(v, 0)); }

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(lookRotation(d, worldUp));
}

void Transform::rotate(const Vec3& euler, Space space) {
    Quat q = quatFromEuler(euler);
    // On the right the turn is about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self) setLocalRotation(localRotation_ * angleAxis(degrees, axis));
    else setRotation(angleAxis(degrees, axis) * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::translate(const Vec3& v, Space space) {
    if (space == Space::Self) setPosition(position() + transformDirection(v));
    else setPosition(position() + v);
}

Transform* Transform::parent() const { return owner_.parent() ? &owner_.parent()->transform() : nullptr; }

Transform* Transform::root() const { return &owner_.root()->transform(); }

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children()[index]->transform();
}

Transform* Transform::find(std::string_view path) const {
    Object* o = owner_.findChild(path);
    return o ? &o->transform() : nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at the owner itself, so a transform counts as a child of itself.
    for (const Object* o = &owner_; o; o = o->parent())
        if (o == &other.owner_) return true;
    return false;
}

}  // namespace engine

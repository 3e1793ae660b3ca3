#pragma once
// Placement of a scene object: local position, rotation and scale relative to
// the parent, and the world placement derived from the parent chain.
//
// The world placement is kept once worked out, until this transform or one
// above it changes. changeCount() tells a reader that remembers it (the
// physics sync) whether the world placement may have moved since.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Object& object() const { return owner_; }

    // Local placement.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& d);

    // World placement.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& d) { setRotation(quatFromEuler(d)); }
    Vec3 lossyScale() const;
    void setPositionAndRotation(const Vec3& p, const Quat& q) {
        setPosition(p);
        setRotation(q);
    }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void setForward(const Vec3& f) { setRotation(lookRotation(f, kUp)); }

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 transformVector(const Vec3& v) const;

    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);
    void lookAt(const Transform& target, const Vec3& worldUp = kUp) { lookAt(target.position(), worldUp); }
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void translate(const Vec3& v, Space space = Space::Self);

    // Hierarchy.
    Transform* parent() const;
    // Keeps the world placement when worldPositionStays, else keeps the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* child(int index) const;
    // A descendant by name or by path "a/b/c"; nullptr if none.
    Transform* find(std::string_view path) const;
    void detachChildren();
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const Transform& other) const;

    // Grows whenever the world placement (position, rotation or scale) may
    // have changed since the count was last read: a reader that keeps the
    // count it read sees the same number until this transform, one above it
    // or the parent chain itself changes.
    std::uint32_t changeCount() const {
        // Armed, so is everything above it: nothing to mark.
        if (!armed_) arm();
        return changes_;
    }

    // The parent chain changed (engine use: re-parenting).
    void hierarchyChanged() { invalidate(); }

private:
    enum : std::uint8_t { kMatrix = 1, kRotation = 2, kScale = 4 };

    // This transform and everything below it have moved.
    void invalidate();
    // Marks this transform and those above it as read, so the next change
    // anywhere above is passed down to here.
    void arm() const;

    Object& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    // The world placement as last worked out (valid_ says which parts).
    mutable glm::mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable std::uint8_t valid_ = 0;
    // Read since the last change: a change must reach here (and below) and
    // be counted. Never armed below an unarmed transform.
    mutable bool armed_ = false;
    std::uint32_t changes_ = 0;
};

}  // namespace engine

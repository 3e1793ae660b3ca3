#pragma once
// Vector and colour types shared by the engine and the game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

inline Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last),
// the usual order for a first-person camera.
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees in [0, 360), the inverse of quatFromEuler.
Vec3 eulerFromQuat(const Quat& q);
// Rotation of `degrees` about `axis`.
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation that looks along `forward` (+z) with `up` as the up direction.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

// A half-line: origin plus distance times a unit direction. Shared by camera
// rays and physics casts.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 point(float distance) const { return origin + direction * distance; }
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

}  // namespace engine

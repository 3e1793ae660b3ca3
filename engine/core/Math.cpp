/*
 * Converts between Euler angles in degrees, axis-angle pairs, viewing directions and quaternions.
 * Euler angles are yaw about y, pitch about x and roll about z, and both directions of the
 * conversion must keep that order. Axes or directions of almost no length give the identity
 * rotation.
 */
#include "engine/core/Math.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Quat angleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-9f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

// The rightmost factor applies first: roll, then pitch, then yaw.
Quat quatFromEuler(const Vec3& d) { return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward); }

Vec3 eulerFromQuat(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Inverse of yaw(y) * pitch(x) * roll(z).
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinx = glm::clamp(sinx, -1.0f, 1.0f);
    float x = std::asin(sinx);
    float y, z;
    // 0.9999 is a pitch of about 89.2 degrees.
    if (std::abs(sinx) < 0.9999f) {
        y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // Forward parallel to up leaves no right vector. For f = (0, 1, 0) the substitute gives r =
    // (1, 0, 0), and the same for straight down.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, -1) * (f.y > 0 ? 1.0f : -1.0f), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine

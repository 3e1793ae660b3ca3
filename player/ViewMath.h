#pragma once
// The easing steps the weapon view uses: a critically damped spring toward a
// target (smoothDamp), its angle form, and steps of bounded size. Angles are
// degrees; times seconds.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace view {

// Moves `current` toward `target` like a critically damped spring that takes
// about `smoothTime` to get there; `velocity` carries the spring's speed from
// call to call. Never overshoots the target.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

inline engine::Vec3 smoothDamp(const engine::Vec3& current, const engine::Vec3& target, engine::Vec3& velocity,
                               float smoothTime, float dt) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

// The shortest turn from a to b, in (-180, 180].
inline float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d < 0) d += 360;
    return d > 180 ? d - 360 : d;
}

inline float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, dt);
}

inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * std::clamp(t, 0.0f, 1.0f); }

inline float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Steps `current` toward `target` by at most `maxStep`, never past it.
inline float moveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

}  // namespace view

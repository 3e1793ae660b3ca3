/*
 * Point test and bounding box for a quad that may be rotated or mirrored. Both work straight from
 * the corners, which must follow one another around the outline for the edge test to hold.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

bool Quad::contains(Vec2 p) const {
    // A mirrored scale turns the winding around, so accept either one.
    bool anyPositive = false, anyNegative = false;
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        // The sign of c tells which side of the edge p lies on; an inside point has the same sign
        // for all four. For the unit square from the origin, (0.5, 0.5) gives -0.5 each time,
        // while (2, 0.5) gives -2 and +1 on opposite sides and is rejected.
        Vec2 a = corners[i], b = corners[(i + 1) % 4];
        float c = cross(b - a, p - a);
        if (c > 1e-4f) anyPositive = true;
        if (c < -1e-4f) anyNegative = true;
        area += cross(a, b);
    }
    // The sum is twice the signed area. Without this check a collapsed quad could accept points
    // along its line.
    if (std::abs(area) < 1e-6f) return false;
    return !(anyPositive && anyNegative);
}

Rect Quad::bounds() const {
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine

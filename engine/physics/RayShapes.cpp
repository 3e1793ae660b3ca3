/*
 * Finds where a segment first enters an unscaled box, sphere or capsule by solving the equations
 * directly. convex carries the segment into the shape's frame, picks a solver by shape type and
 * turns the normal back to world space. Every solver takes the ray as o + t d with d left at full
 * length, so t is already the fraction of the segment that callers expect.
 */
#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::rays {

// Solves |o + t d|² = r² with b as half the usual linear term, which cancels the 2s and 4s. With o
// = (0, 0, -5), d = (0, 0, 10), r = 1: a = 100, b = -50, c = 24, disc = 100, so t = (50 - 10) /
// 100 = 0.4. A zero d gives b = 0 and returns before the division by a.
bool enterSphere(const btVector3& o, const btVector3& d, btScalar r, btScalar max, btScalar& t) {
    const btScalar a = d.length2();
    const btScalar b = o.dot(d);
    const btScalar c = o.length2() - r * r;
    if (c <= 0 || b >= 0) return false;  // starts inside, or heads away
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    // The nearer root. With c > 0 and b < 0 both roots are positive, so t needs no test against
    // zero.
    t = (-b - std::sqrt(disc)) / a;
    return t < max;
}

bool crossSlabs(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& lo, btScalar& hi, int& axis) {
    lo = -BT_LARGE_FLOAT;
    hi = BT_LARGE_FLOAT;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray is between them for its whole length or not at
        // all, and dividing by d[i] is ruled out.
        if (d[i] == 0) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar a = (-h[i] - o[i]) / d[i];
        btScalar b = (h[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        // The last slab entered is where the ray gets into the box; on a tie, at an edge or
        // corner, the lower axis keeps the normal.
        if (a > lo) {
            lo = a;
            axis = i;
        }
        hi = std::min(hi, b);
        if (lo > hi) return false;
    }
    return true;
}

namespace {

bool box(const btVector3& o, const btVector3& d, const btVector3& h, btScalar max, btScalar& t, btVector3& n) {
    btScalar lo, hi;
    int axis;
    if (!crossSlabs(o, d, h, lo, hi, axis)) return false;
    // lo is negative for a box behind the origin too. A zero-length ray inside the box leaves axis
    // at -1, which must not reach n[axis].
    if (axis < 0 || lo <= 0 || lo >= max) return false;  // starts inside, or beyond the ray
    t = lo;
    n = btVector3(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

}  // namespace

bool enterCapsule(const btVector3& o, const btVector3& d, int up, btScalar half, btScalar r, btScalar max, btScalar& t,
                  btVector3& n) {
    auto along = [&](const btVector3& p) { return std::clamp(p[up], -half, half); };
    auto axisPoint = [&](btScalar y) {
        btVector3 p(0, 0, 0);
        p[up] = y;
        return p;
    };
    {
        const btVector3 q = o - axisPoint(along(o));
        if (q.length2() <= r * r) return false;  // starts inside
    }
    btScalar best = max;
    bool hit = false;
    // The side: the infinite cylinder, kept where the entry lies between the caps.
    btVector3 dp = d, op = o;
    dp[up] = 0;
    op[up] = 0;
    const btScalar a = dp.length2();
    if (a > 0) {
        const btScalar b = op.dot(dp);
        const btScalar c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        // An origin within the infinite cylinder but outside the capsule can only enter through a
        // cap, so c <= 0 leaves the hit to the spheres.
        if (c > 0 && b < 0 && disc >= 0) {
            const btScalar s = (-b - std::sqrt(disc)) / a;
            const btScalar y = o[up] + s * d[up];
            if (s < best && y >= -half && y <= half) {
                best = s;
                hit = true;
            }
        }
    }
    // The caps: spheres at the segment's ends.
    for (btScalar end : {-half, half}) {
        btScalar s;
        // Passing best as the limit lets a cap win only when it is nearer than the side or the
        // other cap.
        if (enterSphere(o - axisPoint(end), d, r, best, s)) {
            best = s;
            hit = true;
        }
    }
    if (!hit) return false;
    t = best;
    const btVector3 p = o + d * t;
    // From the nearest point of the segment to the surface, so its length is about r.
    n = p - axisPoint(along(p));
    return true;
}

namespace {

bool unscaled(const btCollisionShape& s) {
    const btVector3& k = s.getLocalScaling();
    return k.x() == 1 && k.y() == 1 && k.z() == 1;
}

}  // namespace

Answer convex(const btCollisionShape& shape, const btTransform& place, const btVector3& from, const btVector3& to,
              btScalar maxFraction, btScalar& fraction, btVector3& normal) {
    const int type = shape.getShapeType();
    if ((type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) ||
        !unscaled(shape))
        return Answer::Unsolved;
    // In the shape's own frame.
    const btMatrix3x3& basis = place.getBasis();
    // A vector times a matrix multiplies by the transpose, which for a rotation is the inverse.
    const btVector3 o = (from - place.getOrigin()) * basis;
    const btVector3 d = (to - from) * basis;
    btScalar t = 0;
    btVector3 n;
    bool hit = false;
    switch (type) {
        case BOX_SHAPE_PROXYTYPE:
            hit = box(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), maxFraction, t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = enterSphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), maxFraction, t);
            if (hit) n = o + d * t;
            break;
        default: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            hit = enterCapsule(o, d, c.getUpAxis(), c.getHalfHeight(), c.getRadius(), maxFraction, t, n);
            break;
        }
    }
    if (!hit) return Answer::Miss;
    fraction = t;
    // The sphere and capsule normals come with length r, hence the normalizing.
    normal = (basis * n).normalized();
    return Answer::Hit;
}

}  // namespace engine::rays

#include "engine/physics/SweepShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::sweeps {

namespace {

// A collider as Bullet's sweep sees it, in its own frame: a core (a point, an
// axis segment or a box) grown by `margin` all round.
struct Core {
    enum Kind { Point, Segment, Box } kind;
    btVector3 half{0, 0, 0};  // the box's half size; the segment's half length on `up`
    int up = 1;
    btScalar margin = 0;

    btVector3 closest(const btVector3& p) const {
        switch (kind) {
            case Point: return btVector3(0, 0, 0);
            case Segment: {
                btVector3 q(0, 0, 0);
                q[up] = std::clamp(p[up], -half[up], half[up]);
                return q;
            }
            default:
                return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                                 std::clamp(p.z(), -half.z(), half.z()));
        }
    }

    bool within(const btVector3& p, btScalar r) const { return (p - closest(p)).length2() <= r * r; }

    // Where the ray o + t d (t from 0 to max), starting farther than r from
    // the core, comes within r of it.
    bool enter(const btVector3& o, const btVector3& d, btScalar r, btScalar max, btScalar& t) const {
        btVector3 n;
        switch (kind) {
            case Point: return rays::enterSphere(o, d, r, max, t);
            case Segment: return rays::enterCapsule(o, d, up, half[up], r, max, t, n);
            default: return enterBox(o, d, r, max, t);
        }
    }

    // The box grown by r: its faces (the box grown by r along one axis), and
    // round its edges and corners the capsules along its twelve edges.
    bool enterBox(const btVector3& o, const btVector3& d, btScalar r, btScalar max, btScalar& t) const {
        btScalar lo, hi;
        int axis;
        if (!rays::crossSlabs(o, d, half + btVector3(r, r, r), lo, hi, axis)) return false;
        if (hi < 0 || lo >= max) return false;
        if (lo >= 0 && axis >= 0) {
            const btVector3 p = o + d * lo;
            const int j = (axis + 1) % 3, k = (axis + 2) % 3;
            if (std::abs(p[j]) <= half[j] && std::abs(p[k]) <= half[k]) {
                t = lo;
                return true;
            }
        }
        // Past the square box's surface the ray can only come onto a rounded
        // edge or corner.
        btScalar best = max;
        bool hit = false;
        for (int a = 0; a < 3; ++a) {
            const int j = (a + 1) % 3, k = (a + 2) % 3;
            for (btScalar sj : {-1, 1})
                for (btScalar sk : {-1, 1}) {
                    btVector3 e(0, 0, 0);
                    e[j] = sj * half[j];
                    e[k] = sk * half[k];
                    btScalar s;
                    btVector3 n;
                    if (rays::enterCapsule(o - e, d, a, half[a], r, best, s, n)) {
                        best = s;
                        hit = true;
                    }
                }
        }
        if (hit) t = best;
        return hit;
    }
};

bool core(const btCollisionShape& shape, Core& c) {
    const btVector3& k = shape.getLocalScaling();
    if (k.x() != 1 || k.y() != 1 || k.z() != 1) return false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            c.kind = Core::Box;
            c.half = box.getHalfExtentsWithoutMargin();
            c.margin = box.getMargin();
            return c.half.x() >= 0 && c.half.y() >= 0 && c.half.z() >= 0;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            c.kind = Core::Point;
            c.margin = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            c.kind = Core::Segment;
            c.up = capsule.getUpAxis();
            c.half[c.up] = capsule.getHalfHeight();
            c.margin = capsule.getRadius();
            return true;
        }
        default: return false;
    }
}

}  // namespace

Answer convex(const btCollisionShape& shape, const btTransform& place, const Cast& cast, btScalar maxFraction,
              btScalar& fraction, btVector3& normal, btVector3& point) {
    Core c;
    if (!core(shape, c)) return Answer::Unsolved;
    // In the collider's own frame.
    const btMatrix3x3& basis = place.getBasis();
    const btVector3 a = (cast.a - place.getOrigin()) * basis;
    const btVector3 d = cast.motion * basis;
    const btScalar reach = cast.radius + c.margin;
    btVector3 lead = a;
    if (cast.a != cast.b) {
        // Along its axis a capsule first touches with its leading end, unless
        // it touches already.
        const btVector3 b = (cast.b - place.getOrigin()) * basis;
        const btVector3 axis = b - a;
        if (axis.cross(d).length2() > btScalar(1e-8) * axis.length2() * d.length2()) return Answer::Unsolved;
        btScalar t;
        if (c.within(a, reach + kContactGap) || c.enter(a, axis, reach + kContactGap, 1, t)) return Answer::Miss;
        if (axis.dot(d) > 0) lead = b;
    } else if (c.within(a, reach + kContactGap)) {
        return Answer::Miss;
    }
    btScalar t;
    if (!c.enter(lead, d, reach, maxFraction, t)) return Answer::Miss;
    const btVector3 p = lead + d * t;
    const btVector3 q = c.closest(p);
    btVector3 n = p - q;
    const btScalar len = n.length();
    if (!(len > 0)) return Answer::Unsolved;
    n /= len;
    fraction = t;
    normal = basis * n;
    point = place(q + n * c.margin);
    return Answer::Hit;
}

}  // namespace engine::sweeps

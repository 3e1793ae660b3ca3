#pragma once
// Rays against the simple shapes solved in closed form, and a walk of the
// broadphase trees that stops once the answer is known. Bullet's general
// narrow phase (a convex cast per shape) is kept for every other shape.
// Internal to the physics and its tests.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/physics/Broadphase.h"
#include "engine/physics/BulletMath.h"

namespace engine::rays {

enum class Answer { Miss, Hit, Unsolved };

// Bit l set where lane l of a four-lane comparison holds.
template <class Mask>
unsigned laneMask(Mask m) {
#if defined(__SSE__)
    if constexpr (sizeof(Mask) == sizeof(__m128))
        return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#endif
    return (static_cast<unsigned>(m[0]) & 1u) | (static_cast<unsigned>(m[1]) & 2u) |
           (static_cast<unsigned>(m[2]) & 4u) | (static_cast<unsigned>(m[3]) & 8u);
}

// The ray from `from` to `to` (fractions 0 to 1) against `shape` placed at
// `place`: on a hit, the entry fraction (below `maxFraction`) and the outward
// normal there in world space. A ray that starts inside a shape does not hit
// it, as with Bullet's own ray test. Unsolved for shapes without a closed
// form here (meshes, hulls, scaled shapes, compounds).
Answer convex(const btCollisionShape& shape, const btTransform& place, const btVector3& from, const btVector3& to,
              btScalar maxFraction, btScalar& fraction, btVector3& normal);

// The fractions where the line o + t d enters (lo, through the face across
// `axis`) and leaves (hi) the box of half size h about the origin; false when
// it passes the box by.
bool crossSlabs(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& lo, btScalar& hi, int& axis);
// The entry fraction (from 0 to `max`) of the ray o + t d into a sphere of
// radius r about the origin; false when it starts inside or heads away.
bool enterSphere(const btVector3& o, const btVector3& d, btScalar r, btScalar max, btScalar& t);
// The same for a capsule about the origin along axis `up` (the segment from
// -half to +half swept by r), with the outward normal n (not of unit length).
bool enterCapsule(const btVector3& o, const btVector3& d, int up, btScalar half, btScalar r, btScalar max, btScalar& t,
                  btVector3& n);

// Depth first over one of the broadphase's trees, the second child before
// the first: calls visit(proxy) for each leaf whose box, grown by a box from
// `lo` to `hi` about the moving point (zero for a ray), the segment from
// `from` along `d` meets before `bound()` (a fraction, read before each node,
// so that a closest-hit query prunes as it finds nearer hits). Returns false
// once visit does (it asks to stop).
template <class Visit, class Bound>
bool walkTree(const btDbvtNode* root, const btVector3& from, const btVector3& d, const btVector3& lo,
              const btVector3& hi, Visit& visit, Bound& bound) {
    btVector3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = d[i] == 0 ? btScalar(0) : 1 / d[i];
    // Slab test against the grown box; a box inside another never passes where the outer one fails.
    auto meets = [&](const btDbvtVolume& v, btScalar limit) {
        btScalar enter = 0, leave = limit;
        for (int i = 0; i < 3; ++i) {
            const btScalar mn = v.Mins()[i] - hi[i], mx = v.Maxs()[i] - lo[i];
            if (d[i] == 0) {
                if (from[i] < mn || from[i] > mx) return false;
                continue;
            }
            btScalar a = (mn - from[i]) * inv[i];
            btScalar b = (mx - from[i]) * inv[i];
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
            if (enter > leave) return false;
        }
        return true;
    };
    const btDbvtNode* stack[64];
    int top = 0;
    stack[top++] = root;
    while (top > 0) {
        const btDbvtNode* n = stack[--top];
        if (!meets(n->volume, bound())) continue;
        if (n->isleaf()) {
            if (!visit(static_cast<btBroadphaseProxy*>(n->data))) return false;
            continue;
        }
        if (top + 2 > static_cast<int>(sizeof stack / sizeof stack[0])) {
            // A tree this deep is far from balanced: the rest of it by a walk of its own.
            if (!walkTree(n, from, d, lo, hi, visit, bound)) return false;
            continue;
        }
        stack[top++] = n->childs[0];
        stack[top++] = n->childs[1];
    }
    return true;
}

// The broadphase's flat tree four boxes a node: calls visit(proxy) for each
// leaf whose box the segment from `from` along `d` meets before `bound()`,
// as walkTree does for one box. Returns false once visit asks to stop.
// `bound()` is read once: the flat tree serves the queries that stop at
// their first hit, whose bound holds until then.
template <class Visit, class Bound>
bool walkFlat(const Broadphase::Node* nodes, btBroadphaseProxy* const* proxies, const btVector3& from,
              const btVector3& d, Visit& visit, Bound& bound) {
    using Lanes = btScalar __attribute__((vector_size(4 * sizeof(btScalar))));
    using Node = Broadphase::Node;
    // Along each axis the ray meets a box's plane on the side it comes from
    // first: which of a node's two rows of planes that is, is the ray's to say.
    Lanes start[3], scale[3];
    std::size_t nearRow[3], farRow[3];
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        const btScalar inv = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
        start[i] = Lanes{0, 0, 0, 0} + from[i];
        scale[i] = Lanes{0, 0, 0, 0} + inv;
        const std::size_t lo = offsetof(Node, lo) + static_cast<std::size_t>(i) * sizeof(Lanes);
        const std::size_t hi = offsetof(Node, hi) + static_cast<std::size_t>(i) * sizeof(Lanes);
        nearRow[i] = inv < 0 ? hi : lo;
        farRow[i] = inv < 0 ? lo : hi;
    }
    const Lanes limit = Lanes{0, 0, 0, 0} + bound();
    std::int32_t at[200];  // three lanes pushed a level at most, and no tree is 64 deep
    int top = 0;
    at[top++] = 0;
    while (top > 0) {
        const Node& n = nodes[at[--top]];
        const auto* bytes = reinterpret_cast<const unsigned char*>(&n);
        Lanes enter = {0, 0, 0, 0}, leave = limit;
#pragma GCC unroll 3
        for (int i = 0; i < 3; ++i) {
            Lanes nearPlane, farPlane;
            std::memcpy(&nearPlane, bytes + nearRow[i], sizeof nearPlane);
            std::memcpy(&farPlane, bytes + farRow[i], sizeof farPlane);
            const Lanes a = (nearPlane - start[i]) * scale[i];
            const Lanes b = (farPlane - start[i]) * scale[i];
            enter = a > enter ? a : enter;
            leave = b < leave ? b : leave;
        }
        const unsigned met = ~laneMask(enter > leave) & 15u;
        if (!met) continue;
        // The entered nodes pushed, then the entered leaves visited, each in
        // lane order (visits come in the order they would lane by lane).
        std::int32_t __attribute__((vector_size(16))) kinds;
        std::memcpy(&kinds, n.child, sizeof kinds);
        const unsigned leaves = laneMask(kinds < 0);
        for (unsigned m = met & ~leaves; m; m &= m - 1) at[top++] = n.child[__builtin_ctz(m)];
        for (unsigned m = met & leaves; m; m &= m - 1) {
            const std::int32_t c = n.child[__builtin_ctz(m)];
            if (c != Broadphase::kEmpty && !visit(proxies[static_cast<std::size_t>(-1 - c)])) return false;
        }
    }
    return true;
}

// Calls visit(proxy) for each broadphase leaf whose box the ray crosses
// before `bound()`, as walkTree does; visit returns false to stop. Leaves
// come in the order of Bullet's trees, unless `anyOrder` (the caller's
// answer is the same whatever the order: a yes-or-no line of sight), when
// the resting ones come from the broadphase's flat tree.
template <class Visit, class Bound>
void walk(Broadphase& broadphase, const btVector3& from, const btVector3& to, Visit&& visit, Bound&& bound,
          bool anyOrder = false) {
    const btVector3 d = to - from;
    const btVector3 none(0, 0, 0);
    const std::vector<Broadphase::Node>* flat = anyOrder ? broadphase.restingTree() : nullptr;
    for (int set = 0; set < 2; ++set) {
        const btDbvt& tree = broadphase.m_sets[set];
        if (!tree.m_root) continue;
        const bool more = set == btDbvtBroadphase::FIXED_SET && flat
                              ? walkFlat(flat->data(), broadphase.rayProxies().data(), from, d, visit, bound)
                              : walkTree(tree.m_root, from, d, none, none, visit, bound);
        if (!more) return;
    }
}

}  // namespace engine::rays

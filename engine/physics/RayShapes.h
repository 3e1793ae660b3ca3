#pragma once
// Rays against the simple shapes solved in closed form, and a walk of the
// broadphase trees that stops once the answer is known. Bullet's general
// narrow phase (a convex cast per shape) is kept for every other shape.
// Internal to the physics and its tests.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/physics/Broadphase.h"
#include "engine/physics/BulletMath.h"

namespace engine::rays {

enum class Answer { Miss, Hit, Unsolved };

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
        if (set != btDbvtBroadphase::FIXED_SET || !flat) {
            if (!walkTree(tree.m_root, from, d, none, none, visit, bound)) return;
            continue;
        }
        // Four boxes at a time, each lane worked as walkTree works one box.
        using Lanes = btScalar __attribute__((vector_size(4 * sizeof(btScalar))));
        btVector3 inv;
        for (int i = 0; i < 3; ++i) inv[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
        const Broadphase::Node* nodes = flat->data();
        const std::vector<btBroadphaseProxy*>& proxies = broadphase.rayProxies();
        std::int32_t at[200];  // three lanes pushed a level at most, and no tree is 64 deep
        int top = 0;
        at[top++] = 0;
        while (top > 0) {
            const Broadphase::Node& n = nodes[at[--top]];
            const btScalar limit = bound();
            Lanes lo = {0, 0, 0, 0}, hi = {limit, limit, limit, limit};
            for (int i = 0; i < 3; ++i) {
                Lanes nlo, nhi;
                std::memcpy(&nlo, n.lo[i], sizeof nlo);
                std::memcpy(&nhi, n.hi[i], sizeof nhi);
                const Lanes a = (nlo - from[i]) * inv[i];
                const Lanes b = (nhi - from[i]) * inv[i];
                const Lanes near = a > b ? b : a, far = a > b ? a : b;
                lo = near > lo ? near : lo;
                hi = far < hi ? far : hi;
            }
            const auto missed = lo > hi;
            for (int l = 0; l < 4; ++l) {
                const std::int32_t c = n.child[l];
                if (c == Broadphase::kEmpty || missed[l]) continue;
                if (c >= 0) {
                    at[top++] = c;
                } else if (!visit(proxies[static_cast<std::size_t>(-1 - c)])) {
                    return;
                }
            }
        }
    }
}

}  // namespace engine::rays

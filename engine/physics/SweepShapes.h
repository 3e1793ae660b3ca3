#pragma once
// Spheres, and capsules moving along their own axis, swept against boxes,
// spheres and capsules in closed form, and a walk of the broadphase trees for
// a moving box. The answers are those of Bullet's convex sweep: a box is
// rounded by its collision margin, and a shape that starts inside a collider
// or within Bullet's millimetre of it does not hit it. Bullet's sweep is kept
// for every other pair. Internal to the physics and its tests.
#include <algorithm>
#include <utility>

#include "engine/physics/RayShapes.h"

namespace engine::sweeps {

using rays::Answer;

// Bullet's sweep stops once the shapes are this close: a shape that starts
// nearer than this to a collider does not report it.
constexpr btScalar kContactGap = btScalar(0.001);

// A sphere (a == b) or a capsule (the segment from a to b, swept by
// `radius`) moving by `motion`, in world space.
struct Cast {
    btVector3 a, b;
    btScalar radius;
    btVector3 motion;
};

// `cast` against `shape` placed at `place`: on a hit, the fraction of the
// motion (below `maxFraction`) where they touch, the collider's outward
// normal and the touching point on its surface, in world space. Unsolved for
// shapes without a closed form here (meshes, hulls, scaled shapes,
// compounds) and for a capsule moving other than along its axis.
Answer convex(const btCollisionShape& shape, const btTransform& place, const Cast& cast, btScalar maxFraction,
              btScalar& fraction, btVector3& normal, btVector3& point);

// Calls visit(proxy) for each broadphase leaf whose box meets a box moving
// from `from` to `to` (its corners at aabbMin and aabbMax about that point)
// before `bound()` (a fraction, read before each node); visit returns false
// to stop. The leaves come in the order of Bullet's own walk.
template <class Visit, class Bound>
void walk(btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, const btVector3& aabbMin,
          const btVector3& aabbMax, Visit&& visit, Bound&& bound) {
    const btVector3 d = to - from;
    btVector3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
    // Whether the moving box meets the node's box before `limit`: the point
    // against the node's box grown by the moving one.
    auto meets = [&](const btDbvtVolume& v, btScalar limit) {
        btScalar lo = 0, hi = limit;
        for (int i = 0; i < 3; ++i) {
            const btScalar mn = v.Mins()[i] - aabbMax[i], mx = v.Maxs()[i] - aabbMin[i];
            if (d[i] == 0) {
                if (from[i] < mn || from[i] > mx) return false;
                continue;
            }
            btScalar a = (mn - from[i]) * inv[i];
            btScalar b = (mx - from[i]) * inv[i];
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
            if (lo > hi) return false;
        }
        return true;
    };
    // Depth first, the second child before the first; a subtree too deep for
    // the stack is walked by a call of its own.
    auto run = [&](auto& self, const btDbvtNode* root) -> bool {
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
                if (!self(self, n)) return false;
                continue;
            }
            stack[top++] = n->childs[0];
            stack[top++] = n->childs[1];
        }
        return true;
    };
    for (const btDbvt& tree : broadphase.m_sets)
        if (tree.m_root && !run(run, tree.m_root)) return;
}

}  // namespace engine::sweeps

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
    for (const btDbvt& tree : broadphase.m_sets)
        if (tree.m_root && !rays::walkTree(tree.m_root, from, to - from, aabbMin, aabbMax, visit, bound)) return;
}

}  // namespace engine::sweeps

#pragma once
// The broadphase of a physics world: Bullet's two trees (proxies that move
// and proxies at rest), and for yes-or-no rays a flat copy of the resting
// tree, built top down once its members have stayed the same for a while.
//
// Bullet grows its resting tree one insertion at a time, and a map's boxes
// end up in a lopsided tree that a ray wanders through. Bullet's tree itself
// is left as it is: its shape decides the order pairs are found in, and
// with it the order contacts are solved in. Internal to the physics and its tests.
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/physics/BulletMath.h"

namespace engine {

class Broadphase : public btDbvtBroadphase {
public:
    // Steps with the same resting proxies before the flat tree is built:
    // a set that keeps changing is walked in Bullet's tree instead.
    static constexpr int kQuietSteps = 30;

    // How far ahead a moving proxy's box is stretched, in its own half
    // sizes along the way it moves. A walking enemy's hit colliders then
    // stay inside their boxes for several frames, and a frame in which a
    // box is not re-placed is one without a search for its pairs.
    static constexpr btScalar kPrediction = 1;

    Broadphase();

    // A node of the flat tree: the boxes of up to four children side by side
    // (lane by lane, so that a ray tests all four at once) and what each is:
    // another node's index, -1 - a proxy's index in rayProxies(), or kEmpty.
    static constexpr std::int32_t kEmpty = INT32_MIN;
    // Two cache lines a node, on a line's start.
    struct alignas(64) Node {
        btScalar lo[3][4];
        btScalar hi[3][4];
        std::int32_t child[4];
    };

    // The flat tree over the resting proxies (nodes()[0] is its root), or
    // nullptr while that set is empty or still changing. Built here on the
    // first call after the set has been quiet for kQuietSteps steps.
    const std::vector<Node>* restingTree() {
        const btDbvt& resting = m_sets[FIXED_SET];
        if (built_ && resting.m_root && proxies_.size() == static_cast<std::size_t>(resting.m_leaves)) return &nodes_;
        return buildRestingTree();
    }
    const std::vector<btBroadphaseProxy*>& rayProxies() const { return proxies_; }

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    // Every change to the resting set adds or takes away leaves.
    void noteResting(int leavesBefore);
    void build();
    // restingTree() when the flat tree does not hold the resting set as it is.
    const std::vector<Node>* buildRestingTree();

    int quiet_ = 0;       // steps since the resting set last changed
    bool built_ = false;  // nodes_ holds the resting set as it is
    std::vector<Node> nodes_;
    std::vector<btBroadphaseProxy*> proxies_;
};

}  // namespace engine

/*
 * Watches Bullet's resting tree and, once enough steps pass without a change, copies it into a
 * flat four-wide tree. destroyProxy, setAabb and calculateOverlappingPairs compare the leaf count
 * before and after Bullet's own work; a difference zeroes quiet_ and drops built_. When the tree
 * is then asked for and quiet_ has reached kQuietSteps, build() gathers the leaves, Builder splits
 * them into a binary tree and collapse() folds that into nodes_. Leaves refer to proxies by their
 * place in proxies_, so the two vectors have to be rebuilt together.
 */
#include "engine/physics/Broadphase.h"

#include <algorithm>

namespace engine {

namespace {

struct Item {
    btVector3 lo, hi, centre;
    btBroadphaseProxy* proxy;
    int order;  // as gathered, so that equal centres sort the same way every time
};

// Half the surface area: what the chance of a ray crossing a box goes by.
btScalar halfArea(const btVector3& lo, const btVector3& hi) {
    const btVector3 e = hi - lo;
    return e.x() * e.y() + e.y() * e.z() + e.z() * e.x();
}

// Below this depth the split goes by surface area; deeper (boxes piled on one
// spot), by halves, so that no tree gets deeper than a walk's stack.
constexpr int kAreaDepth = 40;

// The tree as first built, two children a node: the first right after it.
struct Binary {
    btVector3 lo, hi;
    std::int32_t second = -1;
    std::int32_t proxy = -1;  // index into the proxies, -1 for a node with children
};

// Sorts items_ in place and writes nodes parent first, so every subtree covers one contiguous
// range of items_ and proxies_ ends up in leaf order.
class Builder {
public:
    Builder(std::vector<Item>& items, std::vector<Binary>& nodes, std::vector<btBroadphaseProxy*>& proxies)
        : items_(items), nodes_(nodes), proxies_(proxies), rightArea_(items.size()) {}

    // Needs begin < end, as the first item seeds the box. A range of one becomes a leaf; a longer
    // one is split in two non-empty parts.
    void node(std::size_t begin, std::size_t end, int depth) {
        // Kept as an index because the recursive calls append to nodes_ and may move its elements.
        const auto at = nodes_.size();
        nodes_.emplace_back();
        btVector3 lo = items_[begin].lo, hi = items_[begin].hi;
        for (std::size_t i = begin + 1; i < end; ++i) {
            lo.setMin(items_[i].lo);
            hi.setMax(items_[i].hi);
        }
        nodes_[at].lo = lo;
        nodes_[at].hi = hi;
        if (end - begin == 1) {
            nodes_[at].proxy = static_cast<std::int32_t>(proxies_.size());
            proxies_.push_back(items_[begin].proxy);
            return;
        }
        int axis = 0;
        // The middle is the split for deep nodes, and the fallback when no cost below beats the
        // starting value.
        std::size_t split = begin + (end - begin) / 2;
        if (depth < kAreaDepth) {
            btScalar best = BT_LARGE_FLOAT;
            for (int k = 0; k < 3; ++k) {
                sortOn(k, begin, end);
                // Sweep from the right for each tail's area, then from the left.
                btVector3 rlo = items_[end - 1].lo, rhi = items_[end - 1].hi;
                for (std::size_t i = end - 1; i > begin; --i) {
                    rlo.setMin(items_[i].lo);
                    rhi.setMax(items_[i].hi);
                    rightArea_[i] = halfArea(rlo, rhi);
                }
                btVector3 llo = items_[begin].lo, lhi = items_[begin].hi;
                for (std::size_t i = begin + 1; i < end; ++i) {
                    llo.setMin(items_[i - 1].lo);
                    lhi.setMax(items_[i - 1].hi);
                    // Each side's area times its item count: areas 2 and 6 holding 1 and 3 items
                    // cost 2 * 1 + 6 * 3 = 20. The lowest cost over all three axes wins.
                    const btScalar cost = halfArea(llo, lhi) * static_cast<btScalar>(i - begin) +
                                          rightArea_[i] * static_cast<btScalar>(end - i);
                    if (cost < best) {
                        best = cost;
                        axis = k;
                        split = i;
                    }
                }
            }
            // The loop leaves the range sorted on axis 2, so split is an index into the right
            // order only after sorting again for another axis.
            if (axis != 2) sortOn(axis, begin, end);
        } else {
            // The longest side picks the axis, and split stays at the middle, so the range halves
            // at each further level.
            const btVector3 e = hi - lo;
            axis = e.x() >= e.y() && e.x() >= e.z() ? 0 : (e.y() >= e.z() ? 1 : 2);
            sortOn(axis, begin, end);
        }
        // The first child must be built before anything else is appended: it has no stored index
        // and is found at `at + 1`.
        node(begin, split, depth + 1);
        nodes_[at].second = static_cast<std::int32_t>(nodes_.size());
        node(split, end, depth + 1);
    }

private:
    void sortOn(int axis, std::size_t begin, std::size_t end) {
        std::sort(items_.begin() + static_cast<std::ptrdiff_t>(begin),
                  items_.begin() + static_cast<std::ptrdiff_t>(end), [axis](const Item& a, const Item& b) {
                      if (a.centre[axis] != b.centre[axis]) return a.centre[axis] < b.centre[axis];
                      return a.order < b.order;
                  });
    }

    std::vector<Item>& items_;
    std::vector<Binary>& nodes_;
    std::vector<btBroadphaseProxy*>& proxies_;
    // Indexed by item position. One buffer serves the whole recursion, since a node has finished
    // its sweeps before its children overwrite it.
    std::vector<btScalar> rightArea_;
};

// Four-wide nodes from the binary tree: each takes the binary node's
// children, opening the widest of them that has children until it has four.
std::int32_t collapse(const std::vector<Binary>& binary, std::int32_t at, std::vector<Broadphase::Node>& out) {
    // `at` must have children: a leaf's second is -1, which is no valid index. build() pads a lone
    // proxy for this reason.
    std::int32_t lanes[4] = {at + 1, binary[static_cast<std::size_t>(at)].second, -1, -1};
    int count = 2;
    while (count < 4) {
        int open = -1;
        btScalar widest = -1;
        for (int i = 0; i < count; ++i) {
            const Binary& b = binary[static_cast<std::size_t>(lanes[i])];
            if (b.proxy >= 0) continue;
            const btScalar area = halfArea(b.lo, b.hi);
            if (area > widest) {
                widest = area;
                open = i;
            }
        }
        // All lanes are leaves by now, as with three proxies in total; the remaining lanes stay
        // empty.
        if (open < 0) break;
        const std::int32_t opened = lanes[open];
        // The opened node gives its lane to its first child, and its second child takes the next
        // free one.
        lanes[open] = opened + 1;
        lanes[count++] = binary[static_cast<std::size_t>(opened)].second;
    }
    // The slot is taken before the recursion, so a parent precedes its children and the root lands
    // at 0.
    const auto index = static_cast<std::int32_t>(out.size());
    out.emplace_back();
    for (int i = 0; i < 4; ++i) {
        // An empty lane's box is never entered; its kind says so anyway.
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        std::int32_t child = Broadphase::kEmpty;
        if (i < count) {
            const Binary& b = binary[static_cast<std::size_t>(lanes[i])];
            lo = b.lo;
            hi = b.hi;
            // Proxy 0 becomes -1 and proxy 5 becomes -6, so a negative child never collides with a
            // node index.
            child = b.proxy >= 0 ? -1 - b.proxy : collapse(binary, lanes[i], out);
        }
        // Looked up only after the recursion, which can grow `out` and would leave an earlier
        // reference dangling.
        Broadphase::Node& n = out[static_cast<std::size_t>(index)];
        for (int k = 0; k < 3; ++k) {
            n.lo[k][i] = lo[k];
            n.hi[k][i] = hi[k];
        }
        n.child[i] = child;
    }
    return index;
}

}  // namespace

Broadphase::Broadphase() { m_prediction = kPrediction; }

void Broadphase::noteResting(int leavesBefore) {
    if (m_sets[FIXED_SET].m_leaves == leavesBefore) return;
    quiet_ = 0;
    built_ = false;
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    const int before = m_sets[FIXED_SET].m_leaves;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
    noteResting(before);
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
    const int before = m_sets[FIXED_SET].m_leaves;
    // Bullet takes a resting proxy out of the fixed set when its box is set, so moving one shows
    // up as a lost leaf.
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    noteResting(before);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    const int before = m_sets[FIXED_SET].m_leaves;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    noteResting(before);
    // Runs after noteResting, so a step that changed the set counts as 1 itself. The count stops
    // at kQuietSteps.
    if (quiet_ < kQuietSteps) ++quiet_;
}

void Broadphase::resetPool(btDispatcher* dispatcher) {
    btDbvtBroadphase::resetPool(dispatcher);
    quiet_ = 0;
    built_ = false;
}

// A finished tree is reused until a change drops built_; until the set has been quiet long enough,
// callers get nullptr.
const std::vector<Broadphase::Node>* Broadphase::buildRestingTree() {
    const btDbvt& resting = m_sets[FIXED_SET];
    if (!resting.m_root) return nullptr;
    if (!built_) {
        if (quiet_ < kQuietSteps) return nullptr;
        build();
    }
    // Whatever slipped past the hooks above still shows in the count.
    if (proxies_.size() != static_cast<std::size_t>(resting.m_leaves)) return nullptr;
    return &nodes_;
}

void Broadphase::build() {
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(m_sets[FIXED_SET].m_leaves));
    // An explicit stack, because Bullet's tree may be lopsided and its depth is not bounded here.
    std::vector<const btDbvtNode*> stack{m_sets[FIXED_SET].m_root};
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isinternal()) {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
            continue;
        }
        const btVector3& lo = n->volume.Mins();
        const btVector3& hi = n->volume.Maxs();
        items.push_back({lo, hi, (lo + hi) * btScalar(0.5), static_cast<btBroadphaseProxy*>(n->data),
                         static_cast<int>(items.size())});
    }
    std::vector<Binary> binary;
    // Splitting n items down to single leaves makes 2n - 1 nodes, so this is enough for the whole
    // build.
    binary.reserve(items.size() * 2);
    proxies_.clear();
    proxies_.reserve(items.size());
    Builder(items, binary, proxies_).node(0, items.size(), 0);
    nodes_.clear();
    if (binary.size() == 1) {
        // One proxy: a root with one lane.
        Binary pair[3] = {binary[0], binary[0], binary[0]};
        // Entry 0 is turned into a parent whose children are the two copies at 1 and 2, the layout
        // collapse() expects.
        pair[0].proxy = -1;
        pair[0].second = 2;
        binary.assign(std::begin(pair), std::end(pair));
        collapse(binary, 0, nodes_);
        // Drops the duplicate so the proxy is listed once. The lane keeps its box, so kEmpty alone
        // marks it as unused.
        nodes_[0].child[1] = kEmpty;
    } else {
        collapse(binary, 0, nodes_);
    }
    built_ = true;
}

}  // namespace engine

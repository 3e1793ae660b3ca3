#include "engine/nav/Crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr int kMoveQueryNodes = 512;
constexpr int kPathQueryNodes = 4096;
// Search steps (polygons expanded) spent on paths in one crowd step: a burst
// of requests waits for later steps rather than stalling a frame.
constexpr int kSearchBudget = 2000;
// A new target at most this far from the old (m) is slid to along the
// surface instead of searched for, until the slides add up to kFollowLimit.
constexpr float kFollowReach = 1.0f;
constexpr float kFollowLimit = 4.0f;
// An agent near the end of a path that stops short of its target (a search
// cut short) asks again this often (s).
constexpr float kReplanDelay = 1.0f;
constexpr int kReplanLookahead = 10;
// Each step one agent's corridor is tidied by a small local search, when it
// has not been for this long (s).
constexpr float kTopologyDelay = 0.5f;
constexpr float kOverlapResolve = 0.7f;
constexpr int kNeighbourInterval = 2;
// Each agent keeps a list of those within its range and this skin (m) of it,
// made again once any two could have closed in by the skin since (kListSlack
// m to spare for rounding): its neighbours are looked for in its list.
constexpr float kListSkin = 0.5f;
constexpr float kListSlack = 1e-3f;
// Within one polygon, a shortcut is looked for again after this many metres.
constexpr float kShortcutMove = 0.3f;

// Orders neighbours nearest first and, as near, by index: a squared
// distance (never negative) keeps its order in its bits.
constexpr std::uint64_t kNoKey = ~std::uint64_t(0);
std::uint64_t neighbourKey(float d2, int index) {
    std::uint32_t bits;
    std::memcpy(&bits, &d2, sizeof bits);
    return std::uint64_t(bits) << 32 | static_cast<std::uint32_t>(index);
}

// Leaves the smaller of the two in `slot` and the larger in `key`, by a mask.
inline void keepSmaller(std::uint64_t& slot, std::uint64_t& key) {
    const std::uint64_t swap = (slot ^ key) & (std::uint64_t(0) - std::uint64_t(key < slot));
    slot ^= swap;
    key ^= swap;
}

float dist2Sqr(const float* a, const float* b) {
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}

}  // namespace

Crowd::~Crowd() {
    dtFreeNavMeshQuery(moveQuery_);
    dtFreeNavMeshQuery(pathQuery_);
}

bool Crowd::init(int maxAgents, const dtNavMesh* mesh) {
    moveQuery_ = dtAllocNavMeshQuery();
    pathQuery_ = dtAllocNavMeshQuery();
    if (!moveQuery_ || !pathQuery_ || dtStatusFailed(moveQuery_->init(mesh, kMoveQueryNodes)) ||
        dtStatusFailed(pathQuery_->init(mesh, kPathQueryNodes)))
        return false;
    agents_.resize(static_cast<std::size_t>(maxAgents));
    flat_.build(*mesh);
    path_.resize(kMaxPath);
    agentCell_.resize(agents_.size());
    hot_.assign(agents_.size(), Hot{0, 0, 0, 0, 0, -1, 0});
    listed_.assign(agents_.size(), Listed{});
    return true;
}

int Crowd::addAgent(const float* pos, const CrowdAgentParams& params) {
    int index = -1;
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (!agents_[i] || !agents_[i]->active) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) return -1;
    const float extents[3] = {params.radius * 2, params.height * 1.5f, params.radius * 2};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(moveQuery_->findNearestPoly(pos, extents, &filter_, &ref, nearest)) || !ref) return -1;
    auto fresh = std::make_unique<Agent>();
    agents_[static_cast<std::size_t>(index)] = std::move(fresh);
    Agent& a = agent(index);
    listsStale_ = true;  // it is on no one's list
    a.corridor.reset(ref, nearest);
    a.active = true;
    a.params = params;
    dtVcopy(a.npos, nearest);
    dtVcopy(a.targetPos, nearest);
    return index;
}

void Crowd::removeAgent(int index) {
    Agent& a = agent(index);
    a.active = false;
    a.queued = false;
    a.target = Target::None;
    hot_[static_cast<std::size_t>(index)].radius = -1;  // no one's neighbour now
    if (searching_ == index) searching_ = -1;
}

bool Crowd::requestMoveTarget(int index, dtPolyRef ref, const float* pos) {
    Agent& a = agent(index);
    if (!a.active || !ref) return false;
    const float gap = std::sqrt(dtVdistSqr(pos, a.targetPos));
    if (a.target == Target::Valid && a.corridor.pathCount() > 0 && gap < kFollowReach &&
        a.followed + gap < kFollowLimit && a.corridor.moveTargetPosition(pos, *moveQuery_, filter_) &&
        a.corridor.lastPoly() == ref && dist2Sqr(a.corridor.target(), pos) < 1e-6f) {
        a.targetRef = ref;
        dtVcopy(a.targetPos, pos);
        a.followed += gap;
        a.changed();
        return true;
    }
    a.targetRef = ref;
    dtVcopy(a.targetPos, pos);
    a.target = Target::Pending;
    a.followed = 0;
    if (searching_ == index) {
        // Its search was for the old target: begin again, first in line.
        searching_ = -1;
        requests_.push_front(index);
        a.queued = true;
    } else if (!a.queued) {
        requests_.push_back(index);
        a.queued = true;
    }
    return true;
}

void Crowd::fail(Agent& a) {
    // No way there: it stops where it is.
    a.target = Target::Failed;
    a.corridor.reset(a.corridor.firstPoly(), a.corridor.pos());
    a.changed();
}

void Crowd::finishSearch(Agent& a, dtStatus status) {
    int count = 0;
    if (dtStatusSucceed(status)) status = pathQuery_->finalizeSlicedFindPath(path_.data(), &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) {
        fail(a);
        return;
    }
    float end[3];
    dtVcopy(end, a.targetPos);
    // A path that stops short ends at the point of its last polygon nearest the target.
    if (path_[static_cast<std::size_t>(count - 1)] != a.targetRef)
        pathQuery_->closestPointOnPoly(path_[static_cast<std::size_t>(count - 1)], a.targetPos, end, nullptr);
    a.corridor.setCorridor(end, path_.data(), count);
    a.target = Target::Valid;
    a.replanTime = 0;
    a.changed();
}

void Crowd::searchPaths() {
    int budget = kSearchBudget;
    while (budget > 0) {
        if (searching_ < 0) {
            if (requests_.empty()) return;
            const int index = requests_.front();
            requests_.pop_front();
            Agent& a = agent(index);
            if (!a.queued) continue;  // left the crowd
            a.queued = false;
            const dtStatus status = pathQuery_->initSlicedFindPath(a.corridor.firstPoly(), a.targetRef,
                                                                   a.corridor.pos(), a.targetPos, &filter_, 0);
            if (dtStatusFailed(status)) {
                fail(a);
                continue;
            }
            searching_ = index;
        }
        int done = 0;
        const dtStatus status = pathQuery_->updateSlicedFindPath(budget, &done);
        budget -= std::max(done, 1);
        if (dtStatusInProgress(status)) return;
        Agent& a = agent(searching_);
        searching_ = -1;
        finishSearch(a, status);
    }
}

void Crowd::findNeighbours() {
    active_.clear();
    // The two longest ways any agents have gone since the lists were made:
    // two agents have closed in by at most their sum.
    float far1 = 0, far2 = 0;
    bool remake = listsStale_;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (!agents_[i] || !agents_[i]->active) continue;
        const Agent& a = *agents_[i];
        active_.push_back(static_cast<int>(i));
        // What its neighbours read of it this step: where it is and its velocity as the step begins.
        hot_[i] = {a.npos[0], a.npos[1], a.npos[2], a.vel[0], a.vel[2], a.params.radius, a.params.height * 0.5f};
        const Listed& l = listed_[i];
        const float gone = std::sqrt(dist2Sqr(a.npos, l.at));
        if (gone > far1) {
            far2 = far1;
            far1 = gone;
        } else if (gone > far2) {
            far2 = gone;
        }
        remake = remake || a.params.neighbourRange > l.range;
    }
    if (active_.empty()) return;
    if (remake || far1 + far2 > kListSkin - kListSlack) makeLists();
    for (int i : active_) {
        Agent& a = agent(i);
        if (a.resting) {
            a.nneis = 0;
            a.neighboursAge = kNeighbourInterval;
            continue;
        }
        // Its neighbours are looked for every kNeighbourInterval steps (every
        // step while it has none); between, it keeps those it found.
        if (a.nneis > 0 && ++a.neighboursAge < kNeighbourInterval) continue;
        a.neighboursAge = 0;
        const float r = a.params.neighbourRange;
        const float r2 = r * r;
        const float ax = a.npos[0], ay = a.npos[1], az = a.npos[2], ah = a.params.height * 0.5f;
        // The six smallest keys, smallest first (none: kNoKey). Whether one
        // is kept hangs on the data, so no jump decides it: each key passes
        // down the six, and at each the smaller of the two stays there.
        std::uint64_t k0 = kNoKey, k1 = kNoKey, k2 = kNoKey, k3 = kNoKey, k4 = kNoKey, k5 = kNoKey;
        const Listed& l = listed_[static_cast<std::size_t>(i)];
        for (int k = l.begin; k < l.end; ++k) {
            const int bi = listItems_[static_cast<std::size_t>(k)];
            const Hot& b = hot_[static_cast<std::size_t>(bi)];
            const float dx = b.x - ax, dz = b.z - az;
            const float d2 = dx * dx + dz * dz;
            // Within range, gone from none of the crowd, and level with it.
            const bool near = (d2 <= r2) & (b.radius >= 0) & (std::abs(b.y - ay) < ah + b.halfHeight);
            std::uint64_t key = neighbourKey(d2, bi) | (std::uint64_t(!near) * kNoKey);
            keepSmaller(k0, key);
            keepSmaller(k1, key);
            keepSmaller(k2, key);
            keepSmaller(k3, key);
            keepSmaller(k4, key);
            keepSmaller(k5, key);
        }
        const std::uint64_t kept[kMaxNeighbours] = {k0, k1, k2, k3, k4, k5};
        int n = 0;
        while (n < kMaxNeighbours && kept[n] != kNoKey) {
            a.neis[n] = static_cast<int>(kept[n] & 0xffffffffu);
            ++n;
        }
        a.nneis = n;
    }
}

void Crowd::makeLists() {
    listsStale_ = false;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0, range = 0;
    for (int i : active_) {
        const Agent& a = agent(i);
        if (i == active_.front()) {
            minX = maxX = a.npos[0];
            minZ = maxZ = a.npos[2];
        }
        minX = std::min(minX, a.npos[0]);
        maxX = std::max(maxX, a.npos[0]);
        minZ = std::min(minZ, a.npos[2]);
        maxZ = std::max(maxZ, a.npos[2]);
        range = std::max(range, a.params.neighbourRange);
    }
    range += kListSkin;
    // Cells half as wide as the longest look, widened while the grid would
    // hold many more cells than agents.
    float cell = std::max(range * 0.5f, 0.5f);
    const float spanX = maxX - minX, spanZ = maxZ - minZ;
    const float cap = static_cast<float>(4 * active_.size() + 64);
    while ((spanX / cell + 1) * (spanZ / cell + 1) > cap) cell *= 2;
    const int w = static_cast<int>(spanX / cell) + 1;
    const int h = static_cast<int>(spanZ / cell) + 1;
    auto column = [&](float x) { return std::min(w - 1, static_cast<int>((x - minX) / cell)); };
    auto row = [&](float z) { return std::min(h - 1, static_cast<int>((z - minZ) / cell)); };
    // The agents by cell (a counting sort).
    const auto cells = static_cast<std::size_t>(w * h);
    cellStart_.assign(cells + 1, 0);
    for (int i : active_) {
        const Agent& a = agent(i);
        const int c = row(a.npos[2]) * w + column(a.npos[0]);
        agentCell_[static_cast<std::size_t>(i)] = c;
        ++cellStart_[static_cast<std::size_t>(c) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    cellItems_.resize(active_.size());
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int i : active_) {
        const Agent& a = agent(i);
        int& slot = cellFill_[static_cast<std::size_t>(agentCell_[static_cast<std::size_t>(i)])];
        cellItems_[static_cast<std::size_t>(slot++)] = {a.npos[0], a.npos[2], i};
    }
    // Each agent's list: every other agent within its range and the skin,
    // read from the cells around its own. Whether one is in it hangs on the
    // data, so each is written and the end moved on only past those in it.
    std::size_t used = 0;
    for (int i : active_) {
        const Agent& a = agent(i);
        Listed& l = listed_[static_cast<std::size_t>(i)];
        l.at[0] = a.npos[0];
        l.at[1] = a.npos[1];
        l.at[2] = a.npos[2];
        l.range = a.params.neighbourRange;
        l.begin = static_cast<int>(used);
        const float reach = l.range + kListSkin;
        const float reach2 = reach * reach;
        const int rings = static_cast<int>(std::ceil(reach / cell));
        const int cx = column(a.npos[0]), cz = row(a.npos[2]);
        const int xa = std::max(cx - rings, 0), xb = std::min(cx + rings, w - 1);
        for (int z = std::max(cz - rings, 0); z <= std::min(cz + rings, h - 1); ++z) {
            const auto first = static_cast<std::size_t>(z * w);
            const int from = cellStart_[first + static_cast<std::size_t>(xa)];
            const int to = cellStart_[first + static_cast<std::size_t>(xb) + 1];
            if (listItems_.size() < used + static_cast<std::size_t>(to - from))
                listItems_.resize(std::max(listItems_.size() * 2, used + static_cast<std::size_t>(to - from)));
            int* out = listItems_.data();
            for (int k = from; k < to; ++k) {
                const GridItem& b = cellItems_[static_cast<std::size_t>(k)];
                const float dx = b.x - a.npos[0], dz = b.z - a.npos[2];
                out[used] = b.index;
                used += (dx * dx + dz * dz <= reach2) & (b.index != i);
            }
        }
        l.end = static_cast<int>(used);
    }
}

void Crowd::lookForShortcut(Agent& a) {
    // Only every shortcutInterval-th step, and only once it has entered
    // another polygon or walked some way: a look is a ray along the mesh.
    const auto look = static_cast<unsigned>(std::max(1, tuning_.shortcutInterval));
    const bool moved =
        a.corridor.firstPoly() != a.shortcutFrom || dist2Sqr(a.npos, a.shortcutAt) > kShortcutMove * kShortcutMove;
    if (a.steps % look != 0 || a.ncorners == 0 || !moved) return;
    a.shortcutFrom = a.corridor.firstPoly();
    dtVcopy(a.shortcutAt, a.npos);
    // The corners it had are good enough to aim it.
    const float* next = a.cornerVerts + std::min(1, a.ncorners - 1) * 3;
    if (a.corridor.optimizeVisibility(next, a.params.pathOptimizationRange, *moveQuery_, filter_))
        a.cornersDirty = true;
}

void Crowd::updateCorners(Agent& a) {
    // Its corners stay until it passes the first (enters the polygon beyond
    // it), its corridor changes or cornerInterval steps pass.
    const auto every = static_cast<unsigned>(std::max(1, tuning_.cornerInterval));
    const bool passed = a.ncorners > 0 &&
                        (a.corridor.firstPoly() == a.cornerPolys[0] || dist2Sqr(a.npos, a.cornerVerts) < 0.01f * 0.01f);
    if (!a.cornersDirty && !passed && a.steps % every != 0) return;
    const int before = a.ncorners;
    float old[kMaxCorners * 3];
    std::copy(std::begin(a.cornerVerts), std::end(a.cornerVerts), old);
    a.ncorners = a.corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys, kMaxCorners, *moveQuery_, filter_);
    a.cornersDirty = false;
    if (a.ncorners != before || !std::equal(old, old + a.ncorners * 3, a.cornerVerts)) ++a.version;
}

void Crowd::seekCorner(Agent& a) const {
    const CrowdAgentParams& p = a.params;
    if (a.ncorners == 0 || p.maxSpeed <= 0) return;
    float dir[3];
    const float* c0 = a.cornerVerts;
    dir[0] = c0[0] - a.npos[0];
    dir[1] = 0;
    dir[2] = c0[2] - a.npos[2];
    // Turning early toward the corner after, by half the way to the next.
    if (a.ncorners > 1) {
        const float* c1 = a.cornerVerts + 3;
        const float len0 = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
        float d1x = c1[0] - a.npos[0], d1z = c1[2] - a.npos[2];
        const float len1 = std::sqrt(d1x * d1x + d1z * d1z);
        if (len1 > 0.001f) {
            d1x /= len1;
            d1z /= len1;
        }
        dir[0] -= d1x * len0 * 0.5f;
        dir[2] -= d1z * len0 * 0.5f;
    }
    const float len = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
    if (len <= 1e-6f) return;
    // Slowing over the last two radii before the end.
    float scale = 1;
    if (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END) {
        const float slow = p.radius * 2;
        scale = std::min(std::sqrt(dist2Sqr(a.npos, a.cornerVerts + (a.ncorners - 1) * 3)), slow) / slow;
    }
    const float s = p.maxSpeed * scale / len;
    a.dvel[0] = dir[0] * s;
    a.dvel[2] = dir[2] * s;
}

void Crowd::separate(Agent& a) const {
    // Pushed from neighbours, the nearer the harder.
    const float sepDist = a.params.radius * tuning_.separationRadii;
    float sx = 0, sz = 0;
    int w = 0;
    for (int k = 0; k < a.nneis; ++k) {
        const Hot& b = hot_[static_cast<std::size_t>(a.neis[k])];
        if (b.radius < 0) continue;
        const float dx = a.npos[0] - b.x, dz = a.npos[2] - b.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 < 1e-5f || d2 > sepDist * sepDist) continue;
        const float weight = tuning_.separationWeight * (1 - d2 / (sepDist * sepDist)) / std::sqrt(d2);
        sx += dx * weight;
        sz += dz * weight;
        ++w;
    }
    if (w == 0) return;
    a.dvel[0] += sx / static_cast<float>(w);
    a.dvel[2] += sz / static_cast<float>(w);
}

void Crowd::avoidNeighbours(Agent& a) const {
    // At the time of closest approach (its wanted velocity against their
    // current one), the nearer they would pass and the sooner, the harder it
    // turns away.
    const CrowdAgentParams& p = a.params;
    float ax = 0, az = 0;
    const float horizon = tuning_.avoidHorizon;
    for (int k = 0; k < a.nneis; ++k) {
        const Hot& b = hot_[static_cast<std::size_t>(a.neis[k])];
        if (b.radius < 0) continue;
        const float px = b.x - a.npos[0], pz = b.z - a.npos[2];
        const float vx = a.dvel[0] - b.vx, vz = a.dvel[2] - b.vz;
        const float vv = vx * vx + vz * vz;
        // Closing within the horizon (0 < t <= horizon, t = dot / vv)
        // and passing nearer than reach, tested without dividing first.
        const float dot = px * vx + pz * vz;
        if (vv < 1e-6f || dot <= 0 || dot > horizon * vv) continue;
        const float reach = p.radius + b.radius + tuning_.avoidMargin;
        const float pp = px * px + pz * pz;
        if (pp * vv - dot * dot >= reach * reach * vv) continue;
        const float t = dot / vv;
        // Where it would be, seen from the neighbour, when they are closest.
        float qx = vx * t - px, qz = vz * t - pz;
        const float q2 = qx * qx + qz * qz;
        float q = std::sqrt(q2);
        if (q < 1e-3f) {
            // Head on: everyone passes on the right.
            const float inv = 1 / std::sqrt(vv);
            qx = vz * inv;
            qz = -vx * inv;
            q = 1;
        } else {
            qx /= q;
            qz /= q;
        }
        const float urgency = (1 - t / horizon) * (1 - q / reach);
        ax += qx * urgency;
        az += qz * urgency;
    }
    a.dvel[0] += ax * p.maxSpeed * tuning_.avoidWeight;
    a.dvel[2] += az * p.maxSpeed * tuning_.avoidWeight;
}

void Crowd::accelerate(Agent& a, float dt) {
    // Toward the wanted velocity within the acceleration.
    float dv[3] = {a.dvel[0] - a.vel[0], 0, a.dvel[2] - a.vel[2]};
    const float ds = std::sqrt(dv[0] * dv[0] + dv[2] * dv[2]);
    const float maxDelta = a.params.maxAcceleration * dt;
    if (ds > maxDelta) {
        dv[0] *= maxDelta / ds;
        dv[2] *= maxDelta / ds;
    }
    a.vel[0] += dv[0];
    a.vel[1] = 0;
    a.vel[2] += dv[2];
    if (a.vel[0] * a.vel[0] + a.vel[2] * a.vel[2] < 1e-8f) dtVset(a.vel, 0, 0, 0);
}

void Crowd::steer(Agent& a, float dt) {
    dtVset(a.dvel, 0, 0, 0);
    const bool going = a.target == Target::Valid || a.target == Target::Failed || a.queued;
    if (going && a.corridor.pathCount() > 0) {
        // The shortcut first, so a shortened corridor's corners are found once.
        lookForShortcut(a);
        updateCorners(a);
    }
    if (going) seekCorner(a);
    const float speed = a.params.maxSpeed;
    if (speed > 0 && a.nneis > 0) {
        separate(a);
        if (a.params.avoid) avoidNeighbours(a);
        const float v2 = a.dvel[0] * a.dvel[0] + a.dvel[2] * a.dvel[2];
        if (v2 > speed * speed) {
            const float s = speed / std::sqrt(v2);
            a.dvel[0] *= s;
            a.dvel[2] *= s;
        }
    }
    accelerate(a, dt);
    ++a.steps;
}

void Crowd::resolveOverlaps() {
    for (int pass = 0; pass < std::max(0, tuning_.overlapPasses); ++pass) {
        for (int i : active_) {
            Agent& a = agent(i);
            dtVset(a.disp, 0, 0, 0);
            if (a.resting || i == searching_) continue;
            float w = 0;
            for (int k = 0; k < a.nneis; ++k) {
                const Hot& b = hot_[static_cast<std::size_t>(a.neis[k])];
                if (b.radius < 0) continue;
                float dx = a.npos[0] - b.x, dz = a.npos[2] - b.z;
                const float reach = a.params.radius + b.radius;
                const float d2 = dx * dx + dz * dz;
                if (d2 > reach * reach) continue;
                const float d = std::sqrt(d2);
                float push;
                if (d < 1e-4f) {
                    // On top of each other: apart sideways, by index.
                    const float sx = i > a.neis[k] ? -a.dvel[2] : a.dvel[2];
                    const float sz = i > a.neis[k] ? a.dvel[0] : -a.dvel[0];
                    dx = sx;
                    dz = sz;
                    push = 0.01f;
                } else {
                    push = (reach - d) * 0.5f * kOverlapResolve / d;
                }
                a.disp[0] += dx * push;
                a.disp[2] += dz * push;
                w += 1;
            }
            if (w > 0) {
                a.disp[0] /= w;
                a.disp[2] /= w;
            }
        }
        for (int i : active_) {
            Agent& a = agent(i);
            a.npos[0] += a.disp[0];
            a.npos[2] += a.disp[2];
            Hot& h = hot_[static_cast<std::size_t>(i)];
            h.x = a.npos[0];
            h.z = a.npos[2];
        }
    }
}

void Crowd::update(float dt) {
    searchPaths();
    findNeighbours();
    for (int i : active_) {
        Agent& a = agent(i);
        if (a.resting) continue;
        if (i == searching_) {
            // Its search started here and runs on into the next step: it waits for it.
            dtVset(a.vel, 0, 0, 0);
            continue;
        }
        a.replanTime += dt;
        a.topologyTime += dt;
        steer(a, dt);
    }
    for (int i : active_) {
        Agent& a = agent(i);
        if (a.resting || i == searching_) continue;
        a.npos[0] += a.vel[0] * dt;
        a.npos[2] += a.vel[2] * dt;
        Hot& h = hot_[static_cast<std::size_t>(i)];
        h.x = a.npos[0];
        h.z = a.npos[2];
    }
    resolveOverlaps();
    for (int i : active_) {
        Agent& a = agent(i);
        if (a.resting) {
            // Left out: it goes on at its velocity, and back onto the surface when next steered.
            a.npos[0] += a.vel[0] * dt;
            a.npos[2] += a.vel[2] * dt;
            continue;
        }
        const float* at = a.corridor.pos();
        if (a.npos[0] == at[0] && a.npos[2] == at[2]) {
            a.npos[1] = at[1];
            continue;
        }
        if (a.corridor.movePosition(a.npos, *moveQuery_, filter_, flat_)) {
            dtVcopy(a.npos, a.corridor.pos());
        } else {
            dtVcopy(a.npos, at);
            dtVset(a.vel, 0, 0, 0);
        }
    }
    // Near the end of a path that stops short of its target, it asks again.
    for (int i : active_) {
        Agent& a = agent(i);
        if (a.target != Target::Valid || a.queued || a.replanTime < kReplanDelay) continue;
        if (a.corridor.pathCount() < kReplanLookahead && a.corridor.lastPoly() != a.targetRef) {
            a.target = Target::Pending;
            a.queued = true;
            requests_.push_back(i);
        }
    }
    // One agent's corridor tidied a step, in turn.
    for (std::size_t tried = 0; tried < agents_.size(); ++tried) {
        const int i = topologyNext_;
        topologyNext_ = (topologyNext_ + 1) % static_cast<int>(agents_.size());
        if (!agents_[static_cast<std::size_t>(i)]) continue;
        Agent& a = agent(i);
        if (!a.active || a.resting || a.target != Target::Valid || a.topologyTime < kTopologyDelay) continue;
        a.topologyTime = 0;
        if (a.corridor.optimizeTopology(*moveQuery_, filter_)) a.changed();
        break;
    }
}

}  // namespace engine

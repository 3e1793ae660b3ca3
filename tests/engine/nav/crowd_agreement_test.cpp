// Our crowd against Detour's dtCrowd, as the rays are checked against
// Bullet's: the same mesh, the same agents sent to the same targets, both
// stepped at 60 frames a second. Their steering differs by design (ours
// turns aside by time to closest approach, Detour samples velocities), so
// the two do not walk the same lines; what must agree is where they go and
// which way: every agent of both reaches its target, about as soon, through
// the same polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CrowdPair.h"

namespace {

using crowdpair::CrowdPair;

constexpr float kFrame = 1.0f / 60;
constexpr int kAgents = 16;
constexpr float kGiveUp = 60;  // seconds: the longest walk is about 25 s alone
// Arrived: within this of its target (both crowds slow to a stop over the
// last two radii, so a walker that stands further off has not arrived).
constexpr float kArrived = 0.5f;
// The two arrival times of an agent may differ by this share of the
// slower one. The walks meet in the lanes and each crowd sorts the meeting
// out in its own way; as measured, ours arrives first every time, by 2 to
// 12 % (Detour's sampled velocities slow its walkers where they meet).
constexpr float kTimeShare = 0.2f;
// Of the polygons one crowd's agent stood on, at least this share are ones
// the other's stood on too. As measured they stand on the same polygons
// (13 to 19 a walk); the lines differ inside a lane, so a walk may one day
// cut across a polygon the other passes by, but no more than one or two.
constexpr float kPolygonShare = 0.9f;

struct Walk {
    std::vector<dtPolyRef> polygons;  // in the order first stood on
    float arrived = -1;               // seconds; -1: never
    float gap = 0;                    // metres from the target at the end
};

void stand(Walk& w, dtPolyRef ref) {
    if (ref && std::find(w.polygons.begin(), w.polygons.end(), ref) == w.polygons.end()) w.polygons.push_back(ref);
}

float flat(const float* a, const engine::Vec3& b) { return std::hypot(a[0] - b.x, a[2] - b.z); }

// The share of a's polygons that b stood on too.
float shared(const Walk& a, const Walk& b) {
    if (a.polygons.empty()) return 0;
    int both = 0;
    for (dtPolyRef r : a.polygons) both += std::count(b.polygons.begin(), b.polygons.end(), r) > 0 ? 1 : 0;
    return static_cast<float>(both) / static_cast<float>(a.polygons.size());
}

TEST(CrowdAgreement, OurCrowdAndDetoursReachTheSameTargetsThroughTheSamePolygons) {
    CrowdPair pair;
    std::string error;
    ASSERT_TRUE(pair.build(kAgents, error)) << error;
    std::vector<Walk> ours(kAgents), detour(kAgents);
    for (float t = 0; t < kGiveUp; t += kFrame) {
        pair.ours().update(kFrame);
        pair.detour().update(kFrame, nullptr);
        bool all = true;
        for (int k = 0; k < kAgents; ++k) {
            const engine::Vec3& target = pair.targets()[static_cast<std::size_t>(k)];
            const engine::Crowd::Agent& a = pair.ours().agent(k);
            const dtCrowdAgent& d = *pair.detour().getAgent(k);
            stand(ours[static_cast<std::size_t>(k)], a.corridor.firstPoly());
            stand(detour[static_cast<std::size_t>(k)], d.corridor.getFirstPoly());
            for (auto [walk, at] : {std::pair{&ours[static_cast<std::size_t>(k)], a.npos},
                                    std::pair{&detour[static_cast<std::size_t>(k)], d.npos}}) {
                walk->gap = flat(at, target);
                if (walk->arrived < 0 && walk->gap < kArrived) walk->arrived = t + kFrame;
                all = all && walk->arrived >= 0;
            }
        }
        if (all) break;
    }
    for (int k = 0; k < kAgents; ++k) {
        const Walk& o = ours[static_cast<std::size_t>(k)];
        const Walk& d = detour[static_cast<std::size_t>(k)];
        SCOPED_TRACE("agent " + std::to_string(k) + ": ours at " + std::to_string(o.arrived) + " s, " +
                     std::to_string(o.polygons.size()) + " polygons; Detour's at " + std::to_string(d.arrived) +
                     " s, " + std::to_string(d.polygons.size()) + " polygons");
        ASSERT_GE(o.arrived, 0) << "ours stands " << o.gap << " m from its target";
        ASSERT_GE(d.arrived, 0) << "Detour's stands " << d.gap << " m from its target";
        EXPECT_LE(std::abs(o.arrived - d.arrived), kTimeShare * std::max(o.arrived, d.arrived));
        EXPECT_GE(shared(o, d), kPolygonShare);
        EXPECT_GE(shared(d, o), kPolygonShare);
        // Both start and end on the same polygons.
        EXPECT_EQ(o.polygons.front(), d.polygons.front());
        EXPECT_EQ(o.polygons.back(), d.polygons.back());
    }
}

// Our path corridor against Detour's dtPathCorridor on the same paths: the
// corners each pulls through the portals, as the walker stands at its start
// and at points along its way (a move within one polygon, and across into
// the next, are the cases ours takes short cuts for).
TEST(CrowdAgreement, OurCorridorsCornersAreDetours) {
    CrowdPair pair;
    std::string error;
    ASSERT_TRUE(pair.build(kAgents, error)) << error;
    dtNavMeshQuery& query = pair.query();
    const dtQueryFilter filter;
    engine::FlatPolygons flat;
    flat.build(pair.mesh());
    const float extents[3] = {2, 4, 2};
    for (int k = 0; k < kAgents; ++k) {
        float start[3], target[3], from[3], to[3];
        crowdpair::startAndTarget(k, kAgents, start, target);
        dtPolyRef fromRef = 0, toRef = 0;
        ASSERT_TRUE(dtStatusSucceed(query.findNearestPoly(start, extents, &filter, &fromRef, from)) && fromRef);
        ASSERT_TRUE(dtStatusSucceed(query.findNearestPoly(target, extents, &filter, &toRef, to)) && toRef);
        dtPolyRef path[engine::Crowd::kMaxPath];
        int count = 0;
        ASSERT_TRUE(
            dtStatusSucceed(query.findPath(fromRef, toRef, from, to, &filter, path, &count, engine::Crowd::kMaxPath)));
        engine::PathCorridor ours(engine::Crowd::kMaxPath);
        dtPathCorridor detour;
        ASSERT_TRUE(detour.init(engine::Crowd::kMaxPath));
        ours.reset(fromRef, from);
        detour.reset(fromRef, from);
        ours.setCorridor(to, path, count);
        detour.setCorridor(to, path, count);
        // Walk along Detour's corners a metre at a time, both corridors moved alike.
        for (int step = 0; step < 40; ++step) {
            constexpr int kCorners = engine::Crowd::kMaxCorners;
            float ov[kCorners * 3], dv[kCorners * 3];
            unsigned char of[kCorners], df[kCorners];
            dtPolyRef op[kCorners], dp[kCorners];
            const int on = ours.findCorners(ov, of, op, kCorners, query, filter);
            const int dn = detour.findCorners(dv, df, dp, kCorners, &query, &filter);
            SCOPED_TRACE("agent " + std::to_string(k) + " step " + std::to_string(step));
            // Detour pulls the string for maxCorners points, the first of them
            // the position, and then drops those within a centimetre of it, so
            // it gives one or two corners fewer than asked; ours pulls for one
            // more and gives what it was asked for. Ours begin with Detour's.
            ASSERT_GE(on, dn);
            if (dn > 0 && (df[dn - 1] & DT_STRAIGHTPATH_END)) {
                ASSERT_EQ(on, dn) << "nothing past the end";
            }
            for (int c = 0; c < dn; ++c) {
                EXPECT_EQ(op[c], dp[c]) << "corner " << c;
                EXPECT_EQ(of[c], df[c]) << "corner " << c;
                EXPECT_NEAR(ov[c * 3], dv[c * 3], 1e-3f) << "corner " << c;
                EXPECT_NEAR(ov[c * 3 + 2], dv[c * 3 + 2], 1e-3f) << "corner " << c;
            }
            if (dn == 0) break;
            const float* p = detour.getPos();
            float dx = dv[0] - p[0], dz = dv[2] - p[2];
            const float len = std::hypot(dx, dz);
            if (len < 0.05f) break;
            const float s = std::min(1.0f, len) / len;
            const float next[3] = {p[0] + dx * s, p[1], p[2] + dz * s};
            ASSERT_TRUE(ours.movePosition(next, query, filter, flat));
            ASSERT_TRUE(detour.movePosition(next, &query, &filter));
            EXPECT_NEAR(ours.pos()[0], detour.getPos()[0], 1e-3f);
            EXPECT_NEAR(ours.pos()[2], detour.getPos()[2], 1e-3f);
            ASSERT_EQ(ours.firstPoly(), detour.getFirstPoly());
        }
    }
}

}  // namespace

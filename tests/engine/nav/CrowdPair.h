#pragma once
// Our crowd and Detour's dtCrowd on the same mesh with the same agents and
// targets, stepped together: the agreement test (crowd_agreement_test.cpp)
// and the crowd bench (bench/physics) read both from here.
//
// The mesh: a 60 m square floor with a four by four grid of blocks (5 m square,
// 3 m tall, 12 m apart), so that walks turn round corners and share the
// lanes between blocks. Agents stand in two rows on opposite sides and each
// walks to the mirror point across the floor; the two rows meet in the lanes.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/Crowd.h"
#include "engine/nav/NavMeshBuilder.h"

namespace crowdpair {

constexpr float kHalf = 30;         // metres: half the floor's side
constexpr float kRadius = 0.5f;     // metres: every agent's radius
constexpr float kHeight = 2.0f;     // metres
constexpr float kSpeed = 3.5f;      // metres per second
constexpr float kAcceleration = 8;  // metres per second squared
constexpr int kMaxAgents = 64;

// A floor and its blocks as triangles (each block's top and four sides).
inline void blockWorld(std::vector<engine::Vec3>& v, std::vector<int>& idx) {
    auto quad = [&](engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c, d});
        idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    };
    quad({-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const float x0 = -20.5f + 12.0f * static_cast<float>(i), z0 = -20.5f + 12.0f * static_cast<float>(j);
            const float x1 = x0 + 5, z1 = z0 + 5, h = 3;
            quad({x0, h, z0}, {x1, h, z0}, {x1, h, z1}, {x0, h, z1});
            quad({x0, 0, z0}, {x0, h, z0}, {x1, h, z0}, {x1, 0, z0});
            quad({x1, 0, z1}, {x1, h, z1}, {x0, h, z1}, {x0, 0, z1});
            quad({x0, 0, z1}, {x0, h, z1}, {x0, h, z0}, {x0, 0, z0});
            quad({x1, 0, z0}, {x1, h, z0}, {x1, h, z1}, {x1, 0, z1});
        }
}

// Where agent k of n starts and where it walks to.
inline void startAndTarget(int k, int n, float* start, float* target) {
    const int half = (n + 1) / 2;
    const bool south = k < half;
    const int slot = south ? k : k - half;
    const float x = -24 + 48.0f * (static_cast<float>(slot) + 0.5f) / static_cast<float>(half);
    const float z = south ? -27.0f : 27.0f;
    start[0] = x, start[1] = 0, start[2] = z;
    // The mirror point across the middle: each walk crosses the whole grid.
    target[0] = -x, target[1] = 0, target[2] = -z;
}

// The two crowds on one mesh.
class CrowdPair {
public:
    // False (and `error`) when the mesh does not build.
    bool build(int agents, std::string& error) {
        std::vector<engine::Vec3> v;
        std::vector<int> idx;
        blockWorld(v, idx);
        engine::NavBuildSettings settings;
        settings.cellSize = 0.3f;
        engine::NavBuildOutput out;
        if (!engine::buildNavMeshData(v, idx, settings, out, error)) return false;
        mesh_ = dtAllocNavMesh();
        if (!mesh_ || dtStatusFailed(mesh_->init(out.data, out.size, DT_TILE_FREE_DATA))) {
            error = "the mesh data did not load";
            return false;
        }
        query_ = dtAllocNavMeshQuery();
        detour_ = dtAllocCrowd();
        if (!query_ || dtStatusFailed(query_->init(mesh_, 512)) || !detour_ ||
            !detour_->init(kMaxAgents, kRadius, mesh_) || !ours_->init(kMaxAgents, mesh_)) {
            error = "a crowd did not start";
            return false;
        }
        ours_->setTuning(engine::CrowdTuning{});
        for (int k = 0; k < agents; ++k) {
            float start[3], target[3];
            startAndTarget(k, agents, start, target);
            const int a = ours_->addAgent(start, oursParams());
            const dtCrowdAgentParams dp = detourParams();
            const int d = detour_->addAgent(start, &dp);
            if (a != k || d != k || !send(k, target)) {
                error = "agent " + std::to_string(k) + " could not be placed or sent";
                return false;
            }
        }
        return true;
    }
    // Sends agent k of both crowds to the mesh's point nearest `to`; false
    // when no polygon is near it.
    bool send(int k, const float* to) {
        dtPolyRef ref = 0;
        float on[3];
        const float extents[3] = {2, 4, 2};
        if (dtStatusFailed(query_->findNearestPoly(to, extents, detour_->getFilter(0), &ref, on)) || !ref ||
            !ours_->requestMoveTarget(k, ref, on) || !detour_->requestMoveTarget(k, ref, on))
            return false;
        if (targets_.size() <= static_cast<std::size_t>(k)) targets_.resize(static_cast<std::size_t>(k) + 1);
        targets_[static_cast<std::size_t>(k)] = {on[0], on[1], on[2]};
        return true;
    }
    ~CrowdPair() {
        ours_.reset();  // its queries go before the mesh they were made on
        dtFreeCrowd(detour_);
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
    }

    // As NavAgent gives them: neighbours looked for over 6 radii, the path
    // straightened over 30.
    static engine::CrowdAgentParams oursParams() {
        engine::CrowdAgentParams p;
        p.radius = kRadius;
        p.height = kHeight;
        p.maxAcceleration = kAcceleration;
        p.maxSpeed = kSpeed;
        p.neighbourRange = kRadius * engine::CrowdTuning{}.collisionRangeRadii;
        p.pathOptimizationRange = kRadius * engine::CrowdTuning{}.pathOptimizationRadii;
        return p;
    }
    // The same agent for Detour, with its usual steering (anticipated turns,
    // shortcuts, corridor tidying, velocity-sampled avoidance, separation).
    static dtCrowdAgentParams detourParams() {
        dtCrowdAgentParams p{};
        p.radius = kRadius;
        p.height = kHeight;
        p.maxAcceleration = kAcceleration;
        p.maxSpeed = kSpeed;
        p.collisionQueryRange = kRadius * engine::CrowdTuning{}.collisionRangeRadii;
        p.pathOptimizationRange = kRadius * engine::CrowdTuning{}.pathOptimizationRadii;
        p.separationWeight = engine::CrowdTuning{}.separationWeight;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;  // the crowd's default sampling
        return p;
    }

    engine::Crowd& ours() { return *ours_; }
    dtCrowd& detour() { return *detour_; }
    const std::vector<engine::Vec3>& targets() const { return targets_; }
    dtNavMeshQuery& query() { return *query_; }
    const dtNavMesh& mesh() const { return *mesh_; }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* detour_ = nullptr;
    std::unique_ptr<engine::Crowd> ours_ = std::make_unique<engine::Crowd>();
    std::vector<engine::Vec3> targets_;
};

}  // namespace crowdpair

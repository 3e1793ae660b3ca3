#pragma once
// Detour's side of one scene's navigation: the mesh, a query and the crowd.
// Internal to the navigation.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

class Scene;

// How the crowd steers: how far an agent looks for neighbours and walls to
// avoid, how far ahead it straightens its path (both in agent radii), and
// the velocity sampling of its avoidance (directions, rings, refinements).
// Chosen on map 1 with 30 and 300 walkers (BM_CrowdSetting, instruction
// counts): 6 radii (3 m, most of a second ahead at a walker's speed) and
// 6 directions x 2 rings refined twice walk faster on average than 12 radii
// with 7 x 2 refined three times (fewer detours round agents far away), with
// no more agents overlapping, for a third less work in the crowd.
struct CrowdTuning {
    float collisionRangeRadii = 6;
    float pathOptimizationRadii = 30;
    unsigned char adaptiveDivs = 6;
    unsigned char adaptiveRings = 2;
    unsigned char adaptiveDepth = 2;
};

struct NavMeshData {
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    const Scene* scene = nullptr;
    Handle<NavMeshSurface> surface;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;  // ours; the crowd keeps its own
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    CrowdTuning tuning;
    // Reused for path lengths, so reading one allocates nothing.
    mutable std::vector<float> straightPath;
};

// How far from a point the mesh is searched for it: across, up and down.
inline constexpr float kNavSearchExtents[3] = {2.0f, 4.0f, 2.0f};
// Points kept by one path-length reading.
inline constexpr int kNavMaxStraightPath = 256;

// The mesh point nearest `p` within kNavSearchExtents; false when none.
inline bool navNearest(const NavMeshData& m, const Vec3& p, Vec3& out, dtPolyRef* polyRef = nullptr) {
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(m.query->findNearestPoly(&p.x, kNavSearchExtents, &m.filter, &ref, nearest)) || !ref)
        return false;
    out = Vec3(nearest[0], nearest[1], nearest[2]);
    if (polyRef) *polyRef = ref;
    return true;
}

}  // namespace engine

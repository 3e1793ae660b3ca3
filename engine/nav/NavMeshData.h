#pragma once
// One scene's navigation: Detour's mesh, a query and our crowd on it.
// Internal to the navigation.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/nav/Crowd.h"
#include "engine/nav/CrowdTuning.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

class Scene;

struct NavMeshData {
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData() {
        crowd.reset();
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    const Scene* scene = nullptr;
    Handle<NavMeshSurface> surface;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;  // ours; the crowd keeps its own
    std::unique_ptr<Crowd> crowd;
    int joined = 0;  // agents in the crowd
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

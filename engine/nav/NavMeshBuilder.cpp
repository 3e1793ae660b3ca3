/*
 * Turns loose triangles into one packed Detour tile by running Recast's steps in a fixed order,
 * each working on what the earlier ones left. Settings in metres and degrees are checked first and
 * then turned into whole cells, and the grid size is bounded before the height field is allocated.
 * Intermediate results sit in owning pointers, so an early return frees them and leaves its reason
 * in `error`. On success the packed data passes to the caller.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Recast objects must go back through Recast's matching free call, not delete; overloading picks
// it from the pointer type.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Every walkable polygon carries this flag; the crowd's filter asks for it.
constexpr unsigned short kWalkableFlag = 1;

// Returns the first broken rule as text, or an empty string when all hold. NaN makes each range
// comparison false, so the isfinite test is what stops it.
std::string checkSettings(const NavBuildSettings& s) {
    auto bad = [](float v) { return !std::isfinite(v); };
    if (bad(s.cellSize) || s.cellSize <= 0) return Log::join("cellSize must be above 0, got ", s.cellSize);
    if (bad(s.cellHeight) || s.cellHeight <= 0) return Log::join("cellHeight must be above 0, got ", s.cellHeight);
    if (bad(s.agentHeight) || s.agentHeight <= 0) return Log::join("agentHeight must be above 0, got ", s.agentHeight);
    if (bad(s.agentRadius) || s.agentRadius < 0) return Log::join("agentRadius must be 0 or more, got ", s.agentRadius);
    if (bad(s.agentMaxClimb) || s.agentMaxClimb < 0)
        return Log::join("agentMaxClimb must be 0 or more, got ", s.agentMaxClimb);
    if (bad(s.agentMaxSlope) || s.agentMaxSlope < 0 || s.agentMaxSlope >= 90)
        return Log::join("agentMaxSlope must be 0 to 90 degrees, got ", s.agentMaxSlope);
    return {};
}

}  // namespace

bool buildNavMeshData(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& s,
                      NavBuildOutput& out, std::string& error) {
    out = {};
    if (error = checkSettings(s); !error.empty()) return false;
    if (indices.size() < 3 || vertices.empty()) {
        error = "no static geometry to build on";
        return false;
    }
    const float* verts = &vertices[0].x;
    const int nv = static_cast<int>(vertices.size());
    const int nt = static_cast<int>(indices.size() / 3);

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding favours the agent fitting: height and radius go up, climb goes down. With 0.2 m
    // cells a radius of 0.5 m is 2.5 cells and becomes 3, so the mesh keeps 0.6 m from walls; a
    // climb of 0.5 m becomes 2 cells, 0.4 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells: at 0.2 m a side, isolated regions under 64 cells (2.56 m²) are
    // dropped, and those under 400 cells (16 m²) are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // A cell wider than the level leaves Recast a grid of no cells to build on.
    if (cfg.width < 1 || cfg.height < 1) {
        error = Log::join("the mesh would be ", cfg.width, " by ", cfg.height, " cells; use a smaller cellSize");
        return false;
    }
    if (static_cast<long>(cfg.width) * cfg.height > kMaxNavCells) {
        error = Log::join("the mesh would be ", cfg.width, " by ", cfg.height, " cells; use a larger cellSize");
        return false;
    }

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return false;
    }
    // Areas start at 0, which Recast treats as unwalkable, and only triangles within the slope
    // limit get marked. Steeper ones are still rasterised, so they block the way.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, indices.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, indices.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
        error = "could not rasterise the geometry";
        return false;
    }
    // The order matters: this filter makes low obstacles such as kerbs walkable, and the ledge
    // filter after it must be able to take that back where the drop beside a span is too great.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    // Erosion comes before the regions so that they cover only ground where the agent's centre can
    // stand, and rcBuildRegions needs the distance field built just before it.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build the walkable regions";
        return false;
    }
    solid.reset();

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "could not trace the region contours";
        return false;
    }
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        error = "could not build the polygons";
        return false;
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "could not build the height detail";
        return false;
    }
    // Recast can succeed with nothing left, for instance when erosion eats a narrow floor.
    if (polys->npolys == 0) {
        error = "no walkable surface for the agent's size";
        return false;
    }
    // Polygons store vertex indices in 16 bits, and 0xffff marks an unused slot.
    if (polys->nverts >= 0xffff) {
        error = Log::join("the mesh has ", polys->nverts, " vertices, more than one mesh holds; use a larger cellSize");
        return false;
    }
    // Flags start at 0, and Detour's filter passes only polygons that share a flag bit with it, so
    // an unflagged polygon would never be found.
    for (int i = 0; i < polys->npolys; ++i)
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkableFlag;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in metres, unlike the cell counts given to Recast.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        error = "could not pack the mesh for Detour";
        return false;
    }
    out.polygons = polys->npolys;
    return true;
}

}  // namespace engine

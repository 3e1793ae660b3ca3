#include "engine/nav/PathCorridor.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kMinCornerDist = 0.01f;
constexpr int kMaxVisited = 16;
constexpr int kMaxShortcut = 32;
constexpr int kTopologyIterations = 32;
constexpr float kFlatTolerance = 1e-3f;

}  // namespace

void FlatPolygons::build(const dtNavMesh& mesh) {
    mesh_ = &mesh;
    tileBase_.assign(static_cast<std::size_t>(mesh.getMaxTiles()), 0);
    heights_.clear();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        tileBase_[static_cast<std::size_t>(t)] = static_cast<int>(heights_.size());
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            float y = std::numeric_limits<float>::quiet_NaN();
            if (poly.getType() == DT_POLYTYPE_GROUND && poly.vertCount > 0) {
                y = tile->verts[poly.verts[0] * 3 + 1];
                bool flat = true;
                for (int k = 0; k < poly.vertCount && flat; ++k)
                    flat = std::abs(tile->verts[poly.verts[k] * 3 + 1] - y) < kFlatTolerance;
                if (tile->detailMeshes && flat) {
                    const dtPolyDetail& d = tile->detailMeshes[p];
                    for (unsigned k = 0; k < d.vertCount && flat; ++k)
                        flat = std::abs(tile->detailVerts[(d.vertBase + k) * 3 + 1] - y) < kFlatTolerance;
                }
                if (!flat) y = std::numeric_limits<float>::quiet_NaN();
            }
            heights_.push_back(y);
        }
    }
}

bool FlatPolygons::height(dtPolyRef ref, float& y) const {
    unsigned salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(ref, salt, tile, poly);
    if (tile >= tileBase_.size()) return false;
    const std::size_t i = static_cast<std::size_t>(tileBase_[tile]) + poly;
    if (i >= heights_.size() || std::isnan(heights_[i])) return false;
    y = heights_[i];
    return true;
}

void PathCorridor::reset(dtPolyRef ref, const float* pos) {
    dtVcopy(pos_, pos);
    dtVcopy(target_, pos);
    path_[0] = ref;
    count_ = 1;
}

void PathCorridor::setCorridor(const float* target, const dtPolyRef* polys, int count) {
    dtVcopy(target_, target);
    count_ = std::min(count, static_cast<int>(path_.size()));
    std::copy(polys, polys + count_, path_.begin());
}

int PathCorridor::findCorners(float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners,
                              const dtNavMeshQuery& query, const dtQueryFilter& filter) const {
    (void)filter;
    // One more than wanted: the first point is the position itself.
    constexpr int kMax = 8;
    float v[kMax * 3];
    unsigned char f[kMax];
    dtPolyRef r[kMax];
    int n = 0;
    const int want = std::min(maxCorners + 1, kMax);
    query.findStraightPath(pos_, target_, path_.data(), count_, v, f, r, &n, want);
    int first = 0;
    while (first < n && !(f[first] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
           dtVdist2DSqr(v + first * 3, pos_) < kMinCornerDist * kMinCornerDist)
        ++first;
    int out = 0;
    for (int i = first; i < n && out < maxCorners; ++i, ++out) {
        dtVcopy(verts + out * 3, v + i * 3);
        flags[out] = f[i];
        polys[out] = r[i];
        // Nothing past an off-mesh link.
        if (f[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
            ++out;
            break;
        }
    }
    return out;
}

bool PathCorridor::optimizeVisibility(const float* next, float range, const dtNavMeshQuery& query,
                                      const dtQueryFilter& filter) {
    const float dist = std::sqrt(dtVdist2DSqr(pos_, next));
    if (dist < 0.01f || count_ < 2) return false;
    float delta[3], goal[3];
    dtVsub(delta, next, pos_);
    dtVmad(goal, pos_, delta, range / dist);
    float t = 0, normal[3];
    dtPolyRef crossed[kMaxShortcut];
    int ncrossed = 0;
    query.raycast(path_[0], pos_, goal, &filter, &t, normal, crossed, &ncrossed, kMaxShortcut);
    if (ncrossed <= 1 || t <= 0.99f) return false;
    const int before = count_;
    count_ = dtMergeCorridorStartShortcut(path_.data(), count_, static_cast<int>(path_.size()), crossed, ncrossed);
    return count_ != before;
}

bool PathCorridor::optimizeTopology(dtNavMeshQuery& query, const dtQueryFilter& filter) {
    if (count_ < 3) return false;
    dtPolyRef found[kMaxShortcut];
    int nfound = 0;
    query.initSlicedFindPath(path_[0], path_[static_cast<std::size_t>(count_ - 1)], pos_, target_, &filter);
    query.updateSlicedFindPath(kTopologyIterations, nullptr);
    const dtStatus status = query.finalizeSlicedFindPathPartial(path_.data(), count_, found, &nfound, kMaxShortcut);
    if (!dtStatusSucceed(status) || nfound <= 0) return false;
    count_ = dtMergeCorridorStartShortcut(path_.data(), count_, static_cast<int>(path_.size()), found, nfound);
    return true;
}

bool PathCorridor::movePosition(const float* npos, const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                const FlatPolygons& flat) {
    if (count_ == 0) return false;
    // Still inside its first polygon: no search along the surface.
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    const dtNavMesh* mesh = query.getAttachedNavMesh();
    if (dtStatusSucceed(mesh->getTileAndPolyByRef(path_[0], &tile, &poly))) {
        float verts[DT_VERTS_PER_POLYGON * 3];
        for (int i = 0; i < poly->vertCount; ++i) dtVcopy(verts + i * 3, tile->verts + poly->verts[i] * 3);
        if (dtPointInPolygon(npos, verts, poly->vertCount)) {
            float y = npos[1];
            if (!flat.height(path_[0], y)) query.getPolyHeight(path_[0], npos, &y);
            dtVset(pos_, npos[0], y, npos[2]);
            return true;
        }
    } else {
        return false;
    }
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int nvisited = 0;
    if (!dtStatusSucceed(query.moveAlongSurface(path_[0], pos_, npos, &filter, result, visited, &nvisited, kMaxVisited)))
        return false;
    count_ = dtMergeCorridorStartMoved(path_.data(), count_, static_cast<int>(path_.size()), visited, nvisited);
    float y = result[1];
    if (!flat.height(path_[0], y)) query.getPolyHeight(path_[0], result, &y);
    result[1] = y;
    dtVcopy(pos_, result);
    return true;
}

bool PathCorridor::moveTargetPosition(const float* npos, const dtNavMeshQuery& query, const dtQueryFilter& filter) {
    if (count_ == 0) return false;
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int nvisited = 0;
    const dtPolyRef last = path_[static_cast<std::size_t>(count_ - 1)];
    if (!dtStatusSucceed(query.moveAlongSurface(last, target_, npos, &filter, result, visited, &nvisited, kMaxVisited)))
        return false;
    count_ = dtMergeCorridorEndMoved(path_.data(), count_, static_cast<int>(path_.size()), visited, nvisited);
    dtVcopy(target_, result);
    return true;
}

}  // namespace engine

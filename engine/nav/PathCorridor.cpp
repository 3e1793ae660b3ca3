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
    tiles_.assign(static_cast<std::size_t>(mesh.getMaxTiles()), Tile{0, 0, 0});
    polygons_.clear();
    verts_.clear();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        tiles_[static_cast<std::size_t>(t)] = {tile->salt, static_cast<int>(polygons_.size()), tile->header->polyCount};
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            const int first = static_cast<int>(verts_.size());
            for (int k = 0; k < poly.vertCount; ++k) {
                const float* v = tile->verts + poly.verts[k] * 3;
                verts_.insert(verts_.end(), v, v + 3);
            }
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
            polygons_.push_back({first, poly.vertCount, y});
        }
    }
}

const FlatPolygons::Polygon* FlatPolygons::find(dtPolyRef ref) const {
    unsigned salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(ref, salt, tile, poly);
    if (tile >= tiles_.size()) return nullptr;
    const Tile& t = tiles_[tile];
    if (t.salt != salt || poly >= static_cast<unsigned>(t.count)) return nullptr;
    return &polygons_[static_cast<std::size_t>(t.base) + poly];
}

const float* FlatPolygons::corners(dtPolyRef ref, int& count, float& height) const {
    const Polygon* p = find(ref);
    if (!p) return nullptr;
    count = p->count;
    height = p->height;
    return verts_.data() + p->first;
}

bool FlatPolygons::height(dtPolyRef ref, float& y) const {
    const Polygon* p = find(ref);
    if (!p || std::isnan(p->height)) return false;
    y = p->height;
    return true;
}

void PathCorridor::reset(dtPolyRef ref, const float* pos) {
    insideRef_ = 0;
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

namespace {

// The portal from polygon `fp` into its neighbour `to`: its two ends, left
// and right as seen walking through; false when the two are not linked.
bool portalPoints(dtPolyRef from, const dtMeshTile* ft, const dtPoly* fp, dtPolyRef to, const dtMeshTile* tt,
                  const dtPoly* tp, float* left, float* right) {
    const dtLink* link = nullptr;
    for (unsigned k = fp->firstLink; k != DT_NULL_LINK; k = ft->links[k].next)
        if (ft->links[k].ref == to) {
            link = &ft->links[k];
            break;
        }
    if (!link) return false;
    // Off-mesh links pass through one point: the end they are fastened at.
    if (fp->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        dtVcopy(left, &ft->verts[fp->verts[link->edge] * 3]);
        dtVcopy(right, left);
        return true;
    }
    if (tp->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        for (unsigned k = tp->firstLink; k != DT_NULL_LINK; k = tt->links[k].next)
            if (tt->links[k].ref == from) {
                dtVcopy(left, &tt->verts[tp->verts[tt->links[k].edge] * 3]);
                dtVcopy(right, left);
                return true;
            }
        return false;
    }
    const float* v0 = &ft->verts[fp->verts[link->edge] * 3];
    const float* v1 = &ft->verts[fp->verts[(link->edge + 1) % static_cast<int>(fp->vertCount)] * 3];
    dtVcopy(left, v0);
    dtVcopy(right, v1);
    // Across a tile border only part of the edge may be shared.
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
        const float s = 1.0f / 255.0f;
        dtVlerp(left, v0, v1, link->bmin * s);
        dtVlerp(right, v0, v1, link->bmax * s);
    }
    return true;
}

}  // namespace

namespace {

// The straightened path as it is written: points with their flags and polygons.
struct PulledPath {
    float* verts;
    unsigned char* flags;
    dtPolyRef* refs;
    int maxPoints;
    int n = 0;

    // Adds a point (or retags the last when it is the same point); true when
    // the path is full or ended.
    __attribute__((always_inline)) bool add(const float* p, unsigned char f, dtPolyRef r) {
        if (n > 0 && dtVequal(verts + (n - 1) * 3, p)) {
            flags[n - 1] = f;
            refs[n - 1] = r;
            return false;
        }
        dtVcopy(verts + n * 3, p);
        flags[n] = f;
        refs[n] = r;
        ++n;
        return n >= maxPoints || f == DT_STRAIGHTPATH_END;
    }
};

// What a side's narrowing did: the funnel goes on, starts again from a new
// corner (at apexIndex), or the path is done.
enum class Narrowed { On, Restart, Done };

// The funnel: its apex, and its two sides as far as they reach without
// crossing, each with the path index, polygon and type of its end.
constexpr int kRight = 0, kLeft = 1;
struct Funnel {
    float apex[3];
    float end[2][3];
    int apexIndex = 0;
    int index[2] = {0, 0};
    unsigned char type[2] = {0, 0};
    dtPolyRef ref[2];

    Funnel(const float* start, dtPolyRef first) : ref{first, first} {
        dtVcopy(apex, start);
        dtVcopy(end[kRight], apex);
        dtVcopy(end[kLeft], apex);
    }

    // The end of one side becomes a corner, and the funnel starts again from
    // it; true when the path is full or ended.
    bool corner(PulledPath& out, int side) {
        dtVcopy(apex, end[side]);
        apexIndex = index[side];
        const unsigned char f = !ref[side]                                     ? DT_STRAIGHTPATH_END
                                : type[side] == DT_POLYTYPE_OFFMESH_CONNECTION ? DT_STRAIGHTPATH_OFFMESH_CONNECTION
                                                                               : 0;
        if (out.add(apex, f, ref[side])) return true;
        dtVcopy(end[kRight], apex);
        dtVcopy(end[kLeft], apex);
        index[kRight] = index[kLeft] = apexIndex;
        return false;
    }

    // A side moves in to the portal's end `p` on that side when that narrows
    // the funnel; crossing the other side, it makes the other side's end a
    // corner. The left side is the right one mirrored: its areas change sign.
    Narrowed narrow(PulledPath& out, int side, const float* p, dtPolyRef to, unsigned char toType, int i) {
        const float sign = side == kRight ? 1.0f : -1.0f;
        const int other = 1 - side;
        if (!(sign * dtTriArea2D(apex, end[side], p) <= 0.0f)) return Narrowed::On;
        if (dtVequal(apex, end[side]) || sign * dtTriArea2D(apex, end[other], p) > 0.0f) {
            dtVcopy(end[side], p);
            ref[side] = to;
            type[side] = toType;
            index[side] = i;
            return Narrowed::On;
        }
        return corner(out, other) ? Narrowed::Done : Narrowed::Restart;
    }

    // Whether the apex stands on the portal (pl, pr): the walk goes on to the next.
    bool standsOn(const float* pl, const float* pr) const {
        float t;
        return dtDistancePtSegSqr2D(apex, pl, pr, t) < 0.001f * 0.001f;
    }
};

}  // namespace

bool PathCorridor::portal(int i, const dtNavMesh& mesh, PolyCursor& cursor, float* found, const float*& pl,
                          const float*& pr, unsigned char& toType) const {
    const dtPolyRef from = path_[static_cast<std::size_t>(i)], to = path_[static_cast<std::size_t>(i) + 1];
    Portal* kept = i < kKeptPortals ? &portals_[i] : nullptr;
    if (kept && kept->from == from && kept->to == to) {
        pl = kept->left;
        pr = kept->right;
        toType = kept->toType;
        cursor.at = -1;
        return true;
    }
    // The cursor holds polygon i when the last portal was found, not kept.
    const dtMeshTile* nextTile = nullptr;
    const dtPoly* nextPoly = nullptr;
    bool linked = true;
    if (cursor.at != i) linked = dtStatusSucceed(mesh.getTileAndPolyByRef(from, &cursor.tile, &cursor.poly));
    linked = linked && dtStatusSucceed(mesh.getTileAndPolyByRef(to, &nextTile, &nextPoly));
    if (!linked) return false;
    toType = nextPoly->getType();
    if (!portalPoints(from, cursor.tile, cursor.poly, to, nextTile, nextPoly, found, found + 3)) return false;
    pl = found;
    pr = found + 3;
    if (kept) {
        kept->from = from;
        kept->to = to;
        dtVcopy(kept->left, pl);
        dtVcopy(kept->right, pr);
        kept->toType = toType;
    }
    cursor.tile = nextTile;
    cursor.poly = nextPoly;
    cursor.at = i + 1;
    return true;
}

int PathCorridor::pullString(const float* start, const float* end, const dtNavMeshQuery& query, float* verts,
                             unsigned char* flags, dtPolyRef* refs, int maxPoints) const {
    PulledPath out{verts, flags, refs, maxPoints};
    if (out.add(start, DT_STRAIGHTPATH_START, path_[0])) return out.n;
    if (count_ > 1) {
        const dtNavMesh& mesh = *query.getAttachedNavMesh();
        Funnel funnel(start, path_[0]);
        PolyCursor cursor;
        for (int i = 0; i < count_; ++i) {
            // The last "portal" is the end itself.
            const float* pl = end;
            const float* pr = end;
            float found[6];
            unsigned char toType = DT_POLYTYPE_GROUND;
            const bool last = i + 1 == count_;
            if (!last) {
                if (!portal(i, mesh, cursor, found, pl, pr, toType)) {
                    // The corridor is broken here: the path ends at this
                    // polygon's point nearest the target.
                    const dtPolyRef from = path_[static_cast<std::size_t>(i)];
                    float clamped[3];
                    if (dtStatusFailed(query.closestPointOnPolyBoundary(from, target_, clamped))) return 0;
                    out.add(clamped, 0, from);
                    return out.n;
                }
                if (i == 0 && funnel.standsOn(pl, pr)) continue;
            }
            const dtPolyRef next = last ? 0 : path_[static_cast<std::size_t>(i + 1)];
            Narrowed step = funnel.narrow(out, kRight, pr, next, toType, i);
            if (step == Narrowed::On) step = funnel.narrow(out, kLeft, pl, next, toType, i);
            if (step == Narrowed::Done) return out.n;
            if (step == Narrowed::Restart) {
                i = funnel.apexIndex;
                cursor.at = -1;
            }
        }
    }
    out.add(end, DT_STRAIGHTPATH_END, 0);
    return out.n;
}

int PathCorridor::findCorners(float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners,
                              const dtNavMeshQuery& query, const dtQueryFilter& filter) {
    (void)filter;
    if (count_ == 0) return 0;
    // One more than wanted: the first point is the position itself.
    constexpr int kMax = 8;
    float v[kMax * 3];
    unsigned char f[kMax];
    dtPolyRef r[kMax];
    const int want = std::min(maxCorners + 1, kMax);
    // The position and the target, each on its polygon (a point inside stays as it is).
    float start[3];
    if (insideRef_ && insideRef_ == path_[0]) {
        dtVcopy(start, pos_);
    } else if (dtStatusFailed(query.closestPointOnPolyBoundary(path_[0], pos_, start))) {
        return 0;
    }
    const dtPolyRef last = path_[static_cast<std::size_t>(count_ - 1)];
    if (endRef_ != last || !std::equal(target_, target_ + 3, endFor_)) {
        if (dtStatusFailed(query.closestPointOnPolyBoundary(last, target_, endClamped_))) {
            endRef_ = 0;
            return 0;
        }
        endRef_ = last;
        dtVcopy(endFor_, target_);
    }
    const int n = pullString(start, endClamped_, query, v, f, r, want);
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
    int count = 0;
    float height = 0;
    const float* verts = flat.corners(path_[0], count, height);
    float own[DT_VERTS_PER_POLYGON * 3];
    if (!verts) {
        // Not in the table (the mesh has changed since): the mesh's own polygon, when it still stands.
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (!dtStatusSucceed(query.getAttachedNavMesh()->getTileAndPolyByRef(path_[0], &tile, &poly))) return false;
        for (int i = 0; i < poly->vertCount; ++i) dtVcopy(own + i * 3, tile->verts + poly->verts[i] * 3);
        verts = own;
        count = poly->vertCount;
        height = std::numeric_limits<float>::quiet_NaN();
    }
    if (dtPointInPolygon(npos, verts, count)) {
        float y = height;
        if (std::isnan(y)) {
            y = npos[1];
            query.getPolyHeight(path_[0], npos, &y);
        }
        dtVset(pos_, npos[0], y, npos[2]);
        insideRef_ = path_[0];
        return true;
    }
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int nvisited = 0;
    insideRef_ = 0;
    if (!dtStatusSucceed(
            query.moveAlongSurface(path_[0], pos_, npos, &filter, result, visited, &nvisited, kMaxVisited)))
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

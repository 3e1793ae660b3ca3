#pragma once
// An agent's path corridor: the polygons from the one it stands on to the
// one its target lies in, its position in the first and its target in the
// last. Moves along the mesh surface (cheaply while it stays in its polygon),
// its next corners (the string-pulled path), shortcuts and local repairs.
// Internal to the navigation's crowd.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

namespace engine {

// The mesh's polygons as a move within one reads them: the corners of each
// (packed, so the test whether a point is still inside needs no lookup
// through the mesh's tiles) and the height of the flat ones, so a move
// within a flat polygon needs no height query either.
class FlatPolygons {
public:
    void build(const dtNavMesh& mesh);
    // The corners of polygon `ref` (x, y, z each), their count and its height
    // (NaN when not flat); null for a reference the table does not hold
    // (another tile or salt than when it was built).
    const float* corners(dtPolyRef ref, int& count, float& height) const;
    // The height of polygon `ref` when it is flat; false otherwise.
    bool height(dtPolyRef ref, float& y) const;

private:
    struct Polygon {
        int first;  // into verts_
        int count;
        float height;  // NaN: not flat
    };
    const Polygon* find(dtPolyRef ref) const;

    const dtNavMesh* mesh_ = nullptr;
    struct Tile {
        unsigned salt;
        int base;  // its first polygon in polygons_
        int count;
    };
    std::vector<Tile> tiles_;
    std::vector<Polygon> polygons_;
    std::vector<float> verts_;
};

class PathCorridor {
public:
    explicit PathCorridor(int maxPath) : path_(static_cast<std::size_t>(maxPath)) {}

    void reset(dtPolyRef ref, const float* pos);
    // A new path from the first polygon to `target`'s.
    void setCorridor(const float* target, const dtPolyRef* polys, int count);
    // Up to maxCorners corners of the straightened path ahead (points within
    // a centimetre of the position left out).
    int findCorners(float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners, const dtNavMeshQuery& query,
                    const dtQueryFilter& filter);
    // A straight walk toward `next` (as far as `range`) that the mesh allows
    // replaces the polygons it crosses; true when the corridor changed.
    bool optimizeVisibility(const float* next, float range, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    // A small search from the first polygon toward the target; true when it changed the corridor.
    bool optimizeTopology(dtNavMeshQuery& query, const dtQueryFilter& filter);
    // Moves the position toward `npos` along the surface; false when the
    // first polygon is gone.
    bool movePosition(const float* npos, const dtNavMeshQuery& query, const dtQueryFilter& filter,
                      const FlatPolygons& flat);
    // Slides the target toward `npos` along the surface; false when it could not.
    bool moveTargetPosition(const float* npos, const dtNavMeshQuery& query, const dtQueryFilter& filter);

    const float* pos() const { return pos_; }
    const float* target() const { return target_; }
    dtPolyRef firstPoly() const { return count_ ? path_[0] : 0; }
    dtPolyRef lastPoly() const { return count_ ? path_[static_cast<std::size_t>(count_ - 1)] : 0; }
    const dtPolyRef* path() const { return path_.data(); }
    int pathCount() const { return count_; }

private:
    // The straightened path from `start` (in the first polygon) to `end` (in
    // the last): at most maxPoints points, the first of them `start`.
    int pullString(const float* start, const float* end, const dtNavMeshQuery& query, float* verts,
                   unsigned char* flags, dtPolyRef* refs, int maxPoints) const;
    // The polygon a walk of the path last read through the mesh (at: its
    // index in the path, -1 for none), so the next portal reads one, not two.
    struct PolyCursor {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        int at = -1;
    };
    // The portal from path polygon i to i + 1 (`found` holds it when it is
    // not kept): false when the corridor is broken there.
    bool portal(int i, const dtNavMesh& mesh, PolyCursor& cursor, float* found, const float*& pl, const float*& pr,
                unsigned char& toType) const;

    std::vector<dtPolyRef> path_;
    int count_ = 0;
    float pos_[3] = {0, 0, 0};
    float target_[3] = {0, 0, 0};
    // The polygon the position was last seen inside (0: not known), so the
    // corners need not clamp it to its polygon.
    dtPolyRef insideRef_ = 0;
    // The portals between the first polygons and the next, as the corners
    // last found them: each stands for as long as its two polygons stand at
    // its place in the path (a portal depends on nothing else).
    static constexpr int kKeptPortals = 16;
    struct Portal {
        dtPolyRef from = 0, to = 0;
        float left[3], right[3];
        unsigned char toType;
    };
    mutable Portal portals_[kKeptPortals];
    // The target clamped to the last polygon, kept while both stay.
    dtPolyRef endRef_ = 0;
    float endFor_[3] = {0, 0, 0};
    float endClamped_[3] = {0, 0, 0};
};

}  // namespace engine

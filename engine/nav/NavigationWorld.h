#pragma once
// The navigation of one world: a Detour mesh and query and our crowd per scene that
// has a NavMeshSurface, and the agents on them. It steps the crowds once a
// frame, after the frame hooks, by the frame's game delta.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/nav/CrowdTuning.h"

namespace engine {

class NavAgent;
class NavMeshSurface;
struct NavMeshData;

class NavigationWorld : public System {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;

    void afterFrameHooks() override;
    // Steps every crowd by dt seconds and moves the agents' objects; dt <= 0
    // holds them.
    void update(float dt);

    // Builds (or rebuilds) the mesh of the surface's scene from its static
    // colliders; false, with an error line, when it cannot.
    bool build(NavMeshSurface& surface);
    void removeSurface(NavMeshSurface& surface);

    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    // Takes the agent off its mesh and puts it back where its object stands.
    void rejoin(NavAgent& agent);
    // Agents currently on a mesh.
    int agentsOnMeshes() const;

    // The active scene's walkable polygons (corners in order round each one),
    // for comparing with other engines on the same mesh; false when the
    // scene has no mesh.
    bool meshPolygons(std::vector<Vec3>& vertices, std::vector<std::vector<int>>& polygons) const;

    // The crowds' steering, for every mesh built and to be built (for
    // measuring settings; the game keeps the defaults).
    const CrowdTuning& crowdTuning() const { return tuning_; }
    void setCrowdTuning(const CrowdTuning& t);
    // The corners of the shortest path on the active scene's mesh from `from`
    // to `to` (both snapped to the mesh within 2 m across, 4 m up and down),
    // ending at the snapped `to`; at most 256 corners. False, with `corners`
    // empty, when the scene has no mesh or a point is off it; a target that
    // cannot be reached gives the path to the nearest point that can.
    bool calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

private:
    NavMeshData* meshFor(const Scene* scene) const;
    void dropMesh(std::size_t index);
    void join(NavAgent& agent);
    void leave(NavAgent& agent);

    World& world_;
    std::vector<std::unique_ptr<NavMeshData>> meshes_;
    std::vector<NavAgent*> agents_;
    CrowdTuning tuning_;
};

}  // namespace engine

#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

ZK_REGISTER_COMPONENT(NavMeshSurface)

void NavMeshSurface::bind(ClassBinder<NavMeshSurface>& b) {
    // Ranges in metres, degrees and agents: what Recast voxelises a level of
    // this game's size with (a coarser cell leaves a grid of no cells), and
    // what Detour's crowd holds.
    b.order(-1000)
        .field("cellSize", &NavMeshSurface::cellSize_, {0.05, 2})
        .field("cellHeight", &NavMeshSurface::cellHeight_, {0.05, 2})
        .field("agentRadius", &NavMeshSurface::agentRadius_, {0, 5})
        .field("agentHeight", &NavMeshSurface::agentHeight_, {0.1, 10})
        .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb_, {0, 5})
        .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope_, {0, 89})
        .field("layerMask", &NavMeshSurface::layerMask_)
        .field("maxAgents", &NavMeshSurface::maxAgents_, {1, 1024});
}

bool NavMeshSurface::build() { return world().system<NavigationWorld>().build(*this); }

void NavMeshSurface::onStart() {
    if (!built_) build();
}

void NavMeshSurface::onDestroy() {
    if (NavigationWorld* nav = world().findSystem<NavigationWorld>()) nav->removeSurface(*this);
}

}  // namespace engine

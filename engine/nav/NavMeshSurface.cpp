#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

ZK_REGISTER_COMPONENT(NavMeshSurface)

void NavMeshSurface::bind(ClassBinder<NavMeshSurface>& b) {
    b.order(-1000)
        .field("cellSize", &NavMeshSurface::cellSize_)
        .field("cellHeight", &NavMeshSurface::cellHeight_)
        .field("agentRadius", &NavMeshSurface::agentRadius_)
        .field("agentHeight", &NavMeshSurface::agentHeight_)
        .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb_)
        .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope_)
        .field("layerMask", &NavMeshSurface::layerMask_)
        .field("maxAgents", &NavMeshSurface::maxAgents_);
}

bool NavMeshSurface::build() { return world().system<NavigationWorld>().build(*this); }

void NavMeshSurface::onStart() {
    if (!built_) build();
}

void NavMeshSurface::onDestroy() {
    if (NavigationWorld* nav = world().findSystem<NavigationWorld>()) nav->removeSurface(*this);
}

}  // namespace engine

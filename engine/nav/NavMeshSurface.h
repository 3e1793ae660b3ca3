#pragma once
// A scene's navigation mesh: put one on any object of a scene and, when the
// scene starts, Recast builds a mesh from the scene's static solid colliders
// (enabled, not triggers, not on a rigid body, not a character capsule, not
// on or below a NavAgent, on a layer in layerMask). A scene without one has
// no agents.
//
// Build parameters are the scene's data. Units: metres and degrees. One
// surface per scene: a second one is refused with an error line.
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace engine {

class NavMeshSurface : public Component {
    ZK_COMPONENT(NavMeshSurface, Component)
public:
    // Data fields: "cellSize" (0.2; voxel width, smaller is finer and slower),
    // "cellHeight" (0.2), "agentRadius" (0.5; the mesh keeps this far from
    // walls), "agentHeight" (2), "agentMaxClimb" (0.4; ledges stepped up),
    // "agentMaxSlope" (45 degrees, below 90), "layerMask" (layers whose
    // colliders count; all), "maxAgents" (128; agents the scene's crowd holds).
    // It starts before other components, so agents find its mesh.
    static void bind(ClassBinder<NavMeshSurface>& b);

    // Builds the mesh now (again, if built); false, with an error line, when
    // it cannot: the scene then has no mesh.
    bool build();
    bool isBuilt() const { return built_; }
    int polygonCount() const { return polygons_; }

    float cellSize() const { return cellSize_; }
    float cellHeight() const { return cellHeight_; }
    float agentRadius() const { return agentRadius_; }
    float agentHeight() const { return agentHeight_; }
    float agentMaxClimb() const { return agentMaxClimb_; }
    float agentMaxSlope() const { return agentMaxSlope_; }
    int layerMask() const { return layerMask_; }
    int maxAgents() const { return maxAgents_; }

    void onStart() override;
    void onDestroy() override;

private:
    friend class NavigationWorld;

    float cellSize_ = 0.2f;
    float cellHeight_ = 0.2f;
    float agentRadius_ = 0.5f;
    float agentHeight_ = 2.0f;
    float agentMaxClimb_ = 0.4f;
    float agentMaxSlope_ = 45.0f;
    int layerMask_ = kAllLayers;
    int maxAgents_ = 128;

    bool built_ = false;
    int polygons_ = 0;
};

}  // namespace engine

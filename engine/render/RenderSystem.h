#pragma once
// The headless drawing back-end: it draws nothing, and keeps what drawing
// would need: the enabled cameras, the render settings, the particle systems
// (stepped by the game delta after the frame hooks) and the terrains.
#include "engine/core/SlotList.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class ParticleSystem;
class Terrain;

class RenderSystem : public System {
public:
    explicit RenderSystem(World& world) : world_(world) {}

    void afterFrameHooks() override;

    RenderSettingsState& settings() { return settings_; }
    SlotList<Camera>& cameras() { return cameras_; }
    SlotList<ParticleSystem>& particleSystems() { return particles_; }
    SlotList<Terrain>& terrains() { return terrains_; }

private:
    World& world_;
    RenderSettingsState settings_;
    SlotList<Camera> cameras_;
    SlotList<ParticleSystem> particles_;
    SlotList<Terrain> terrains_;
};

}  // namespace engine

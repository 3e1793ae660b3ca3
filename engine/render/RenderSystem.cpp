/*
 * Steps the registered particle systems by one shared frame delta, and resolves the static render
 * settings through the current world.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/ParticleSystem.h"

namespace engine {

void RenderSystem::afterFrameHooks() {
    float dt = world_.clock().deltaTime;
    particles_.forEach([dt](ParticleSystem& p) { p.update(dt); });
}

RenderSettingsState& RenderSettings::current() { return World::current().system<RenderSystem>().settings(); }

}  // namespace engine

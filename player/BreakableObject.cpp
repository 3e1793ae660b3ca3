/*
 * Waits for the broken mark and then for the particles to run out before removing the object,
 * using the scene's particle system or, failing that, the object's own.
 */
#include "player/BreakableObject.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

void BreakableObject::bind(engine::ClassBinder<BreakableObject>& b) {
    b.field("hitPoints", &BreakableObject::hitPoints);
    b.field("breakParticles", &BreakableObject::breakParticles);
    b.field("broken", &BreakableObject::broken);
}

void BreakableObject::onCreate() {
    myTransform = &transform();
    if (!breakParticles)
        if (auto* ps = object().getComponent<engine::ParticleSystem>()) breakParticles = ps;
}

void BreakableObject::onFrame() {
    if (!broken) return;
    engine::ParticleSystem* ps = breakParticles.get();
    // With no particle system there is nothing to wait for.
    if (ps && ps->particleCount() > 0) return;
    world().destroy(object());
}

ZK_REGISTER_COMPONENT(BreakableObject)

/*
 * Runs late in the frame and moves the world in a fixed order: root objects first, then live
 * particles, then the physics copy of the transforms. One shift vector, taken before anything
 * moves, serves both loops.
 */
#include "player/WorldRecenter.h"

#include <span>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Terrain.h"

namespace {
constexpr int kOverlayLayer = 14;  // the screen overlay stays where it is
}

void WorldRecenter::bind(engine::ClassBinder<WorldRecenter>& b) {
    b.field("objects", &WorldRecenter::objects);
    b.field("threshold", &WorldRecenter::threshold);
    b.field("refreshTerrain", &WorldRecenter::refreshTerrain);
}

void WorldRecenter::onLateFrame() {
    const engine::Vec3 shift = -transform().position();
    // At (600, 0, 400) the distance is about 721, so with a threshold of 700 everything moves by
    // (-600, 0, -400).
    if (glm::length(shift) <= threshold) return;
    worldRecenterTime = static_cast<float>(engine::Time::time());
    for (engine::Object* root : world().allObjects(true)) {
        // Children follow their parent, so shifting them as well would move them twice.
        if (!root || root->parent() || root->layer() == kOverlayLayer) continue;
        root->transform().setPosition(root->transform().position() + shift);
    }
    std::vector<engine::Particle> moved;
    for (engine::ParticleSystem* ps : world().findComponents<engine::ParticleSystem>(true)) {
        moved.assign(ps->particles().begin(), ps->particles().end());
        for (auto& p : moved) p.position += shift;
        ps->setParticles(moved);
    }
    engine::Physics::syncTransforms();
    if (!refreshTerrain) return;
    if (engine::Terrain* t = engine::Terrain::activeTerrain()) {
        // The heights go back unchanged; the write itself is what this step is for.
        const int n = t->samplesPerSide();
        const std::vector<float> h = t->getHeights(0, 0, n, n);
        t->setHeights(0, 0, n, n, h);
    }
}

ZK_REGISTER_COMPONENT(WorldRecenter)

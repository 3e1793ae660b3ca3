#pragma once
// A breakable level object: once the scene marks it `broken`, it removes
// itself as soon as its break particles have all died out. Nothing in the
// game breaks it; `hitPoints` is kept for the scenes and not read.
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class BreakableObject : public engine::Component {
    ZK_COMPONENT(BreakableObject, engine::Component)
public:
    float hitPoints = 150;
    engine::Handle<engine::ParticleSystem> breakParticles;
    bool broken = false;
    engine::Transform* myTransform = nullptr;

    static void bind(engine::ClassBinder<BreakableObject>& b);

    void onCreate() override;
    void onFrame() override;
};

#pragma once
// Small helpers for world objects that drive effect objects: an effect is an
// object whose particle systems (its own and its children's) play together.
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace worldfx {

inline void play(engine::Object* fx) {
    if (!fx) return;
    for (auto* ps : fx->getComponentsInChildren<engine::ParticleSystem>(true)) ps->play();
}

inline void stop(engine::Object* fx) {
    if (!fx) return;
    for (auto* ps : fx->getComponentsInChildren<engine::ParticleSystem>(true)) ps->stop();
}

// Emission on or off, keeping the live particles.
inline void emit(engine::Object* fx, bool on) {
    if (!fx) return;
    for (auto* ps : fx->getComponentsInChildren<engine::ParticleSystem>(true)) ps->emissionEnabled = on;
}

}  // namespace worldfx

#pragma once
// What both explosives do to the world around them: effects placed and
// played, the blast handed to every collider in reach that has a clear line
// to the explosive, and the push on rigid bodies.
//
// "ApplyDamage" goes up each target's hierarchy twice, once with the amount
// (the player body and other explosives take that) and once with `false`
// (an enemy takes a body hit). Each receiver takes only the argument kind it
// binds, so none is hurt twice and none is left out.
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace engine {
class Collider;
}

namespace explosion {

// Plays every particle system child of `effect` at `at(child)`, rotated from
// up onto `up`.
void playEffects(engine::Object* effect, const std::function<engine::Vec3(const engine::Object&)>& at,
                 const engine::Vec3& up);

// Hides `self`'s renderers and plays its sound source with a pitch drawn
// between 0.75 × the time scale and the time scale; false without a source
// or a clip on it.
bool hideAndSound(engine::Object& self);

// The blast from `self` at `centre`: every collider within `reach` on `mask`
// other than `self`'s own whose line cast to `centre` first meets one of
// `self`'s colliders takes `damage(distance)` (nothing below 1) and, with a
// rigid body, an explosion impulse of `force` × its mass over `radius`.
// With `whole` the amount is sent as an integer. `lastHit` keeps the last
// line cast's hit; the return is the last damage dealt.
float blast(engine::Object& self, const engine::Vec3& centre, float reach, float radius, float force, int mask,
            const std::function<float(float distance)>& damage, bool whole, engine::RaycastHit& lastHit);

// True when `self` has a sound source still playing.
bool sounding(engine::Object& self);

}  // namespace explosion

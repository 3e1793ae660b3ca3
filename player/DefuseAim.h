#pragma once
// Defusing a bomb of the break-bomb mode, on either rig: while the fire button
// is held and the view's ray meets a bomb (an object tagged "BombBreak"), the
// overlay's defuse bar runs for that bomb and the mode's `breakingBomb` is
// set; aimed elsewhere, or with fire let go, a running bar stops and the flag
// clears. The bar keeps running while the aim stays on the same bomb: asked
// again every frame it does not start over (the overlay's ShowBreakBomb would
// start it from 0), so about 3.3 s of steady aim defuse it.
//
// The first-person weapon runs it as its aim test (WeaponBehavior::
// BreakBombAndRescueHostage), the arm-model controller with its own shot ray.
// In the hostage-rescue mode hostages are freed by standing beside them (the
// mode's proximity watch), so this test is the break-bomb mode's only.
#include "engine/core/Math.h"

namespace engine {
class Object;
}

namespace DefuseAim {

// The aim test applies: the level is of the break-bomb mode.
bool active();
// One frame of the aim test for the object the view's ray met (nullptr for
// none); true while a bomb is aimed at. Outside the break-bomb mode: false.
bool aimAt(engine::Object* aimed);
// Fire was let go: a running defuse bar stops.
void release();

}  // namespace DefuseAim

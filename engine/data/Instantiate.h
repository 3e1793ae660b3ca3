#pragma once
// Copies of templates and of objects that were loaded from data.
//
// The copy's top object is named after the original plus "(Clone)". Its
// created hooks (for every active component of the new hierarchy) have run
// when the call returns; started hooks run before its first frame.
// References inside the copied hierarchy point into the copy; references
// from it to objects outside point at those objects.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Template.h"

namespace engine {

// Under `parent` (keeping the template's local placement), or at the root of
// the active scene.
Object& instantiate(const Template& t, Object* parent = nullptr);
// At a world position and rotation.
Object& instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr);

// A copy of an object built from a scene or template file, as that file
// describes it (its authored state: changes made at run time, and children
// added at run time, are not copied). An object not built from data cannot be
// copied: nullptr and an error line.
Object* instantiate(const Object& original, Object* parent = nullptr);
Object* instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);

}  // namespace engine

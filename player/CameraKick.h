#pragma once
// On the main camera: will place the camera at the body and return it from
// kicks. `weaponObj` is how the screens reach the weapon set.
#include "engine/core/Component.h"

class CameraKick : public engine::Component {
    ZK_COMPONENT(CameraKick, engine::Component)
public:
    engine::Handle<engine::Object> weaponObj;  // the weapon root carrying PlayerWeapons
    engine::Handle<engine::Object> gun;        // the current weapon slot, set by the weapon set

    static void bind(engine::ClassBinder<CameraKick>& b);
};

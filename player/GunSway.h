#pragma once
// On the weapon root: turns the weapon with the look, a little behind it,
// and rolls and yaws it with the step wave; hands Ironsights the sideways
// and upward sway (`side`, `raise`). Angles in degrees.
#include "engine/core/Component.h"

class GunSway : public engine::Component {
    ZK_COMPONENT(GunSway, engine::Component)
public:
    engine::Handle<engine::Object> cameraObj, playerObj, weaponObj;
    engine::Transform* myTransform = nullptr;
    float dampSpeed = 0.001f;
    float dampVelocity1 = 0, dampVelocity2 = 0, dampVelocity6 = 0;
    engine::Vec3 targetRotation{0, 0, 0}, targetRotation2{0, 0, 0};
    float targetRotationRoll = 0;
    float zAxis1 = 0, zAxis2 = 0;
    float localSide = 0, localRaise = 0;
    float swingAmt = 0.035f, swingSpeed = 9;
    float localRoll = 0, rollSpeed = 0;
    float gunBobRoll = 10, gunBobYaw = 16;
    float swayAmount = 1, rollSwayAmount = 1;
    float walkBobYawAmount = 1, walkBobRollAmount = 1, sprintBobYawAmount = 1, sprintBobRollAmount = 1;

    static void bind(engine::ClassBinder<GunSway>& b);
    void onStart() override;
    void onFrame() override;
};

#pragma once
// On the main camera: after the frame's other work it places the camera at
// the body with the step waves' offsets, tilts it by the waves' angles and
// the camera clips' amounts and dips the weapon on landing. `weaponObj` is
// how the screens reach the weapon set.
//
// The touch look on the same object owns the camera's aim; weapon and damage
// kicks turn the camera off it, and this component brings it back to rest on
// the aim at `returnSpeed`. The angles added here are an offset over the aim,
// taken off again before the next frame's offset goes on, so they never build up.
#include "engine/core/Component.h"

class FPSRigidBodyWalker;
class FPSPlayer;
class Ironsights;

class CameraKick : public engine::Component {
    ZK_COMPONENT(CameraKick, engine::Component)
public:
    engine::Handle<engine::Object> gun;        // the current weapon slot, set by the weapon set
    engine::Handle<engine::Object> playerObj;  // the body; at start from the weapon set when unset
    engine::Handle<engine::Object> weaponObj;  // the weapon root carrying PlayerWeapons
    engine::Transform* myTransform = nullptr;
    FPSRigidBodyWalker* FPSWalkerComponent = nullptr;
    Ironsights* IronsightsComponent = nullptr;
    FPSPlayer* FPSPlayerComponent = nullptr;
    float CameraYawAmt = 0, CameraPitchAmt = 0, CameraRollAmt = 0;  // driven by the camera's clips
    engine::Vec3 bobAngles{0, 0, 0};                                // from VerticalBob
    float returnSpeed = 4;
    bool animState = false, landState = false;
    float landStartTime = 0, landElapsedTime = 0;
    float landTime = 0.35f;  // seconds of the landing dip
    float landAmt = 20;      // dip speed, per second
    float landValue = 0;
    float gunDown = 0;
    float dampOriginX = 0, dampOriginY = 0;  // from the bobs
    engine::Transform* playerObjTransform = nullptr;
    engine::Transform* mainCameraTransform = nullptr;

    static void bind(engine::ClassBinder<CameraKick>& b);
    void onStart() override;
    void onLateFrame() override;

private:
    void landingDip(float now, float dt);

    engine::Quat appliedTilt_{1, 0, 0, 0};  // the offset put on last frame
};

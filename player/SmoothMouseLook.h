#pragma once
// The touch look: a finger moving right of the stick area turns the view's
// yaw and pitch; the object's rotation follows the target angles smoothly.
// The turn per pixel scales with the main camera's field of view, so a
// zoomed scope turns slower. Sits on the object that carries the player's
// camera; when created it puts the player at the level's spawn point.
//
// Angles are degrees: rotationX is the yaw, rotationY the pitch (positive
// looks up), both relative to the object's rotation at start.
#include "engine/core/Component.h"

class SmoothMouseLook : public engine::Component {
    ZK_COMPONENT(SmoothMouseLook, engine::Component)
public:
    static constexpr float kBaseTurn = 0.18f;     // xSS after start
    static constexpr float kFovFactor = 0.0167f;  // per degree of field of view
    static constexpr float kRecoilReturn = 5;     // recoil decays by this factor per second

    static engine::Handle<SmoothMouseLook> smoothMouseLook;  // the last started instance

    float sensitivity = 4;
    float sensitivityAmt = 4;
    float minimumX = -360, maximumX = 360;  // yaw limits
    float minimumY = -85, maximumY = 85;    // pitch limits
    float rotationX = 0;                    // target yaw
    float rotationY = 0;                    // target pitch
    float inputY = 0;                       // rotationY + recoilY, for the weapon view
    float smoothSpeed = 0.35f;
    engine::Quat originalRotation{1, 0, 0, 0};
    engine::Transform* myTransform = nullptr;
    // Recoil the first-person weapon adds; it enters inputY only and returns
    // to 0 over time, so a burst does not bias the look for the rest of the level.
    float recoilX = 0, recoilY = 0;
    float xSS = 0;

    static void bind(engine::ClassBinder<SmoothMouseLook>& b);
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // One look step for touch number touchi.
    void UpdateSmoothMouseLook2(int touchi);
    // An older step: smooths with GameR::smoothSpeed and leaves recoil out of inputY.
    void UpdateSmoothMouseLook(int touchi);

    // The angle's remainder after division by 360 (sign kept), clamped to [min, max].
    // The rotation the view eases toward: the look's yaw and pitch from where it started.
    engine::Quat aimRotation() const;
    static float ClampAngle(float angle, float min, float max);

private:
    void lookStep(int touchi, float smoothing, bool withRecoil);
    void decayRecoil();
};

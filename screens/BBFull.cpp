/*
 * Turns its object towards the camera again in each frame; without a camera it stays as it is.
 */
#include "screens/BBFull.h"

#include "engine/core/World.h"

void BBFull::bind(engine::ClassBinder<BBFull>& b) {
    b.field("Camera_", &BBFull::Camera_);
    b.field("Rot", &BBFull::Rot);
    b.field("RotSpeed", &BBFull::RotSpeed);
}

void BBFull::faceCamera() { transform().lookAt(Camera_->transform().position()); }

void BBFull::onStart() {
    if (!Camera_) Camera_ = world().find(kDefaultCamera);
    if (!Camera_) return;
    faceCamera();
    transform().rotate(engine::kUp, Rot);
}

void BBFull::onFrame() {
    if (!Camera_) return;
    // Facing the camera discards the last roll, so the whole accumulated angle is applied, not
    // just this frame's step.
    Rot += engine::Time::deltaTime() * RotSpeed;
    faceCamera();
    transform().rotate(engine::kForward, Rot);
}

ZK_REGISTER_COMPONENT(BBFull)

#pragma once
// On each spent-shell object a weapon throws out: the shell spins, rides
// with the gun for a moment, falls free, clinks once on its first contact and
// is removed after `shellDuration` seconds; on the ground it skitters a
// little way and stops (it sleeps; so do its hooks until its body wakes or
// is moved: only the shell moves its visual). A visual shell follows the
// physics one smoothly each frame. While the player rides a platform the
// shell leaves the gun with the body's velocity and is removed on its first
// contact.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class Renderer;
class RigidBody;
}  // namespace engine
class FPSRigidBodyWalker;

class ShellEjection : public engine::Component {
    ZK_COMPONENT(ShellEjection, engine::Component)
public:
    static constexpr int kPlatformLayer = 15;        // moving platforms
    static constexpr float kRideSeconds = 0.35f;     // with the gun before falling free
    static constexpr float kPlatformSeconds = 0.5f;  // the same while riding a platform
    static constexpr float kMaxSpin = 100;           // radians per second
    // A shell on the ground that has moved less than this for kRestSteps
    // physics steps is at rest and sleeps until something moves it (at this
    // speed, under the landed drag, it had a centimetre or two left to go).
    static constexpr float kRestSpeed = 0.15f;  // metres per second
    static constexpr float kRestSpin = 1.0f;    // radians per second
    static constexpr int kRestSteps = 2;
    // From its first contact on, a shell loses its speed and spin this fast
    // (per second): it skitters a little way and stops.
    static constexpr float kLandedDrag = 6;
    static constexpr float kLandedAngularDrag = 10;

    // Set by the spawner.
    engine::Handle<engine::Object> playerObj;
    engine::Handle<engine::Object> gunObj;     // the weapon slot
    engine::Handle<engine::Object> lerpShell;  // the visual shell
    // The visual's last placement; tempRot (its angles) only from the frames
    // that lerp part of the way.
    engine::Vec3 tempPos{0, 0, 0}, tempRot{0, 0, 0};
    engine::Transform* myTransform = nullptr;
    engine::Transform* playerObjTransform = nullptr;
    engine::Transform* FPSMainTransform = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> shellSounds;
    bool parentState = true;  // still carried by the gun
    bool soundState = true;   // the clink is still to come
    float rotateAmt = 0;
    float shellRotateUp = 0, shellRotateSide = 0;
    float shellRemovalTime = 0;
    int shellDuration = 5;  // seconds
    float startTime = 0;
    int restSteps = 0;  // steps in a row at rest on the ground

    static void bind(engine::ClassBinder<ShellEjection>& b);
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const engine::Collision& c) override;

private:
    void detach(const engine::Vec3& velocityChange);
    void settle(engine::RigidBody& body);
    // Off the per-step hooks while they would do nothing (see World::park).
    void parkIfIdle();
    void removeBoth();

    // Found once: the shell's body and the player's walker and body.
    engine::Handle<engine::RigidBody> body_;
    engine::Handle<FPSRigidBodyWalker> walker_;
    engine::Handle<engine::RigidBody> playerBody_;
    // The visual shell reached the physics one in the frame these change
    // counts were read; while neither moves, it stays where it is.
    bool lerpReached_ = false;
    bool landed_ = false;  // the landed drag is on
    std::uint32_t shellChanges_ = 0, lerpChanges_ = 0;
};

// On a bullet mark: after `markDuration` seconds it fades out; it goes with
// the object it marks once that object no longer shows.
class FadeOutDecals : public engine::Component {
    ZK_COMPONENT(FadeOutDecals, engine::Component)
public:
    float startTime = 0;
    int markDuration = 10;                     // seconds
    engine::Handle<engine::Renderer> hitMesh;  // the marked object's renderer

    static void bind(engine::ClassBinder<FadeOutDecals>& b);
    void onStart() override;
    void onFrame() override;
};

#pragma once
// A ground mine of the first-person path: a main object that sits aligned to
// the ground and a child trigger sphere (the same component with
// `isRadiusCollider`) that sets it off. The player or an enemy (layers 11
// and 13) sets it off at once, any other rigid body too; the mine beeps,
// waits `damageDelay`, then deals its full damage to everything in clear
// line within 1.5 × the sphere's radius, pushes rigid bodies away and
// removes itself once its sound has finished.
//
// Units: metres, seconds; damage in hit points before the target's defence.
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace engine {
class AudioClip;
}
class WorldRecenter;

class MineExplosion : public engine::Component {
    ZK_COMPONENT(MineExplosion, engine::Component)
public:
    int explosionDamage = 200;
    float damageDelay = 0.2f;
    float blastForce = 15;
    engine::Handle<engine::Object> explosionEffect;
    std::shared_ptr<engine::AudioClip> explosionFX, beepFx;
    float radius = 0;  // from the child sphere
    bool isRadiusCollider = false;
    int blastMask = engine::kAllLayers, initPosMask = engine::kAllLayers;
    engine::Transform* myTransform = nullptr;
    bool audioPlayed = false, triggered = false, detonated = false, inPosition = false;
    engine::RaycastHit hit, hitInit;
    engine::Vec3 explodePos{0, 0, 0};
    engine::Handle<WorldRecenter> WorldRecenterComponent;

    static void bind(engine::ClassBinder<MineExplosion>& b);

    void onCreate() override;
    void onPhysicsStep() override;
    void onTriggerEnter(engine::Collider& other) override;

    void AlignToGround();
    engine::Routine Detonate();
};

#pragma once
// A barrel-like object of the first-person path that explodes: after a short
// delay it plays its effects and sound, hurts every collider in reach that
// has a clear line to it (less with distance) and pushes their rigid bodies
// away, then removes itself once its sound has finished.
//
// Explosion damage reaching it ("ApplyDamage" with an amount) wears down its
// hit points and sets it off at zero, which is how one barrel sets off the
// next. Bullet hits carry no amount and leave it alone.
//
// Units: metres, seconds; damage in hit points before the target's defence.
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

class ExplosiveObject : public engine::Component {
    ZK_COMPONENT(ExplosiveObject, engine::Component)
public:
    float hitPoints = 100;
    float explosionDamage = 200;                     // at the centre; none at `radius`
    float damageDelay = 0.2f;                        // seconds from detonation to the blast
    float explosionDamageAmt = 0;                    // the last damage dealt
    float blastForce = 15;                           // impulse per kilogram of the target
    engine::Handle<engine::Object> explosionEffect;  // its children are particle systems
    float explosionHeight = 0.4f, shockwaveHeight = 0.45f;
    float radius = 7;
    int blastMask = engine::kAllLayers;
    engine::Transform* myTransform = nullptr;
    bool detonated = false;
    bool audioPlayed = false;
    engine::RaycastHit hit;

    static void bind(engine::ClassBinder<ExplosiveObject>& b);

    void onCreate() override;
    void onPhysicsStep() override;

    // Wears down the hit points; at zero the object goes off (once).
    void ApplyDamage(float damage);
    engine::Routine Detonate();
};

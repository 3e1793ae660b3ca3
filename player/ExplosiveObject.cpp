/*
 * Takes an explosive from its last hit point to its removal. ApplyDamage starts the Detonate
 * routine, which waits, plays the effects, hides the object and deals the blast. If a sound
 * started, audioPlayed makes onPhysicsStep remove the object once it ends; otherwise the routine
 * removes it itself.
 */
#include "player/ExplosiveObject.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "player/Explosion.h"

using namespace engine::literals;

using engine::Vec3;

void ExplosiveObject::bind(engine::ClassBinder<ExplosiveObject>& b) {
    b.method("ApplyDamage", &ExplosiveObject::ApplyDamage);
    b.method("Detonate", &ExplosiveObject::Detonate);
    b.field("hitPoints", &ExplosiveObject::hitPoints, {1, 100000});
    b.field("explosionDamage", &ExplosiveObject::explosionDamage, {0, 100000});
    b.field("damageDelay", &ExplosiveObject::damageDelay, {0, 60});  // seconds
    b.field("blastForce", &ExplosiveObject::blastForce, {0, 10000});
    b.field("explosionEffect", &ExplosiveObject::explosionEffect);
    b.field("explosionHeight", &ExplosiveObject::explosionHeight);
    b.field("shockwaveHeight", &ExplosiveObject::shockwaveHeight);
    b.field("radius", &ExplosiveObject::radius);
    b.field("blastMask", &ExplosiveObject::blastMask);
}

void ExplosiveObject::onCreate() { myTransform = &transform(); }

void ExplosiveObject::ApplyDamage(float damage) {
    if (detonated) return;
    hitPoints -= damage;
    if (hitPoints > 0) return;
    // Set before the routine starts, so damage arriving during the delay cannot start a second
    // one.
    detonated = true;
    startRoutine("Detonate"_name);
}

engine::Routine ExplosiveObject::Detonate() {
    // Detonate is also bound by name and can run without ApplyDamage, so it sets the flag itself.
    detonated = true;
    co_await engine::WaitSeconds{damageDelay};
    const Vec3 pos = myTransform->position();
    explosion::playEffects(
        explosionEffect.get(),
        [&](const engine::Object& child) {
            return pos + Vec3(0, child.name() == "Shockwave" ? shockwaveHeight : explosionHeight, 0);
        },
        engine::kUp);
    audioPlayed = explosion::hideAndSound(object());
    // The floor keeps the falloff below from dividing by zero when the radius is 0.
    const float r = std::max(radius, 1e-3f);
    // Damage falls off linearly: with 200 at the centre and a radius of 7, a target at 3.5 m takes
    // 100.
    explosionDamageAmt = explosion::blast(
        object(), pos, r, r, blastForce, blastMask,
        [&](float d) { return explosionDamage * std::clamp(1 - d / r, 0.0f, 1.0f); }, false, hit);
    // Only now, because the blast's cover test had to end on one of these colliders.
    for (auto* c : object().getComponents<engine::Collider>()) c->setEnabled(false);
    // Without a sound to wait for, nothing is left to finish.
    if (!audioPlayed) world().destroy(object());
}

void ExplosiveObject::onPhysicsStep() {
    if (audioPlayed && !explosion::sounding(object())) world().destroy(object());
}

ZK_REGISTER_COMPONENT(ExplosiveObject)

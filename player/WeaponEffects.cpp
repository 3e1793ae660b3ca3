/*
 * Turns a raycast hit into a spawned effect and, unless a gangster was hit, a sound. The tag of
 * the hit object picks the path: blood and an early return for the two gangster tags, the impact
 * effect and then a clip for the rest. The loudness depends on the weapon held at that moment,
 * which is reached through weaponObj, so that handle must be filled by the scene or by onStart
 * before the first hit.
 */
#include "player/WeaponEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "game/SoundChannels.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

// hitSound and hitVolumeAmt are left out because ImpactEffects2 works them out itself.
void WeaponEffects::bind(engine::ClassBinder<WeaponEffects>& b) {
    b.field("weaponObj", &WeaponEffects::weaponObj);
    b.field("markObj", &WeaponEffects::markObj);
    b.field("defaultImpactSounds", &WeaponEffects::defaultImpactSounds);
    b.field("metalImpactSounds", &WeaponEffects::metalImpactSounds);
    b.field("woodImpactSounds", &WeaponEffects::woodImpactSounds);
    b.field("waterImpactSounds", &WeaponEffects::waterImpactSounds);
    b.field("glassImpactSounds", &WeaponEffects::glassImpactSounds);
    b.field("fleshImpactSounds", &WeaponEffects::fleshImpactSounds);
    b.field("defaultImpactSoundsMelee", &WeaponEffects::defaultImpactSoundsMelee);
    b.field("metalImpactSoundsMelee", &WeaponEffects::metalImpactSoundsMelee);
    b.field("woodImpactSoundsMelee", &WeaponEffects::woodImpactSoundsMelee);
    b.field("fleshImpactSoundsMelee", &WeaponEffects::fleshImpactSoundsMelee);
    b.field("hitEffect", &WeaponEffects::hitEffect);
    b.field("bloodEffect", &WeaponEffects::bloodEffect);
    b.field("brickEffect", &WeaponEffects::brickEffect);
    b.field("metalEffect", &WeaponEffects::metalEffect);
    b.field("woodEffect", &WeaponEffects::woodEffect);
    b.field("concreteEffect", &WeaponEffects::concreteEffect);
    b.field("sandEffect", &WeaponEffects::sandEffect);
}

void WeaponEffects::onStart() {
    // A reference set by the scene wins; the own object is only the fallback.
    if (!weaponObj) weaponObj = &object();
}

void WeaponEffects::ImpactEffects2(const engine::RaycastHit& hit) {
    // Each link of this lookup may be missing. The weapon is then null, and the hit still shows
    // its effect and sounds at full volume.
    engine::Object* root = weaponObj.get();
    auto* set = root ? root->getComponent<PlayerWeapons>() : nullptr;
    const WeaponBehavior* weapon = set ? set->current() : nullptr;
    const engine::Object* target = hit.object();
    // Looking along the surface normal turns the spawned effect away from the surface that was
    // hit.
    const engine::Quat facing = engine::lookRotation(hit.normal);
    if (target && (target->compareTag("GangsterBody") || target->compareTag("GangsterHead"))) {
        if (bloodEffect) engine::instantiate(*bloodEffect, hit.point, facing);
        return;
    }
    if (hitEffect) engine::instantiate(*hitEffect, hit.point, facing);
    hitSound = SoundChannels::pick(defaultImpactSounds);
    if (!hitSound) return;
    // A spread of pellets would be deafening at full volume.
    if (weapon && weapon->projectileCount >= 2) hitVolumeAmt = 0.35f;
    else hitVolumeAmt = weapon && !weapon->semiAuto ? 0.8f : 1.0f;
    // For example, 8 projectiles give 0.35 whether or not the gun is semi-automatic, a
    // single-projectile automatic gives 0.8, and a semi-automatic or no weapon gives 1.
    engine::AudioSource::playClipAtPoint(hitSound, hit.point, hitVolumeAmt);
}

ZK_REGISTER_COMPONENT(WeaponEffects)

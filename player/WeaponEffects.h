#pragma once
// On the weapon root: what a shot's hit shows and sounds like. A hit on a
// gangster spurts blood; any other hit throws the impact effect and plays an
// impact sound, quieter for guns that fire several projectiles a shot. The
// per-surface lists beside the default ones are kept for the scene but not
// used. Missing templates or empty lists skip the effect or the sound.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine

class WeaponEffects : public engine::Component {
    ZK_COMPONENT(WeaponEffects, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Clips = std::vector<Clip>;
    using TemplateRef = std::shared_ptr<engine::Template>;

    engine::Handle<engine::Object> weaponObj;  // the weapon root; at start: own object
    TemplateRef markObj;
    Clips defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds, glassImpactSounds,
        fleshImpactSounds, defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee,
        fleshImpactSoundsMelee;
    Clip hitSound;  // the last impact clip
    float hitVolumeAmt = 1;
    TemplateRef hitEffect, bloodEffect, brickEffect, metalEffect, woodEffect, concreteEffect, sandEffect;

    static void bind(engine::ClassBinder<WeaponEffects>& b);
    void onStart() override;

    void BulletTracers(const engine::Vec3& /*direction*/, engine::Transform* /*muzzle*/, bool /*submerged*/) {}
    void BulletMarks(const engine::RaycastHit& /*hit*/) {}
    void ImpactEffects(const engine::RaycastHit& hit) { ImpactEffects2(hit); }
    void ImpactEffects2(const engine::RaycastHit& hit);
};

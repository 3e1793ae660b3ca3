#pragma once
// On the weapon root: what a shot's hit shows. Effects are not spawned yet;
// the weapons already call in at every hit.
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

class WeaponEffects : public engine::Component {
    ZK_COMPONENT(WeaponEffects, engine::Component)
public:
    void BulletTracers(const engine::Vec3& /*direction*/, engine::Transform* /*muzzle*/, bool /*submerged*/) {}
    void BulletMarks(const engine::RaycastHit& /*hit*/) {}
    void ImpactEffects(const engine::RaycastHit& /*hit*/) {}
};

// On each spent-shell object spawned by a weapon: the shell's flight is not
// simulated yet; the spawner hands it its references.
class ShellEjection : public engine::Component {
    ZK_COMPONENT(ShellEjection, engine::Component)
public:
    engine::Handle<engine::Object> playerObj;
    engine::Handle<engine::Object> gunObj;
    engine::Handle<engine::Object> lerpShell;  // the visual shell's object

    static void bind(engine::ClassBinder<ShellEjection>& b);
};

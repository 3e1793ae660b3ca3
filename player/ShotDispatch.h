#pragma once
// What a shot's hit does, the same on both controller paths (the arm model's
// ray and each first-person projectile): an enemy's head or body collider
// passes the shooter's power to the enemy (ShotTarget), a medical kit heals
// the player to full health and is used up. The rigs keep their own effects
// (blood, marks, tracers); what the hit does to the game lives here.
//
// The stars' hit rate counts here too: one shot per trigger pull, one hit per
// shot that struck an enemy, however many projectiles it had.
#include "game/ShotHit.h"

class WeaponR;
namespace engine {
class Object;
}

namespace shot {

enum class Struck {
    Other,    // a wall, a prop, anything without a shot rule
    Enemy,    // an enemy's head or body collider
    Medical,  // a medical kit (now used up)
};

// The gun the player holds on either path (the profile's current gun).
const WeaponR* GunInHand();

// A shot of `gun` as its target takes it: the gun's upgraded power (the
// target doubles it on the head), with its base power and upgrade level for
// the targets that work their damage out themselves. No gun has no power.
ShotHit GunShot(const WeaponR* gun, bool head);

// Hands `hit` to the target above `struck` (an enemy's role base); false when
// nothing there takes shots.
bool HitTarget(engine::Object& struck, const ShotHit& hit);

// The hit of one ray or projectile on `struck`, fired from `gun`.
Struck Dispatch(engine::Object& struck, const WeaponR* gun);

// A medical kit taken: health up to full (never lower: armour's extra health
// stays), the display's flash and the drink sound; the kit is removed.
void UseMedicalKit(engine::Object& kit);

// The stars' tally (the profile's shootCount and shoothited).
void CountShot();
void CountHit();

}  // namespace shot

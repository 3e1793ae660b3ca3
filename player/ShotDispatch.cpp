/*
 * Sorts a hit by the tag of the struck collider: a medical kit is consumed on the spot, a head or
 * body passes a ShotHit to the ShotTarget above it, and the rest is left to the caller. Dispatch
 * touches no tally, so callers report shots and hits through CountShot and CountHit.
 */
#include "player/ShotDispatch.h"

#include "engine/core/World.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/LevelDisplay.h"
#include "game/PlayerR.h"
#include "game/ShotHit.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"

using namespace engine::literals;

namespace shot {

const WeaponR* GunInHand() { return GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr; }

ShotHit GunShot(const WeaponR* gun, bool head) {
    // Without a gun the hit still reaches its target, with zero power and the head flag kept.
    if (!gun) return {0, head};
    return {gun->attackPower(), head, gun->attackPower2, gun->LV};
}

bool HitTarget(engine::Object& struck, const ShotHit& hit) {
    ShotTarget* target = struck.getComponentInParent<ShotTarget>();
    if (!target) return false;
    target->TakeShot(hit);
    return true;
}

Struck Dispatch(engine::Object& struck, const WeaponR* gun) {
    if (struck.compareTag("Medical")) {
        UseMedicalKit(struck);
        return Struck::Medical;
    }
    const bool head = struck.compareTag("GangsterHead");
    if (!head && !struck.compareTag("GangsterBody")) return Struck::Other;
    // The result is ignored: the tag alone makes it Enemy, even with no ShotTarget above the
    // collider.
    HitTarget(struck, GunShot(gun, head));
    return Struck::Enemy;
}

void UseMedicalKit(engine::Object& kit) {
    LevelDisplay::current().ShowAddBlood();
    if (PlayerR* p = PlayerR::profile.get(); p && p->blood < PlayerR::kFullHealth) p->blood = PlayerR::kFullHealth;
    if (GameSoundResPlayR* s = GameSoundResPlayR::gameSoundResPlayR.get()) s->DrinkMedkitSound();
    kit.world().destroy(kit);
}

void CountShot() {
    if (PlayerR* p = PlayerR::profile.get()) ++p->shootCount;
}

void CountHit() {
    if (PlayerR* p = PlayerR::profile.get()) ++p->shoothited;
}

}  // namespace shot

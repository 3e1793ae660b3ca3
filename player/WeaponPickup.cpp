/*
 * Hands the player a weapon or ammunition when a pickup is used. Both kinds find the weapon set
 * through the main camera, resolve the one weapon they serve, then either change its record and
 * use themselves up or refuse with the full sound. A weapon pickup may first have to free a place
 * in a full set. The state lives in the weapon records (haveWeapon, dropWillDupe, ammo), so the
 * pickups keep no tally of their own.
 */
#include "player/WeaponPickup.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "player/CameraKick.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

using namespace engine::literals;

void SlotPickup::bind(engine::ClassBinder<SlotPickup>& b) {
    b.field("weaponNumber", &SlotPickup::weaponNumber);
    b.field("removeOnUse", &SlotPickup::removeOnUse);
    b.field("pickupSound", &SlotPickup::pickupSound);
    b.field("fullSound", &SlotPickup::fullSound);
}

// Matches on the weapon's own number rather than its slot index, and the last match wins. With no
// weapon set reachable yet, weaponObj stays empty and slotWeapon looks the weapon up later.
void SlotPickup::onCreate() {
    myTransform = &transform();
    if (PlayerWeapons* set = weapons())
        for (int i = 0; i < set->slotCount(); ++i)
            if (WeaponBehavior* w = set->slot(i); w && w->weaponNumber == weaponNumber) weaponObj = &w->object();
}

// Walks the chain afresh on each call and gives null as soon as one link is missing, so callers
// must test the result.
PlayerWeapons* SlotPickup::weapons() const {
    engine::Camera* cam = engine::Camera::mainCamera();
    CameraKick* kick = cam ? cam->getComponent<CameraKick>() : nullptr;
    engine::Object* root = kick ? kick->weaponObj.get() : nullptr;
    return root ? root->getComponentInChildren<PlayerWeapons>(true) : nullptr;
}

// Prefers the object found at creation; only when that handle is empty does weaponNumber serve
// directly as a slot index.
WeaponBehavior* SlotPickup::slotWeapon() const {
    if (engine::Object* o = weaponObj.get()) return o->getComponent<WeaponBehavior>();
    PlayerWeapons* set = weapons();
    return set ? set->slot(weaponNumber) : nullptr;
}

void SlotPickup::playHere(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (clip) engine::AudioSource::playClipAtPoint(clip, transform().position(), 0.75f);
}

void SlotPickup::useUp() {
    // The sound comes first because playHere reads the position of the object that is about to be
    // destroyed.
    playHere(pickupSound);
    if (removeOnUse) world().destroy(object());
}

void WeaponPickup::bind(engine::ClassBinder<WeaponPickup>& b) {
    b.method("PickUpItem", &WeaponPickup::PickUpItem);
    b.field("weaponPickupReticle", &WeaponPickup::weaponPickupReticle);
}

void WeaponPickup::PickUpItem() {
    PlayerWeapons* set = weapons();
    WeaponBehavior* w = slotWeapon();
    if (!set || !w) return;
    WeaponBehavior* c = set->current();
    if (!w->haveWeapon) {
        // Room is needed only if the set is full and the new weapon counts toward the total.
        if (set->totalWeapons == set->maxWeapons && w->addsToTotalWeaps && c) {
            if (!c->droppable) {
                // Make room with the first droppable weapon at or after the current slot.
                const int n = set->slotCount();
                for (int k = 0; k < n; ++k) {
                    // Wraps past the end: with 5 slots and slot 3 current, the order is 3, 4, 0,
                    // 1, 2.
                    const int i = (set->currentWeapon + k) % n;
                    WeaponBehavior* s = set->slot(i);
                    // Slot 0 is never given up, even if its weapon is droppable.
                    if (!s || !s->haveWeapon || !s->droppable || i == 0) continue;
                    weaponToDrop = i;
                    if (removeOnUse && !w->dropWillDupe) set->DropIndicatedWeapon(i);
                    else s->haveWeapon = false;
                    break;
                }
            } else if (removeOnUse && !w->dropWillDupe && !c->dropWillDupe) {
                set->DropIndicatedWeapon(set->currentWeapon);
            } else {
                // The current weapon is just taken away here, without a drop. Its dropWillDupe
                // mark is cleared too, so it does not linger on a weapon no longer held.
                c->haveWeapon = false;
                c->dropWillDupe = false;
            }
        }
        w->haveWeapon = true;
        // A pickup that stays in the scene could supply the weapon again, so the weapon is marked
        // for the drop checks above.
        w->dropWillDupe = !removeOnUse;
        set->startRoutine("SelectWeapon"_name, engine::Value(w->weaponNumber));
        set->UpdateTotalWeapons();
        RemovePickup();
        return;
    }
    // An owned weapon yields ammunition only from a pickup that disappears, and only below the
    // maximum; melee weapons take none.
    if (w->ammo() >= w->maxAmmo || !removeOnUse || w->isMelee()) {
        playHere(fullSound);
        return;
    }
    // One clip per pickup, into this weapon's own record.
    w->ammo(std::min(w->ammo() + 1, w->maxAmmo));
    // removeOnUse is certainly true by now, so the pickup goes.
    RemovePickup();
}

void AmmoPickup::bind(engine::ClassBinder<AmmoPickup>& b) {
    b.method("PickUpItem", &AmmoPickup::PickUpItem);
    b.field("ammoToAdd", &AmmoPickup::ammoToAdd);
    b.field("ammoPickupReticle", &AmmoPickup::ammoPickupReticle);
}

void AmmoPickup::PickUpItem() {
    WeaponBehavior* w = slotWeapon();
    // Ownership is not checked, so ammunition can be stored for a weapon not yet held. A missing
    // weapon counts as full.
    if (!w || w->ammo() >= w->maxAmmo) {
        playHere(fullSound);
        return;
    }
    // The surplus is lost: 5 held, 4 added and a maximum of 8 gives 8.
    w->ammo(std::min(w->ammo() + ammoToAdd, w->maxAmmo));
    useUp();
}

ZK_REGISTER_COMPONENT(SlotPickup)
ZK_REGISTER_COMPONENT(WeaponPickup)
ZK_REGISTER_COMPONENT(AmmoPickup)

#pragma once
// Weapon and ammunition pickups of the first-person path: scene objects
// tagged "Usable" that the player body's use ray sends "PickUpItem". Each
// names the weapon slot it serves; the weapon set is found through the main
// camera's CameraKick.weaponObj.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class Texture;
}  // namespace engine
class PlayerWeapons;
class WeaponBehavior;

// What both pickups share: the slot they serve and their sounds.
class SlotPickup : public engine::Component {
    ZK_COMPONENT(SlotPickup, engine::Component)
public:
    engine::Handle<engine::Object> weaponObj;  // the slot object served
    engine::Transform* myTransform = nullptr;
    int weaponNumber = 0;  // slot number
    bool removeOnUse = true;
    std::shared_ptr<engine::AudioClip> pickupSound, fullSound;

    static void bind(engine::ClassBinder<SlotPickup>& b);
    void onCreate() override;

    PlayerWeapons* weapons() const;
    WeaponBehavior* slotWeapon() const;

protected:
    void playHere(const std::shared_ptr<engine::AudioClip>& clip) const;
    void useUp();  // the pickup sound; a removeOnUse pickup goes
};

class WeaponPickup : public SlotPickup {
    ZK_COMPONENT(WeaponPickup, SlotPickup)
public:
    int weaponToDrop = 0;
    std::shared_ptr<engine::Texture> weaponPickupReticle;

    static void bind(engine::ClassBinder<WeaponPickup>& b);
    void PickUpItem();
    void RemovePickup() { useUp(); }
};

class AmmoPickup : public SlotPickup {
    ZK_COMPONENT(AmmoPickup, SlotPickup)
public:
    int ammoToAdd = 1;  // clips
    std::shared_ptr<engine::Texture> ammoPickupReticle;

    static void bind(engine::ClassBinder<AmmoPickup>& b);
    void PickUpItem();
};

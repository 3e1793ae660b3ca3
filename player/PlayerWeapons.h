#pragma once
// The first-person weapon set on the weapon root: the slot objects, each with
// a WeaponBehavior, of which one is active. Slot 0 is the empty hands; gun
// index g sits in slot g + 1, so the grenade (gun 8) is slot 9, and every gun
// of the catalogue has its slot; the knife, which has no gun record, comes
// after the guns and is drawn with its own button. A switch
// lowers the old weapon, waits 0.2 s and raises the new one; selecting a slot
// s > 0 also makes gun s − 1 the profile's current gun, so its record is the
// one the display shows. It follows the camera and drops the weapon at death.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/LevelRig.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine
class WeaponBehavior;

// The first-person rig's part of LevelRig: the display's buttons switch, refill
// and zoom the weapon of the slot gun + 1; jump, crouch and reload are held in
// LevelState::controls (the stand-in's way) for the body and the weapon to read.
class PlayerWeapons : public engine::Component, public LevelRig {
    ZK_COMPONENT(PlayerWeapons, engine::Component)
public:
    using ObjectRef = engine::Handle<engine::Object>;

    int firstWeapon = 1;
    int backupWeapon = 1;  // never dropped or counted
    int maxWeapons = 10;
    int totalWeapons = 0;  // carried slots that count, slot 0 excluded
    int currentWeapon = 0;
    std::vector<ObjectRef> weaponOrder;  // the slot objects
    ObjectRef playerObj, cameraObj, weaponObj;
    std::shared_ptr<engine::Template> ammoGuiObj;
    ObjectRef ammoGuiObjInstance;
    engine::Transform* myTransform = nullptr;
    engine::Transform* mainCamTransform = nullptr;
    engine::Color waterMuzzleFlashColor{1, 1, 1, 1};
    float switchTime = 0;        // when the last switch began
    float sprintSwitchTime = 0;  // when the sprint pose last changed
    bool switching = false;      // within 0.87 s of switchTime
    bool sprintSwitching = false;
    bool dropWeapon = false;
    bool deadDropped = false;
    std::shared_ptr<engine::AudioClip> changesnd;
    bool audioPaused = false;

    static void bind(engine::ClassBinder<PlayerWeapons>& b);

    // The switch routine; callers start it (startRoutine("SelectWeapon", slot)).
    engine::Routine SelectWeapon(int index);
    void UpdateTotalWeapons();
    void DropIndicatedWeapon(int weapon);
    // The knife button: draws the knife, or puts it away for the current gun.
    void ToggleMelee();
    // The melee slot (a melee weapon with no gun record); -1 without one.
    int meleeSlot() const;

    // Slot `index`'s weapon, nullptr outside the set.
    WeaponBehavior* slot(int index) const;
    WeaponBehavior* current() const { return slot(currentWeapon); }
    int slotCount() const { return static_cast<int>(weaponOrder.size()); }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;
    void onDestroy() override;

    void TakeGun(int gun) override;
    void ClipsBought(int gun) override;
    void SetGunZoom(float fov) override;
    bool ShowGunModel(bool show) override;
    bool ThrowsFromView() const override { return true; }

private:
    void selectNext(int direction);
    bool slotHasGun(int index) const;
    void pauseAudio();
    void startSelect(int index);
};

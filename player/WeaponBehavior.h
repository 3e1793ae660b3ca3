#pragma once
// One weapon slot of the first-person weapon set: firing (ray or sphere casts
// from the screen centre, one per projectile), hits and their damage
// messages, the view kick, muzzle flash and shells; reload, melee swings,
// the grenade throw, readiness after a switch and the sprint and climb
// stances. Only the selected slot's object is active.
//
// The magazine and the spare clips live in the weapon record of this slot's
// own gun (gun index = slot − 1): `bulletsLeft` and `ammo` are copies whose
// setters write through to the record, and the record saves them: a spare
// clip at once, the magazine at each reload and when the player puts the
// weapon away for another. Slot 0, the empty hands, has no
// record and writes nothing; the grenade slot keeps its grenades in the
// selected grenade's equipment count, the one stock both player paths throw
// from. What a hit does (damage, the medical kit, the stars' count) is the
// one dispatch both paths share (ShotDispatch).
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "player/ShotDispatch.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Light;
class ParticleSystem;
class Template;
}  // namespace engine
class FPSPlayer;
class FPSRigidBodyWalker;
class Ironsights;
class PlayerWeapons;
class PropR;
class WeaponR;

class WeaponBehavior : public engine::Component {
    ZK_COMPONENT(WeaponBehavior, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using TemplateRef = std::shared_ptr<engine::Template>;
    using ObjectRef = engine::Handle<engine::Object>;

    static constexpr int kGrenadeSlot = 9;  // gun index 8

    ObjectRef MuzzleFlash, MuzzleFlash2;  // receive "Shoot" on every shot
    bool haveWeapon = false;              // the player carries this weapon
    int weaponNumber = 0;                 // slot number
    ObjectRef playerObj, weaponObj, weaponMesh, gun1Mesh, gun2Mesh, cameraObj, ammoGuiObj;
    TemplateRef weaponDropObj;
    engine::Transform* myTransform = nullptr;
    engine::Transform* mainCamTransform = nullptr;
    bool showAimingCrosshair = true, droppable = true, addsToTotalWeaps = true, dropWillDupe = false;
    float weaponUnzoomXPosition = -0.02f, weaponUnzoomYPosition = 0.0127f;
    float weaponUnzoomXPositionSprint = 0.075f, weaponUnzoomYPositionSprint = 0.0075f;
    float weaponZoomXPosition = -0.07f, weaponZoomYPosition = 0.032f;
    bool canZoom = true;
    float zoomFOV = 55;
    float swayAmountUnzoomed = 1, swayAmountZoomed = 1;
    bool PistolSprintAnim = false;
    float sprintBobAmountX = 1, sprintBobAmountY = 1;
    bool canShoot = true, shooting = false, sprintAnimState = false, sprintState = false;
    float recoveryTime = 0;
    float horizontal = 0, vertical = 0;
    int projectileCount = 1;
    bool fireModeSelectable = false, fireModeState = false, semiAuto = false, semiState = false;
    bool fireableUnderwater = true, waterFireState = false;
    bool unarmed = false;
    float meleeSwingDelay = 0;  // non-zero marks a melee weapon
    bool swingSide = false;
    float shootStartTime = -1;
    float range = 100;
    float fireRate = 0.097f;  // seconds between shots, replaced by the record's
    float fireAnimSpeed = 1;
    int force = 200;
    int damage = 10;  // not used by the hit path
    int bulletMask = 0;
    int bulletsPerClip = 30, bulletsToReload = 50;
    int bulletsNeeded = 0, bulletsReloaded = 0;
    int maxAmmo = 999;
    float reloadTime = 1.75f, reloadStartTime = 0;
    bool sprintReloadState = false;
    float reloadEndTime = 0;
    float reloadAnimSpeed = 1.15f, shellRldAnimSpeed = 0.7f, readyAnimSpeed = 1, readyTime = 0.6f;
    float recoveryTimeAmt = 0.6f;
    float startTime = 0;
    float reloadLastTime = 1.2f, reloadLastStartTime = 0;
    bool lastReload = false;
    bool cantFireState = false;
    ObjectRef muzzleFlash;  // the flash quad; also the grenade's origin
    engine::Handle<engine::ParticleSystem> barrelSmokeParticles;
    ObjectRef barrelSmokePos;
    int barrelSmokeShots = 0;
    int bulletsJustFired = 0;
    float muzzleFlashReduction = 6.5f;
    engine::Color muzzleFlashColor{1, 1, 1, 0};
    engine::Handle<engine::Light> muzzleLightObj;
    float muzzleLightDelay = 0.1f, muzzleLightReduction = 100;
    float shotSpread = 0, shotSpreadAmt = 0;
    engine::Quat kickRotation{1, 0, 0, 0};
    float kickUp = 7, kickSide = 2;  // degrees
    float kickUpAmt = 0, kickSideAmt = 0;
    bool useViewClimb = false;
    float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float viewKickIncrease = 1.75f, aimDirRecoilIncrease = 2;
    TemplateRef shellPrefabRB, shellPrefabMesh;
    engine::Vec3 shellEjectDirection{0, 0, 0};
    ObjectRef shellEjectPosition;
    engine::Vec3 shellScale{4.445f, 4.445f, 4.445f};
    float shellEjectDelay = 0, shellForce = 0.2f, shellUp = 0.75f, shellSide = 1, shellForward = 0.1f,
          shellRotateUp = 0.25f, shellRotateSide = 0.25f;
    int shellDuration = 5;
    engine::Handle<engine::AudioSource> firefx, otherfx;
    Clip fireSnd, reloadSnd, reloadLastSnd, noammoSnd, readySnd;
    WeaponR* weapon = nullptr;  // this slot's gun record while enabled; nullptr for the empty hands

    static void bind(engine::ClassBinder<WeaponBehavior>& b);

    // Bullets in the magazine and spare clips; writes go through to the record.
    int bulletsLeft() const;
    void bulletsLeft(int value);
    int ammo() const;
    void ammo(int value);
    // This slot's gun record: gun index weaponNumber − 1; nullptr for slot 0
    // or a slot outside the catalogue.
    WeaponR* slotRecord() const;
    // The grenade slot's stock: the selected grenade; nullptr for other slots.
    PropR* grenadeStock() const;
    void SetAmmo();
    // Writes the record's magazine when it differs from the saved one; the
    // weapon set calls it when the player puts the weapon away.
    void saveMagazine();

    bool isMelee() const { return meleeSwingDelay != 0; }
    bool isGrenade() const { return weaponNumber == kGrenadeSlot; }

    void Fire();
    engine::Routine FireOneShot();
    // The push, the hit (shot::Dispatch) and the impact effects of one projectile.
    shot::Struck HitObject(const engine::RaycastHit& hit, const engine::Vec3& direction);
    engine::Vec3 SprayDirection() const;
    // The defuse and rescue aim test: in the break-bomb mode a bomb point, in
    // the hostage-rescue mode a hostage not yet rescued, straight ahead within
    // `range` starts its overlay bar and the mode's running flag (true);
    // anything else stops a running bar and clears the flag (false). Nothing
    // calls it: both modes start their bars from where the player stands.
    bool BreakBombAndRescueHostage();
    void WeaponKick();
    void MuzzFlash();
    engine::Routine SpawnShell();
    engine::Routine Reload();
    engine::Routine BomeToReady();
    void ShowWp();
    void HideWp();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    struct Links {
        FPSRigidBodyWalker* walker = nullptr;
        FPSPlayer* player = nullptr;
        PlayerWeapons* weapons = nullptr;
        Ironsights* sights = nullptr;
    };
    Links links() const;
    engine::Animation* meshAnimation() const;
    engine::Animation* cameraAnimation() const;
    const char* sprintClip() const { return PistolSprintAnim ? "PistolSprinting" : "RifleSprinting"; }
    float sprintClipTime() const;  // normalised time of the sprint clip; 0 without it
    void setClipSpeed(engine::Animation* anim, const char* clip, float speed) const;
    void fadeIn(engine::Animation* anim, const char* clip, float speed, float fade, bool rewind) const;
    void playOther(const Clip& clip) const;
    void completeReload();
    void reloadTriggers(const Links& l, float now, bool fireHeld);
    void updateStance(const Links& l, float now, bool fireHeld);
    void sprintAnimation(const Links& l, float now);
    void fadeMuzzle(float now, float dt);
    void meleeSwing();

    int bulletsLefttmp = 0;
    int ammotmp = 150;
    int savedBullets_ = -1;           // the record's magazine as last saved, while enabled
    float muzzleLightIntensity_ = 1;  // the light's authored intensity, restored by each shot
};

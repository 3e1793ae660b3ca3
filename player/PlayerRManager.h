#pragma once
// The arm-model player controller: a body moved by a kinematic character
// capsule, a weapon model held in view, shots cast as rays through the
// crosshair point, a knife, a thrown grenade, a scope, crouching and jumping.
// Its static `player` holds the one player profile of the process, which
// every subsystem reads on either controller path; the game root creates it
// at the first menu-scene load.
//
// The rig binds the buttons it carries (fire `shoot`, knife `DoKnifeShoot`)
// and calls `InitPlayer` with the body's start rotation; without a capsule
// the body does not move. The display's buttons reach the controller a level
// registered (`InLevel`): jump, crouch, reload, zoom, and the gun switches,
// after which `HoldCurrentGun` puts the profile's current gun in hand. A capsule inside the rig moves the rig's root
// with it, so the root (tagged "Player") is always where the player stands. The weapon cycle: ready (enableShoot) ->
// shot -> the weapon animation reports "setShoot"(true) when its clip ends -> ready; a reload completes on that report.
//
// Units: metres, seconds, degrees.
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "game/LevelRig.h"
#include "game/PlayerR.h"

namespace engine {
class CharacterController;
class ParticleSystem;
class Template;
}  // namespace engine

class ArmR;
class EffectsManagerR;
class WeaponManagerR;
class WeaponR;

class PlayerRManager : public engine::Component, public LevelRig {
    ZK_COMPONENT(PlayerRManager, engine::Component)
public:
    static constexpr int kGrenadeGun = 8;            // the grenade slot's gun index
    static constexpr float kJumpRise = 0.3f;         // seconds of rising
    static constexpr float kJumpLength = 0.6f;       // seconds until the next jump may start
    static constexpr float kJumpSpeed = 7;           // metres per second up while rising
    static constexpr float kFallSpeed = 4;           // metres per second down while airborne
    static constexpr float kStickDeadZone = 0.15f;   // stick deflection that moves the body
    static constexpr float kSpeedUpRate = 10;        // metres per second, per second
    static constexpr float kBobLimit = 0.015f;       // metres the weapon bob reaches
    static constexpr float kCrouchDrop = 0.5f;       // metres the body drops when crouching
    static constexpr float kReloadAfterShot = 0.5f;  // seconds after a shot before a reload starts
    static constexpr float kThrowDelay = 1;          // seconds from the grenade shot to the throw
    static constexpr float kThrowForce = 2500;
    static constexpr float kKnifeReach = 2;    // metres, horizontal
    static constexpr float kScopeOffFov = 60;  // field of view without the scope
    static constexpr float kFarClip = 1000;

    static inline std::unique_ptr<PlayerR>& player = PlayerR::profile;
    static engine::Handle<engine::Object> armObj;       // the held-weapon model root ("Arms")
    static engine::Handle<engine::Object> sightObject;  // the scope overlay ("Sight")
    // The controller the display's buttons reach: the level's, once its rig
    // has started (InitPlayer), or the menu's stand-in before.
    static engine::Handle<PlayerRManager> registered;

    WeaponManagerR* weaponManager = nullptr;
    engine::Handle<EffectsManagerR> effectsManager;
    engine::Handle<ArmR> arm;
    engine::Handle<engine::Object> gunObject;         // the weapon model that moves and animates
    engine::Handle<engine::Object> playerController;  // the body; its rotation is the body yaw
    engine::Handle<engine::CharacterController> controller;
    float ccHeight = 0;  // height of the body above the capsule's object
    bool enableShoot = false;
    bool bDraw = false;
    bool bSight = false;     // written through setSight, which tells the display too
    bool bTmpSight = false;  // the scope was left for a shot or reload and comes back when ready
    bool bReload = false;
    WeaponR* weapon = nullptr;
    bool bSwitchW = false;
    float normalMoveSpeed = 6;
    float squatMoveSpeed = 2.5f;
    bool bSquat = false;
    float beginShootTime = 0;
    engine::Handle<engine::Object> shootPos;  // the muzzle point
    int layerMask = engine::kAllLayers;       // layers a shot can hit (bits)
    float moveArmDistance = 0;
    engine::Handle<engine::ParticleSystem> fireEffect;
    float stepD = 0.04f;                     // bob speed; its sign is the bob's direction
    std::shared_ptr<engine::Template> bomb;  // the thrown grenade
    bool bJump = false;
    float beginDoJump = 0;

    static void bind(engine::ClassBinder<PlayerRManager>& b);
    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

    // ---- The level's rig (LevelRig), registered once the controller is in the level ----
    void Reload() override { ReloadGun(true); }
    void Crouch() override { ToggleCrouch(); }
    void TakeGun(int) override { HoldCurrentGun(); }
    bool RedrawsOnTake() const override { return true; }
    bool Zoom() override {
        DoSniper();
        return true;
    }
    bool ScopeOnSlider() const override { return true; }
    bool SliderShown() const override { return bSight || bTmpSight; }
    void SliderMoved() override {
        if (bSight) switchSightOrNo();
    }

    void InitPlayer(engine::Vec3 rotation);
    // The controller of the running level on this path (it registered in
    // the profile and has a body); nullptr on the first-person path.
    static PlayerRManager* InLevel();
    static PlayerRManager* Registered() { return registered.get(); }
    static void Register(PlayerRManager* pm);
    // Raises or lowers the sights; the display reads it from LevelState::sightRaised.
    void setSight(bool on);
    // Puts the profile's current gun in hand: its record is the one fired,
    // reloaded and counted, and the held model becomes that gun's own model
    // (the catalogue's `pref`), drawn. Leaves the scope. A gun that has no
    // model keeps the one in hand.
    void HoldCurrentGun();
    // A gun may change hands: not in the middle of a reload, which would
    // leave the clip half in.
    bool CanChangeGun() const override { return !bReload; }
    // Crouches when standing, stands up when crouched.
    void ToggleCrouch();
    void shoot();
    void DoKnifeShoot();
    // True when the request was handled (started, swallowed or refused with a
    // message); false when there is nothing to reload, so a shot may go on.
    bool ReloadGun(bool qz);
    void DoSniper();
    void DoTmpNoSight(bool reload = false);
    void switchSightOrNo();
    void DoHide();
    void DoNoHide();
    void Jump() override;
    void DoJump();
    void MovePlayer();
    void MoveGuns();
    void huiFuMoveGuns();
    void SpeedUp();
    void SetShoot(bool b) { setShoot(b); }
    void setShoot(bool b);
    void ShootSoundAndAnim();
    void doShoot();
    void ThrowBomb();
    bool isJuji() const;
    bool isKnife() const;
    void ApplyDamage(float lv);
    static PlayerR* GetPlayer() { return player.get(); }

private:
    // Moves the capsule as far as it can go along `displacement` (world
    // space); a capsule inside this object's rig carries the whole rig.
    void moveCapsule(const engine::Vec3& displacement);
    // The ray through the crosshair (or the scope's point), along layerMask.
    bool castShot(engine::RaycastHit& hit) const;
    // The break-bomb mode's defuse aim test, each frame: the shot ray's aim, reported to the mode.
    void aimAtBomb();
    // The shot's hit (shot::Dispatch); for an enemy's head or body collider
    // also the blood effect and a hit counted, and true.
    bool hitGangster(const engine::RaycastHit& hit);
    engine::Object* muzzle();
    // Swaps the held model for `model` (a weapon model template), keeping the
    // muzzle flash on the new model's muzzle point.
    void holdModel(const engine::Template& model);
    // The guns the player carries start a level loaded.
    void loadCarriedGuns();
};

#pragma once
// The first-person player body: takes damage scaled by the profile's
// defence, flashes the display, plays pain sounds, kicks the camera and
// loses the level when health reaches zero; runs the zoom from the display's
// one-shot zoom flag, keeps the crosshair and casts the use ray that picks up
// items. Health is the profile's `blood`; nothing of it is kept here.
//
// Its physics step runs after the walker's and the weapons' and ends by
// clearing the display's one-shot flags bZoom, bCrouch and bJump, which is
// what makes them one-shot for those two.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace engine {
class AudioClip;
class AudioSource;
class Template;
class Texture;
}  // namespace engine
class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;

class FPSPlayer : public engine::Component {
    ZK_COMPONENT(FPSPlayer, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using TemplateRef = std::shared_ptr<engine::Template>;
    using TextureRef = std::shared_ptr<engine::Texture>;

    std::vector<engine::Handle<engine::Object>> children;  // disabled on a restart
    engine::Handle<engine::Object> weaponCameraObj, weaponObj;
    TemplateRef painFadeObj, levelLoadFadeObj;
    TemplateRef healthGuiObj, helpGuiObj, PickUpGuiObj, CrosshairGuiObj;
    engine::Handle<engine::Object> healthGuiObjInstance, helpGuiObjInstance, PickUpGuiObjGuiObjInstance,
        CrosshairGuiObjInstance;
    std::vector<engine::Handle<engine::AudioSource>> aSources;
    engine::Transform* mainCamTransform = nullptr;
    float maximumHitPoints = 200;
    float gotHitTimer = -1;  // earliest time of the next pain sound
    engine::Color PainColor{0.75f, 0, 0, 0.5f};
    float painScreenKickAmt = 0.016f;
    float bulletTimeSpeed = 0.35f;
    float pausedTime = 0;
    bool bulletTimeActive = false;
    bool zoomBtnState = true;
    float zoomStopTime = 0;
    bool zoomed = false;
    float zoomStart = -2, zoomEnd = 0;
    bool zoomStartState = false, zoomEndState = false;
    float zoomDelay = 0.4f;
    bool crosshairEnabled = true, crosshairVisibleState = true, crosshairTextureState = false, useSwapReticle = true;
    TextureRef aimingReticle, pickupReticle, swapReticle, noPickupReticle, pickupTex;
    engine::Color pickupReticleColor = engine::Color::white(), reticleColor = engine::Color::white();
    int rayMask = engine::kAllLayers;
    bool pickUpBtnState = true;
    bool restarting = false;
    Clip painLittle, painBig, painDrown, gasp, catchBreath, die, dieDrown, jumpfx, enterBulletTimeFx, exitBulletTimeFx;
    bool useAxisInput = false;
    // Key bindings (Key::None: unbound).
    engine::Key moveForward{}, moveBack{}, strafeLeft{}, strafeRight{}, jump{}, crouch{}, sprint{}, fire{}, zoom{},
        reload{}, fireMode{}, holsterWeapon{}, selectNextWeapon{}, selectPreviousWeapon{}, selectWeapon1{},
        selectWeapon2{}, selectWeapon3{}, selectWeapon4{}, selectWeapon5{}, selectWeapon6{}, selectWeapon7{},
        selectWeapon8{}, selectWeapon9{}, selectWeapon10{}, dropWeapon{}, use{}, moveObject{}, throwObject{},
        enterBulletTime{}, showHelp{}, restartScene{}, pauseGame{}, exitGame{};

    // The level's maximum health: the highest health seen since the level
    // began, which is the starting health (healing never raises it).
    float maxBlood = 0;

    static void bind(engine::ClassBinder<FPSPlayer>& b);

    void onCreate() override;
    void onFrame() override;
    void onPhysicsStep() override;

    void ApplyDamage(float damage);
    // Raises health by healAmt up to the level's maximum; true when it healed.
    bool HealPlayer(float healAmt);
    void Die();
    void UpdateReticle(bool reticleType);
    void FixedUpdateDelay();

    static bool held(engine::Key k) { return k != engine::Key::None && engine::Input::key(k); }
    static bool pressed(engine::Key k) { return k != engine::Key::None && engine::Input::keyDown(k); }

private:
    void flashDisplay();
    void playPain(float effective, bool drowningNow);
    void kickCamera(float effective);
    void updateZoom(FPSRigidBodyWalker& walker, WeaponBehavior* weapon, float now);
    void updateCrosshair(WeaponBehavior* weapon, float now);
    void useRay(FPSRigidBodyWalker& walker, PlayerWeapons* weapons, WeaponBehavior* weapon, float now);
    void restart();

    bool zoomRequest_ = false;  // last step's zoom request, for its edges
};

/*
 * Runs the player in levels where a weapon model is held in view: each gameplay frame it fires
 * while the button is held, applies jump and fall, and turns the stick into capsule movement.
 * InitPlayer has to run first, because onFrame does nothing until the capsule's controller is
 * found. A shot goes from shoot through ReloadGun to doShoot, and castShot finds what a bullet or
 * the knife meets. The flags enableShoot, bReload, bSight and bTmpSight link these steps: an
 * animation's call to setShoot finishes a reload and brings back a lowered scope.
 */
#include "player/PlayerRManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameR.h"
#include "game/GameResR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameState.h"
#include "game/GameStringR.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/PropManagerR.h"
#include "game/ToolsR.h"
#include "game/WeaponManagerR.h"
#include "player/ArmR.h"
#include "player/EffectsManagerR.h"
#include "player/FireBtnClick.h"
#include "player/Joystick.h"
#include "player/MoveR.h"
#include "player/ShotDispatch.h"

using namespace engine::literals;

engine::Handle<engine::Object> PlayerRManager::armObj;
engine::Handle<engine::Object> PlayerRManager::sightObject;
engine::Handle<PlayerRManager> PlayerRManager::registered;

ZK_PROCESS_STATE_VALUES(PlayerRManager, PlayerRManager::armObj, PlayerRManager::sightObject,
                        PlayerRManager::registered);
// player is a reference to PlayerR::profile, so this frees the shared profile itself, not
// something owned by this class.
ZK_PROCESS_STATE(PlayerRManager) { PlayerRManager::player.reset(); }

namespace {

float now() { return static_cast<float>(engine::Time::time()); }

GameSoundResPlayR* sounds() { return GameSoundResPlayR::gameSoundResPlayR.get(); }

void showMessage(const std::string& text) { LevelDisplay::current().ShowMessage(text); }

void dryFire() {
    if (GameSoundResPlayR* s = sounds()) s->DryFire();
}

void refreshDisplay() { LevelDisplay::current().RefreshPlayData(); }

// Gives -1 when there is no profile, so the result must not be used as an array index unchecked.
int curGun() { return PlayerRManager::player ? PlayerRManager::player->curSelectedGun : -1; }

PropR* selectedGrenade() { return GameR::propManager ? GameR::propManager->getCurSelectedGrenades() : nullptr; }

void moveBy(engine::Object& o, const engine::Vec3& d) { o.transform().setPosition(o.transform().position() + d); }

}  // namespace

// The strings are the interface: doShoot schedules ThrowBomb by name and the weapon animation
// reports through setShoot. Renaming one here still compiles but breaks that link.
void PlayerRManager::bind(engine::ClassBinder<PlayerRManager>& b) {
    b.field("gunObject", &PlayerRManager::gunObject);
    b.field("playerController", &PlayerRManager::playerController);
    b.field("normalMoveSpeed", &PlayerRManager::normalMoveSpeed, {0.5, 20});  // m/s
    b.field("squatMoveSpeed", &PlayerRManager::squatMoveSpeed, {0.5, 20});
    b.field("shootPos", &PlayerRManager::shootPos);
    b.field("layerMask", &PlayerRManager::layerMask);
    b.field("stepD", &PlayerRManager::stepD);
    b.field("bomb", &PlayerRManager::bomb);
    b.method("InitPlayer", &PlayerRManager::InitPlayer);
    b.method("shoot", &PlayerRManager::shoot);
    b.method("DoKnifeShoot", &PlayerRManager::DoKnifeShoot);
    b.method("DoSniper", &PlayerRManager::DoSniper);
    b.method("DoHide", &PlayerRManager::DoHide);
    b.method("DoNoHide", &PlayerRManager::DoNoHide);
    b.method("Jump", &PlayerRManager::Jump);
    b.method("SetShoot", &PlayerRManager::SetShoot);
    b.method("setShoot", &PlayerRManager::setShoot);
    b.method("ThrowBomb", &PlayerRManager::ThrowBomb);
    b.method("ApplyDamage", &PlayerRManager::ApplyDamage);
}

void PlayerRManager::onCreate() {
    weaponManager = GameR::weaponManager.get();
    effectsManager = EffectsManagerR::inLevel;
    arm = ArmR::inLevel;
    engine::Log::infof("cur select gun:", curGun());

    GameResR* res = GameResR::inLevel.get();
    engine::ParticleSystem* flash = res ? res->fireEffect.get() : nullptr;
    engine::Object* muzzlePoint = shootPos.get();
    if (flash && muzzlePoint) {
        // The copy becomes a child of the muzzle point so that it follows the gun, and it is
        // stopped at once so that no flash shows before the first shot. Later shots replay this
        // one effect.
        if (engine::Object* copy = engine::instantiate(flash->object(), muzzlePoint->transform().position(),
                                                       muzzlePoint->transform().rotation(), muzzlePoint)) {
            fireEffect = copy->getComponent<engine::ParticleSystem>();
            if (fireEffect) fireEffect->stop();
        }
    }
    engine::Object* gun = gunObject.get();
    if (gun && gun->parent())
        if (auto* cam = gun->parent()->getComponent<engine::Camera>()) cam->farClipPlane = kFarClip;
}

// The order matters: the controller is found before Register, which hands this object to LevelRig
// only when there is one, and magazines are loaded before HoldCurrentGun refreshes the display.
void PlayerRManager::InitPlayer(engine::Vec3 rotation) {
    if (engine::Object* body = playerController.get()) body->transform().setEulerAngles(rotation);
    engine::Object* capsuleObj = world().findWithTag("PlayerObj");
    controller = capsuleObj ? capsuleObj->getComponent<engine::CharacterController>() : nullptr;
    if (player) player->playerController = playerController;
    // Measured while standing, so that DoNoHide can put the body back. With the body at height 1.6
    // and the capsule at 0.9, ccHeight is 0.7.
    if (playerController && capsuleObj)
        ccHeight = playerController->transform().position().y - capsuleObj->transform().position().y;

    if (!sightObject) sightObject = world().findWithTag("Sight");
    if (engine::Object* sight = sightObject.get()) sight->setActive(false);
    if (!armObj) armObj = world().findWithTag("Arms");
    if (engine::Object* arms = armObj.get(); arms && !arms->activeSelf()) arms->setActive(true);

    // With the flag already down, HoldCurrentGun skips its own scope-lowering step.
    setSight(false);
    Register(this);
    loadCarriedGuns();
    HoldCurrentGun();
}

void PlayerRManager::Register(PlayerRManager* pm) {
    registered = pm;
    // The display's buttons act on the rig once its controller is in the
    // level (InLevel); until then they are held for the rig to read.
    if (pm && pm->controller) LevelRig::set(pm);
}

void PlayerRManager::onDestroy() { LevelRig::unset(this); }

// Changes the two flags only. Camera, overlay and gun model follow when switchSightOrNo is called
// afterwards.
void PlayerRManager::setSight(bool on) {
    bSight = on;
    LevelState::sightRaised = on;
}

PlayerRManager* PlayerRManager::InLevel() {
    PlayerRManager* pm = registered.get();
    return pm && pm->controller ? pm : nullptr;
}

void PlayerRManager::loadCarriedGuns() {
    // A fresh install seeds every gun's spare clips but no magazine, and
    // nothing else on this path loads one: a gun that would come to the level
    // empty is loaded from its record's magazine size, as the first-person
    // weapon loads its own.
    if (!weaponManager) return;
    // The grenade index is skipped because its stock is the grenade's count, not a magazine.
    for (int g : {weaponManager->getCurSelectedMainGun(), weaponManager->getCurSelectedSubGun(), curGun()}) {
        WeaponR* w = g == kGrenadeGun ? nullptr : weaponManager->GetWeapon(g);
        if (w) w->loadIfEmpty();
    }
}

// The gun is not ready when this returns: enableShoot stays false until an animation calls
// setShoot(true).
void PlayerRManager::HoldCurrentGun() {
    if (bSight) {
        setSight(false);
        switchSightOrNo();
    }
    // Otherwise a scope lowered for the old gun's shot would come up on the new gun at its first
    // setShoot call.
    bTmpSight = false;
    // Only a gun handed over from outside (a weapon trial) comes mid-reload:
    // the old model's clip is gone with it, and its spare clip stays spare.
    bReload = false;
    weapon = weaponManager ? weaponManager->GetCurSelectWeapon() : nullptr;
    engine::Object* held = gunObject.get();
    // The object's name tells which model is held, because holdModel copies the template's name
    // onto it. Taking the same gun again keeps the model and only repeats the draw.
    if (weapon && weapon->pref && (!held || held->name() != weapon->pref->name())) holdModel(*weapon->pref);
    enableShoot = false;
    bDraw = true;
    // Sent after the swap, so the new model gets the messages.
    object().broadcastMessage("draw"_name);
    object().broadcastMessage("BoltpullSound"_name);
    refreshDisplay();
}

// The new model hangs where the old one did, or under the arms when there is no such parent. With
// neither, it returns before changing anything.
void PlayerRManager::holdModel(const engine::Template& model) {
    engine::Object* old = gunObject.get();
    engine::Object* holder = old && old->parent() ? old->parent() : armObj.get();
    if (!holder) return;
    engine::Object& gun = engine::instantiate(model, holder);
    // The animation drivers tell the models apart by their names.
    gun.setName(model.name());
    engine::Object* point = gun.findChild("shootPos");
    // The flash has to leave the old model before that model is destroyed. Zeroing its local
    // position and rotation seats it exactly on the new muzzle point.
    if (engine::ParticleSystem* flash = fireEffect.get(); flash && point) {
        flash->transform().setParent(&point->transform(), false);
        flash->transform().setLocalPosition({0, 0, 0});
        flash->transform().setLocalRotation(engine::Quat{1, 0, 0, 0});
    }
    gunObject = &gun;
    // Null when the model has no such child; muzzle() then searches the level by name.
    shootPos = point;
    // The new model starts without bob. Keeping the old total would make huiFuMoveGuns pull it
    // back by a distance it never moved.
    moveArmDistance = 0;
    if (old) {
        // Out of the way at once: the draw that follows is for the new model only.
        old->setActive(false);
        world().destroy(*old);
    }
}

void PlayerRManager::ToggleCrouch() {
    if (bSquat) DoNoHide();
    else DoHide();
}

void PlayerRManager::onFrame() {
    if (GameR::gameState != GameState::GAMEPLAY || !controller) return;
    engine::CharacterController& cc = *controller;
    const float dt = engine::Time::deltaTime();
    // The level's fire button held: shots at the gun's own rate (the rig's
    // own button fires one a tap).
    if (FireBtnClick::held()) shoot();
    // Rise and fall add up: while airborne in a jump the player gains 7 - 4 = 3 metres per second,
    // roughly 0.9 m over the 0.3 s rise, then comes down at 4.
    if (bJump) DoJump();
    if (!cc.isGrounded()) moveCapsule({0, -kFallSpeed * dt, 0});
    aimAtBomb();

    if (engine::Device::isEditor()) {
        Joystick* stick = MoveR::inLevel ? MoveR::inLevel->leftJoystick.get() : nullptr;
        using engine::Input;
        using engine::Key;
        engine::Vec2 keys{0, 0};
        // The keys overwrite the stick's position, so MovePlayer needs no keyboard path of its
        // own. One key counts at a time, W first, and 0.5 is well past the dead zone of 0.15.
        if (Input::key(Key::W)) keys.y = 0.5f;
        else if (Input::key(Key::S)) keys.y = -0.5f;
        else if (Input::key(Key::A)) keys.x = -0.5f;
        else if (Input::key(Key::D)) keys.x = 0.5f;
        if (stick) stick->position = keys;
        if (keys == engine::Vec2{0, 0}) {
            huiFuMoveGuns();
            if (player) player->moveSpeed = 0;
            return;
        }
    }
    MovePlayer();
}

// A bomb the view's shot ray meets is defused while fire is held on it.
void PlayerRManager::aimAtBomb() {
    LevelRules& rules = LevelRules::current();
    if (!rules.TakesAim()) return;
    engine::RaycastHit hit;
    // A miss is reported as a null target, so the rules also learn that the aim has left the bomb
    // while fire is still held.
    if (FireBtnClick::held()) rules.PlayerAimsAt(castShot(hit) ? hit.object() : nullptr);
    else rules.PlayerStopsAiming();
}

// The rise ends after 0.3 s, but bJump stays set until 0.6 s have passed, and Jump refuses a new
// jump until then.
void PlayerRManager::DoJump() {
    const float since = now() - beginDoJump;
    if (since < kJumpRise) moveCapsule({0, kJumpSpeed * engine::Time::deltaTime(), 0});
    if (since > kJumpLength) bJump = false;
}

void PlayerRManager::MovePlayer() {
    const Joystick* stick = MoveR::inLevel ? MoveR::inLevel->leftJoystick.get() : nullptr;
    const engine::Vec2 p = stick ? stick->position : engine::Vec2{0, 0};
    // One axis past the dead zone is enough: (0.1, 0.2) moves, (0.1, 0.1) does not. Resetting
    // moveSpeed makes the next start build up from zero.
    if (std::fabs(p.y) < kStickDeadZone && std::fabs(p.x) < kStickDeadZone) {
        if (player) player->moveSpeed = 0;
        huiFuMoveGuns();
        return;
    }
    MoveGuns();
    SpeedUp();
    engine::Object* body = playerController.get();
    if (!body || !controller || !player) return;
    // Normalizing keeps the direction only, so a half-pushed stick is as fast as a full one. The
    // dead-zone test rules out a zero vector, which would normalize to NaN.
    engine::Vec3 dir = glm::normalize(engine::kForward * p.y + engine::kRight * p.x);
    dir = body->transform().transformDirection(dir);
    // The vertical part is dropped so that a tilted body cannot lift or sink the capsule.
    moveCapsule(engine::Vec3{dir.x, 0, dir.z} * engine::Time::deltaTime() * player->moveSpeed);
    if (!bSquat)
        if (GameSoundResPlayR* s = sounds()) s->footStep();
}

void PlayerRManager::moveCapsule(const engine::Vec3& displacement) {
    engine::CharacterController* cc = controller.get();
    if (!cc) return;
    engine::Transform& capsule = cc->transform();
    const engine::Vec3 rest = capsule.localPosition();
    const engine::Vec3 from = capsule.position();
    // The move may stop short at an obstacle, so the distance covered is measured below instead of
    // being taken from displacement.
    cc->move(displacement);
    // The rig's root is what the level and the enemies know as the player: it
    // takes the capsule's motion, and the capsule keeps its place under it.
    engine::Object& rig = object();
    if (&cc->object() == &rig || !capsule.isChildOf(rig.transform())) return;
    const engine::Vec3 moved = capsule.position() - from;
    // The capsule goes back to its local place before the rig moves, or it would travel the
    // distance twice. After a 0.1 m move it is 0.1 m further on in the world and unchanged under
    // the rig.
    capsule.setLocalPosition(rest);
    moveBy(rig, moved);
}

// At 10 metres per second, per second, the default standing speed of 6 takes about 0.6 s to reach.
// The last step may pass the target a little, and the next call sets it back. A speed above the
// target, as after crouching, drops at once.
void PlayerRManager::SpeedUp() {
    if (!player) return;
    const float target = bSquat ? squatMoveSpeed : normalMoveSpeed;
    if (target <= player->moveSpeed) player->moveSpeed = target;
    else player->moveSpeed += kSpeedUpRate * engine::Time::deltaTime();
}

// Slides the gun along its own forward axis and adds up the offset for huiFuMoveGuns to undo. With
// stepD 0.04 at 60 frames per second a step is about 0.00067 m, so one way takes about 0.38 s.
void PlayerRManager::MoveGuns() {
    float step = engine::Time::deltaTime() * stepD;
    // Caps the step of a very long frame at one full swing.
    if (std::fabs(step) > 0.016f) step = step > 0 ? kBobLimit : -kBobLimit;
    moveArmDistance += step;
    if (engine::Object* gun = gunObject.get()) moveBy(*gun, gun->transform().forward() * step);
    // The sign is set by the end reached, not flipped, so two frames beyond the same end cannot
    // send the gun further out.
    if (moveArmDistance >= kBobLimit) stepD = -std::fabs(stepD);
    else if (moveArmDistance <= 0) stepD = std::fabs(stepD);
}

// A single move undoes the whole bob, because each step went along this same axis.
void PlayerRManager::huiFuMoveGuns() {
    if (moveArmDistance == 0) return;
    if (engine::Object* gun = gunObject.get()) moveBy(*gun, -gun->transform().forward() * moveArmDistance);
    moveArmDistance = 0;
}

void PlayerRManager::DoHide() {
    // Crouching again while crouched would sink the body another step.
    if (bSquat) return;
    // Only the body sinks; the capsule keeps its place, which is what DoNoHide measures from.
    if (engine::Object* body = playerController.get()) moveBy(*body, {0, -kCrouchDrop, 0});
    if (player) player->moveSpeed = squatMoveSpeed;
    bSquat = true;
}

// The height is worked out from the capsule instead of adding kCrouchDrop, so calling this while
// standing changes no height. With the capsule at 0.9 and ccHeight 0.7, a body at 1.1 returns to
// 1.6.
void PlayerRManager::DoNoHide() {
    engine::Object* body = playerController.get();
    if (body && controller) {
        engine::Vec3 p = body->transform().position();
        p.y = controller->transform().position().y + ccHeight;
        body->transform().setPosition(p);
    }
    if (player) player->moveSpeed = normalMoveSpeed;
    bSquat = false;
}

// Only starts the timer; DoJump does the lifting in the frames that follow.
void PlayerRManager::Jump() {
    if (bSquat || bJump) return;
    bJump = true;
    beginDoJump = now();
}

// Applies bSight and does not toggle it, so the flag must be set first. Repeated calls are fine:
// SliderMoved uses one to apply a new GameR::fov while the scope is up.
void PlayerRManager::switchSightOrNo() {
    engine::Camera* cam = engine::Camera::mainCamera();
    engine::Object* pose = world().find(bSight ? "CameraSight" : "CameraMain");
    if (cam) {
        if (pose) cam->transform().setRotation(pose->transform().rotation());
        cam->fieldOfView = bSight ? GameR::fov : kScopeOffFov;
    }
    if (engine::Object* sight = sightObject.get()) sight->setActive(bSight);
    if (engine::Object* gun = gunObject.get()) gun->setActive(!bSight);
    if (engine::Object* arms = armObj.get()) arms->setActive(!bSight);
    // A hidden gun cannot play the clip that would report setShoot, so it is made ready here.
    if (bSight) enableShoot = true;
}

void PlayerRManager::DoSniper() {
    if (!LevelState::InputLive()) return;
    if (GameSoundResPlayR* s = sounds()) s->SwitchShotSound();
    // While bTmpSight is set the scope is due back by itself, so another press is ignored.
    if (!weaponManager || !weaponManager->isJujiCurSelectGun() || bTmpSight) return;
    if (bReload) {
        // The scope hides the model, and a hidden model's reload clip stands
        // still: the reload would never end. The scope comes up once it has.
        bTmpSight = true;
        return;
    }
    setSight(!bSight);
    switchSightOrNo();
}

// Shot and reload clips need the gun model visible, so the scope is lowered and bTmpSight
// remembers to raise it in setShoot. For guns outside isJuji this leaves enableShoot alone, and
// shootingInterval spaces their shots.
void PlayerRManager::DoTmpNoSight(bool) {
    if (!isJuji()) return;
    if (bSight) {
        setSight(false);
        switchSightOrNo();
        bTmpSight = true;
    }
    enableShoot = false;
}

void PlayerRManager::setShoot(bool b) {
    enableShoot = b;
    if (bTmpSight) {
        setSight(true);
        switchSightOrNo();
        bTmpSight = false;
    }
    // The clip is spent only now, so a reload cut short by a gun change costs nothing. Reloading
    // at 12 of 30 rounds with 3 clips ends at 30 and 2: the 12 are not carried over.
    if (bReload) {
        if (weapon) {
            weapon->setBullets(weapon->bulletsPerClip, false);
            weapon->setClips(weapon->clips - 1, false);
        }
        bReload = false;
        refreshDisplay();
    }
}

// qz is true for a reload asked for by button and false for the check before a shot. At 12 of 30
// rounds, false lets the shot go on while true starts a reload.
bool PlayerRManager::ReloadGun(bool qz) {
    // Nothing to do outside play; "handled", so no shot follows either.
    if (!LevelState::InputLive()) return true;
    if (isKnife()) return false;
    // A second request while reloading changes nothing and says nothing.
    if (bReload) return true;
    if (curGun() == kGrenadeGun) {
        // Grenades have no magazine: with stock left the throw goes on, otherwise the player gets
        // a message.
        const PropR* grenade = selectedGrenade();
        if (grenade && grenade->count > 0) return false;
        dryFire();
        showMessage(GameStringR::noBombs);
        return true;
    }
    if (!weapon) return false;
    if (!qz && weapon->bullets > 0) return false;
    if (qz && weapon->bullets >= weapon->bulletsPerClip) return false;
    if (weapon->clips <= 0) {
        dryFire();
        showMessage(GameStringR::noBullets);
        return true;
    }
    // Swallowed this soon after a shot. While fire is held and the gun is ready, shoot() asks
    // again each frame, so the reload starts once 0.5 s have passed.
    if (now() - beginShootTime < kReloadAfterShot) return true;
    // Done before the messages below, so that the gun model is active when they reach it.
    DoTmpNoSight(true);
    bReload = true;
    object().broadcastMessage("reload"_name);
    object().broadcastMessage("ClipSound"_name);
    enableShoot = false;
    return true;
}

void PlayerRManager::shoot() {
    // ReloadGun comes last because it can start a reload, which must not happen before the weapon
    // is ready.
    if (!LevelState::InputLive() || !enableShoot || ReloadGun(false)) return;
    const float interval = weapon ? weapon->shootingInterval : 0;
    if (now() - beginShootTime < interval) return;
    beginShootTime = now();
    doShoot();
}

void PlayerRManager::doShoot() {
    // The shot sound comes from the held model's sound controller, like the
    // reload's magazine sound: the player object itself answers neither.
    object().broadcastMessage("ShootSound"_name);
    shot::CountShot();
    if (curGun() == kGrenadeGun) {
        // The grenade's stock is the selected grenade's count alone.
        if (now() - LevelState::gStartCoolTime <= LevelState::gCoolTime) {
            showMessage(GameStringR::gCooling);
            return;
        }
        LevelState::gStartCoolTime = now();
        // The stock falls now, but the grenade appears when ThrowBomb runs kThrowDelay later.
        // Clearing enableShoot keeps a held button from throwing another meanwhile.
        invoke("ThrowBomb"_name, kThrowDelay);
        enableShoot = false;
        if (PropR* grenade = selectedGrenade()) grenade->setCount(grenade->count - 1, false);
        object().broadcastMessage("shoot1"_name);
        refreshDisplay();
        return;
    }
    // ReloadGun(false) lets a firearm through only with rounds left, so this goes from 1 to 0 at
    // the lowest; the next shoot() then reloads.
    if (weapon) --weapon->bullets;
    if (!isJuji()) {
        muzzle();
        if (engine::ParticleSystem* flash = fireEffect.get()) flash->play();
    }
    engine::RaycastHit hit;
    // hitGangster also delivers the hit, so it must run before the tag is tested. The tag only
    // decides whether the wall effect is shown.
    if (castShot(hit) && !hitGangster(hit) && hit.tag() != "Medical")
        if (EffectsManagerR* fx = effectsManager.get()) fx->PlayHitWallEffect(hit.point);
    ShootSoundAndAnim();
    // This path's fire button is tapped, not held: the display counts each shot.
    refreshDisplay();
}

engine::Object* PlayerRManager::muzzle() {
    if (!shootPos) shootPos = world().find("shootPos");
    return shootPos.get();
}

// The ray starts from the camera and not the muzzle, so shots go where the crosshair points.
// Without a camera or arm it returns false, and hit must not be read.
bool PlayerRManager::castShot(engine::RaycastHit& hit) const {
    const engine::Camera* cam = engine::Camera::mainCamera();
    const ArmR* a = arm.get();
    if (!cam || !a) return false;
    const engine::Ray ray = cam->screenPointToRay(bSight ? a->armSightVec3 : a->armVec3);
    return engine::Physics::raycast(ray, hit, engine::kInfinity, layerMask);
}

// The dispatch runs for whatever object was struck, so false means no enemy was hit, not that
// nothing happened.
bool PlayerRManager::hitGangster(const engine::RaycastHit& hit) {
    engine::Object* o = hit.object();
    if (!o || shot::Dispatch(*o, shot::GunInHand()) != shot::Struck::Enemy) return false;
    if (EffectsManagerR* fx = effectsManager.get()) fx->PlayBloodOutEffect(hit.point);
    shot::CountHit();
    return true;
}

// The scope is lowered first, because the shot clip needs an active model.
void PlayerRManager::ShootSoundAndAnim() {
    DoTmpNoSight();
    if (engine::Object* gun = gunObject.get()) gun->sendMessage("shoot1"_name);
}

// The direction is read at the moment of the throw, so a player who turns during the delay throws
// the new way.
void PlayerRManager::ThrowBomb() {
    engine::Object* from = muzzle();
    if (!bomb || !from) return;
    engine::Object& grenade = engine::instantiate(*bomb, from->transform().position(), engine::Quat{1, 0, 0, 0});
    engine::Object* body = playerController.get();
    if (auto* rb = grenade.getComponent<engine::RigidBody>(); rb && body)
        rb->addForce(body->transform().forward() * kThrowForce);
}

void PlayerRManager::DoKnifeShoot() {
    if (!LevelState::InputLive()) return;
    engine::RaycastHit hit;
    // The knife works on enemies only: a medical kit in reach stays.
    const bool inReach = castShot(hit) && hit.object() && hit.tag() != "Medical" &&
                         ToolsR::Distance2Pos(hit.point, transform().position()) <= kKnifeReach;
    // Out of reach, hitGangster is not called, so a distant enemy is neither struck nor counted.
    // The swing plays either way.
    object().broadcastMessage(inReach && hitGangster(hit) ? "ShootSound"_name : "ShootEmptySound"_name);
    ShootSoundAndAnim();
}

bool PlayerRManager::isJuji() const { return WeaponManagerR::isJuji(curGun()); }
bool PlayerRManager::isKnife() const { return WeaponManagerR::isKnife(curGun()); }

void PlayerRManager::ApplyDamage(float lv) {
    // A level that has ended is not lost a second time.
    if (GameR::gameState != GameState::GAMEPLAY || !player || LevelState::over) return;
    player->blood -= lv;
    // Health is set to zero before the level ends: 8 health and 10 damage leave 0, not -2.
    if (player->blood <= 0) {
        player->blood = 0;
        LevelRules::current().EndLevel(LevelEnd::PlayerDied);
    }
    refreshDisplay();
}

ZK_REGISTER_COMPONENT(PlayerRManager)

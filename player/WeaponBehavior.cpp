/*
 * Runs one first-person weapon: it turns the held fire button into shots, keeps the ammunition and
 * drives reloads and poses. onEnable loads the slot's record into the fields. onFrame calls Fire,
 * which checks the conditions and starts the shot and shell routines, while onPhysicsStep starts
 * or cancels Reload and updates canShoot, which Fire reads. The steps meet in shootStartTime,
 * canShoot and the sights' reloading flag. Counts go through the bulletsLeft and ammo pairs, which
 * choose between the gun's record, the grenade stock and plain fields.
 */
#include "player/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameResR.h"
#include "game/GameSoundResPlayR.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/PropR.h"
#include "game/WeaponManagerR.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/FPSTexts.h"
#include "player/FireBtnClick.h"
#include "player/Ironsights.h"
#include "player/MoveR.h"
#include "player/PlayerRManager.h"
#include "player/PlayerWeapons.h"
#include "player/ShellEjection.h"
#include "player/ShotDispatch.h"
#include "player/SmoothMouseLook.h"
#include "player/WeaponEffects.h"

using namespace engine::literals;

using engine::Time;
using engine::Vec3;

namespace {

// A missing player counts as dead, which keeps the reload triggers and the muzzle fade from
// running.
float health() { return PlayerRManager::player ? PlayerRManager::player->blood : 0; }
float now() { return static_cast<float>(Time::time()); }

constexpr const char* kCameraReloadClips[] = {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol",
                                              "CameraReloadSingle", "CameraSwitch"};

}  // namespace

void WeaponBehavior::bind(engine::ClassBinder<WeaponBehavior>& b) {
    b.order(110);  // after the walker, before the player body
    b.method("Fire", &WeaponBehavior::Fire);
    b.method("SetAmmo", &WeaponBehavior::SetAmmo);
    b.method("FireOneShot", &WeaponBehavior::FireOneShot);
    b.method("SpawnShell", &WeaponBehavior::SpawnShell);
    b.method("Reload", &WeaponBehavior::Reload);
    b.method("BomeToReady", &WeaponBehavior::BomeToReady);
    b.method("ShowWp", &WeaponBehavior::ShowWp);
    b.method("HideWp", &WeaponBehavior::HideWp);
    b.field("MuzzleFlash", &WeaponBehavior::MuzzleFlash);
    b.field("MuzzleFlash2", &WeaponBehavior::MuzzleFlash2);
    b.field("haveWeapon", &WeaponBehavior::haveWeapon);
    b.field("weaponNumber", &WeaponBehavior::weaponNumber);
    b.field("playerObj", &WeaponBehavior::playerObj);
    b.field("weaponObj", &WeaponBehavior::weaponObj);
    b.field("weaponMesh", &WeaponBehavior::weaponMesh);
    b.field("gun1Mesh", &WeaponBehavior::gun1Mesh);
    b.field("gun2Mesh", &WeaponBehavior::gun2Mesh);
    b.field("weaponDropObj", &WeaponBehavior::weaponDropObj);
    b.field("cameraObj", &WeaponBehavior::cameraObj);
    b.field("showAimingCrosshair", &WeaponBehavior::showAimingCrosshair);
    b.field("droppable", &WeaponBehavior::droppable);
    b.field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps);
    b.field("canZoom", &WeaponBehavior::canZoom);
    b.field("zoomFOV", &WeaponBehavior::zoomFOV);
    b.field("PistolSprintAnim", &WeaponBehavior::PistolSprintAnim);
    b.field("projectileCount", &WeaponBehavior::projectileCount);
    b.field("fireModeSelectable", &WeaponBehavior::fireModeSelectable);
    b.field("semiAuto", &WeaponBehavior::semiAuto);
    b.field("fireableUnderwater", &WeaponBehavior::fireableUnderwater);
    b.field("unarmed", &WeaponBehavior::unarmed);
    b.field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay);
    b.field("range", &WeaponBehavior::range);
    b.field("fireAnimSpeed", &WeaponBehavior::fireAnimSpeed);
    b.field("force", &WeaponBehavior::force);
    b.field("bulletMask", &WeaponBehavior::bulletMask);
    b.field("maxAmmo", &WeaponBehavior::maxAmmo);
    b.field("reloadTime", &WeaponBehavior::reloadTime);
    b.field("reloadAnimSpeed", &WeaponBehavior::reloadAnimSpeed);
    b.field("readyAnimSpeed", &WeaponBehavior::readyAnimSpeed);
    b.field("readyTime", &WeaponBehavior::readyTime);
    b.field("muzzleFlash", &WeaponBehavior::muzzleFlash);
    b.field("barrelSmokeParticles", &WeaponBehavior::barrelSmokeParticles);
    b.field("barrelSmokePos", &WeaponBehavior::barrelSmokePos);
    b.field("barrelSmokeShots", &WeaponBehavior::barrelSmokeShots);
    b.field("muzzleLightObj", &WeaponBehavior::muzzleLightObj);
    b.field("shotSpread", &WeaponBehavior::shotSpread);
    b.field("kickUp", &WeaponBehavior::kickUp);
    b.field("kickSide", &WeaponBehavior::kickSide);
    b.field("useViewClimb", &WeaponBehavior::useViewClimb);
    b.field("useRecoilIncrease", &WeaponBehavior::useRecoilIncrease);
    b.field("shellPrefabRB", &WeaponBehavior::shellPrefabRB);
    b.field("shellPrefabMesh", &WeaponBehavior::shellPrefabMesh);
    b.field("shellEjectPosition", &WeaponBehavior::shellEjectPosition);
    b.field("shellEjectDelay", &WeaponBehavior::shellEjectDelay);
    b.field("firefx", &WeaponBehavior::firefx);
    b.field("otherfx", &WeaponBehavior::otherfx);
    b.field("fireSnd", &WeaponBehavior::fireSnd);
    b.field("reloadSnd", &WeaponBehavior::reloadSnd);
    b.field("reloadLastSnd", &WeaponBehavior::reloadLastSnd);
    b.field("noammoSnd", &WeaponBehavior::noammoSnd);
    b.field("readySnd", &WeaponBehavior::readySnd);
}

// ---- Ammunition ----

WeaponR* WeaponBehavior::slotRecord() const {
    // Weapon numbers start at 1 and records at 0, so weapon 5 reads record 4. A number below 1 has
    // no record, and the counts then come from the fields.
    if (weaponNumber < 1 || !GameR::weaponManager) return nullptr;
    return GameR::weaponManager->GetWeapon(weaponNumber - 1);
}

// A null result doubles as the test for "not kept in the grenade stock" throughout the ammunition
// code.
PropR* WeaponBehavior::grenadeStock() const {
    if (!isGrenade() || !GameR::propManager) return nullptr;
    return GameR::propManager->getCurSelectedGrenades();
}

// Slots of a gun read their record, so a weapon that is not in hand still
// shows what its pickups and the display's purchases gave it. The grenade
// slot has one stock, the selected grenade's count, as on the arm-model
// path: one grenade is in hand while any is left, the rest are spare.
int WeaponBehavior::bulletsLeft() const {
    if (const PropR* g = grenadeStock()) return g->count > 0 ? 1 : 0;
    const WeaponR* r = slotRecord();
    return r ? r->bullets : bulletsLefttmp;
}

int WeaponBehavior::ammo() const {
    if (const PropR* g = grenadeStock()) return std::max(g->count - 1, 0);
    const WeaponR* r = slotRecord();
    return r ? r->clips : ammotmp;
}

void WeaponBehavior::bulletsLeft(int value) {
    if (PropR* g = grenadeStock()) {
        // The stock holds one total, so the spare part is read back and added. With 3 grenades,
        // ammo() is 2; writing 0 stores 2 + 0 = 2, after which bulletsLeft() reads 1 again and
        // ammo() reads 1. The next grenade is thus in hand without a reload.
        g->setCount(ammo() + std::clamp(value, 0, 1), false);
        return;
    }
    bulletsLefttmp = value;
    // Rounds fired are kept in memory; the magazine is saved when it is
    // reloaded and when the player puts the weapon away (saveMagazine).
    if (WeaponR* r = slotRecord()) r->bullets = value;
}

void WeaponBehavior::saveMagazine() {
    if (grenadeStock()) return;
    // savedBullets_ is the magazine value last loaded or saved; comparing with it skips a save
    // when nothing has changed.
    if (WeaponR* r = slotRecord(); r && r->bullets != savedBullets_) {
        r->setBullets(r->bullets, false);
        savedBullets_ = r->bullets;
    }
}

void WeaponBehavior::ammo(int value) {
    if (PropR* g = grenadeStock()) {
        // The grenade in hand is added to the new spare count: with 3 in stock, ammo(1) stores 1 +
        // 1 = 2. Negative values count as no spares.
        g->setCount(std::max(value, 0) + bulletsLeft(), false);
        return;
    }
    ammotmp = value;
    // A spare clip used is saved at once, as on the arm-model path: clips
    // spent stay spent after a restart, and clips bought stay bought.
    if (WeaponR* r = slotRecord(); r && r->clips != value) r->setClips(value, false);
}

// Brings the field back in line with the record after the record's clips were changed elsewhere.
// The grenade slot has no such copy to refresh.
void WeaponBehavior::SetAmmo() {
    if (grenadeStock()) return;
    if (WeaponR* r = slotRecord()) ammotmp = r->clips;
}

// ---- Links to the rig ----

WeaponBehavior::Links WeaponBehavior::links() const {
    Links l;
    if (engine::Object* p = playerObj.get()) {
        l.walker = p->getComponent<FPSRigidBodyWalker>();
        l.player = p->getComponent<FPSPlayer>();
        l.sights = p->getComponent<Ironsights>();
    }
    if (engine::Object* w = weaponObj.get()) l.weapons = w->getComponent<PlayerWeapons>();
    return l;
}

engine::Animation* WeaponBehavior::meshAnimation() const {
    engine::Object* mesh = weaponMesh.get();
    return mesh ? mesh->getComponent<engine::Animation>() : nullptr;
}

engine::Animation* WeaponBehavior::cameraAnimation() const {
    return mainCamTransform ? mainCamTransform->object().getComponent<engine::Animation>() : nullptr;
}

// A missing mesh or clip reads as 0, which passes the callers' "below 0.35" test, so a weapon
// without a sprint clip counts as raised.
float WeaponBehavior::sprintClipTime() const {
    engine::Animation* anim = meshAnimation();
    const engine::AnimationState* s = anim ? anim->state(sprintClip()) : nullptr;
    return s ? s->normalizedTime() : 0;
}

void WeaponBehavior::setClipSpeed(engine::Animation* anim, const char* clip, float speed) const {
    if (engine::AnimationState* s = anim ? anim->state(clip) : nullptr) s->speed = speed;
}

// Does nothing when the clip is absent, so weapons may lack some of them. Rewinding matters for
// repeats: without it a second shot would carry on from wherever the clip stood.
void WeaponBehavior::fadeIn(engine::Animation* anim, const char* clip, float speed, float fade, bool rewind) const {
    engine::AnimationState* s = anim ? anim->state(clip) : nullptr;
    if (!s) return;
    if (rewind) anim->rewind(clip);
    s->speed = speed;
    anim->crossFade(clip, fade, engine::PlayMode::StopAll);
}

void WeaponBehavior::playOther(const Clip& clip) const {
    engine::AudioSource* src = otherfx.get();
    if (!src || !clip) return;
    src->volume = 1;
    // The pitch follows the time scale, so slow motion deepens the sound too.
    src->pitch = Time::timeScale();
    src->playOneShot(clip);
}

// ---- Lifecycle ----

void WeaponBehavior::onCreate() {
    // The ammunition line is taken from the weapon set even for an unarmed slot, since onFrame
    // writes the counts for that slot as well.
    if (PlayerWeapons* set = links().weapons) ammoGuiObj = set->ammoGuiObjInstance;
    if (!unarmed) {
        myTransform = &transform();
        if (engine::Object* cam = cameraObj.get()) mainCamTransform = &cam->transform();
        else if (auto* main = engine::Camera::mainCamera()) mainCamTransform = &main->transform();
        if (!isMelee()) {
            if (engine::Object* flash = muzzleFlash.get()) {
                if (auto* r = flash->getComponent<engine::Renderer>()) {
                    // The tint and the light's intensity must be recorded here, before a flash
                    // fades them; MuzzFlash starts each flash from these values.
                    if (auto* m = r->material()) muzzleFlashColor = m->getColor("_TintColor");
                    r->setEnabled(false);
                }
            }
            if (engine::Light* light = muzzleLightObj.get()) {
                muzzleLightIntensity_ = light->intensity;
                light->setEnabled(false);
            }
            bulletsLefttmp = std::clamp(bulletsLefttmp, 0, bulletsPerClip);
        } else {
            // A melee weapon holds a full magazine and its swings take nothing from it, so the
            // "rounds left" test in Fire passes.
            bulletsLefttmp = bulletsPerClip;
        }
    }
    // A start before time zero lets a weapon with a fire rate under one second pass the rate test
    // at once.
    shootStartTime = -1;
    shotSpreadAmt = shotSpread;
    // Alpha lost per second: a full flash fades in 0.5 s for several projectiles, in about 0.29 s
    // for semi-automatic fire and in about 0.15 s otherwise. onFrame repeats this choice when the
    // fire mode changes.
    muzzleFlashReduction = projectileCount >= 2 ? 2.0f : semiAuto ? 3.5f : 6.5f;
    if (engine::Animation* anim = meshAnimation()) {
        setClipSpeed(anim, "RifleSprinting", -1.5f);
        if (PistolSprintAnim) setClipSpeed(anim, "PistolSprinting", -1.5f);
        setClipSpeed(anim, "Fire", fireAnimSpeed);
        setClipSpeed(anim, "Reload", reloadAnimSpeed);
        setClipSpeed(anim, "Ready", readyAnimSpeed);
    }
    ammotmp = std::clamp(ammotmp, 0, maxAmmo);
    bulletsToReload = std::clamp(bulletsToReload, 0, bulletsPerClip);
    // Overrides the scene's setting for slots that have nothing to zoom with.
    if (unarmed || isMelee()) canZoom = false;
}

void WeaponBehavior::onEnable() {
    if (engine::Object* m = gun1Mesh.get()) m->setActive(true);
    if (engine::Object* m = gun2Mesh.get()) m->setActive(true);
    // The record is looked up on each enable, so a weapon replaced in the slot while this one was
    // hidden is picked up here.
    weapon = slotRecord();
    // -1 cannot equal a real magazine count, so it marks "nothing loaded".
    savedBullets_ = weapon ? weapon->bullets : -1;
    if (weapon) {
        // Set before the magazine is filled below, because an empty magazine takes its count from
        // bulletsPerClip.
        bulletsPerClip = bulletsToReload = weapon->bulletsPerClip;
        fireRate = weapon->FRATES;
        if (!grenadeStock()) {
            // A gun put away empty comes back full without using a clip: 0 rounds with a clip size
            // of 30 become 30, while 12 stay 12.
            bulletsLeft(weapon->bullets == 0 ? bulletsPerClip : weapon->bullets);
            ammotmp = weapon->clips;
        }
        // The clip counter shows the gun now in hand, its magazine filled.
        LevelDisplay::current().RefreshPlayData();
    } else if (isMelee()) {
        fireRate = meleeSwingDelay;  // the knife has no gun record: one swing per swing delay
    }
    if (unarmed) return;
    Links l = links();
    // The ready clip and its delay apply only to a real switch, not to the weapon enabled while
    // the level is starting.
    if (Time::timeSinceLevelLoad() > 2 && l.weapons && l.weapons->switching) {
        // A reload left over from before the switch must not complete on the newly drawn weapon.
        stopRoutine("Reload"_name);
        if (l.sights) l.sights->reloading = false;
        playOther(readySnd);
        // Fire and the automatic reload both wait until readyTime has passed from this moment.
        startTime = now() - Time::deltaTime();
        fadeIn(meshAnimation(), "Ready", readyAnimSpeed, 0.35f, false);
    }
}

void WeaponBehavior::onDisable() {
    if (engine::Object* m = gun1Mesh.get()) m->setActive(false);
    if (engine::Object* m = gun2Mesh.get()) m->setActive(false);
}

// ---- Firing ----

void WeaponBehavior::onFrame() {
    const bool fireHeld = FireBtnClick::held();
    const float t = now();
    // A bomb straight ahead is defused while fire is held on it: the trigger
    // works the defuse then, not the gun, whose kick would throw the aim off.
    LevelRules& rules = LevelRules::current();
    // The order of the tests matters: the aim is reported to the rules only while fire is held and
    // the rules take an aim.
    const bool defusing = fireHeld && rules.TakesAim() && BreakBombAndRescueHostage();
    if (!fireHeld) rules.PlayerStopsAiming();
    if (fireHeld && !waterFireState && !defusing) Fire();
    // Releasing the button arms the next semi-automatic shot; Fire sets the flag when it shoots.
    if (!fireHeld) semiState = false;
    if (t < shootStartTime + fireRate) shooting = false;

    // An empty weapon with no clips answers each press with one click.
    if (!fireHeld) {
        // Release also arms the next empty click and lifts the block that an underwater press puts
        // on Fire.
        cantFireState = true;
        waterFireState = false;
    } else if (cantFireState && canShoot && bulletsLeft() <= 0 && ammo() <= 0 && sprintClipTime() < 0.35f) {
        // Clearing cantFireState after the sound is what limits a held button to one click.
        playOther(noammoSnd);
        shooting = false;
        cantFireState = false;
    }

    // The ammunition line follows the weapon in hand: rounds in the magazine
    // over the spare clips (or grenades) carried.
    if (engine::Object* line = ammoGuiObj.get())
        if (auto* text = line->getComponentInChildren<AmmoText>(true)) {
            // These go through the accessors, so a grenade shows 1 over its spares: a stock of 3
            // reads 1 and 2.
            text->ammoGui = bulletsLeft();
            text->ammoGui2 = ammo();
        }

    Links l = links();
    if (l.player && FPSPlayer::pressed(l.player->fireMode) && canShoot && !(l.sights && l.sights->reloading) &&
        sprintClipTime() < 0.35f && fireModeSelectable) {
        // The mode can change only with the gun raised and no reload running; the flash's fade
        // rate has to change with it.
        semiAuto = !semiAuto;
        muzzleFlashReduction = projectileCount >= 2 ? 2.0f : semiAuto ? 3.5f : 6.5f;
        playOther(noammoSnd);
    }
    // The fade stops while the game is paused, so a flash caught by a pause finishes afterwards.
    if (Time::timeScale() > 0 && !unarmed && health() > 0) fadeMuzzle(t, Time::deltaTime());
}

void WeaponBehavior::Fire() {
    const float t = now();
    // A semi-automatic weapon needs a release between shots, and any weapon needs fireRate
    // seconds: with 0.1, a shot at 5.0 s blocks the next until about 5.1 s.
    if (!LevelState::InputLive() || bulletsLeft() <= 0 || (semiAuto && semiState) || lastReload ||
        t < shootStartTime + fireRate)
        return;
    Links l = links();
    if (l.walker && l.walker->holdingBreath && !fireableUnderwater) {
        // One click answers the press; waterFireState then keeps onFrame from calling Fire until
        // the button is released.
        if (cantFireState) {
            playOther(noammoSnd);
            cantFireState = false;
            waterFireState = true;
        }
        return;
    }
    if ((l.sights && l.sights->reloading) || !canShoot || (l.weapons && l.weapons->switching)) return;
    // The delay runs from recoveryTime, which updateStance stamps when the gun comes up. A rifle
    // raised at 10.0 s can fire after 10.6 s, a weapon with the pistol sprint after 10.3 s.
    recoveryTimeAmt = PistolSprintAnim ? 0.3f : 0.6f;
    if (!(t > recoveryTime + recoveryTimeAmt && t > startTime + readyTime)) return;

    startRoutine("FireOneShot"_name);
    stopRoutine("Reload"_name);
    if (l.sights) l.sights->reloading = false;
    if (engine::AudioSource* src = otherfx.get()) src->setClip(nullptr);
    // Melee swings and grenade throws skip the flash and the shell, and they do not count toward
    // the burst that drives recoil and barrel smoke.
    if (!isMelee() && !isGrenade()) {
        MuzzFlash();
        startRoutine("SpawnShell"_name);
        bulletsJustFired += 1;
    }
    shooting = true;
    semiState = true;
    // Backdated by a twentieth of a frame, 0.001 s at 50 frames a second, so the next shot falls
    // due that much sooner.
    shootStartTime = t - Time::deltaTime() / 20;
    shot::CountShot();
}

bool WeaponBehavior::BreakBombAndRescueHostage() {
    // Without a mode manager -1 stands in for the mode; it is there so that the comparison below
    // needs no null test.
    const int mode = GameR::modeManager ? GameR::modeManager->curMode : -1;
    if (mode != GameMode::BreakBomb && mode != GameMode::HostageRescue) return false;
    const Vec3 origin = mainCamTransform ? mainCamTransform->position() : transform().position();
    engine::RaycastHit hit;
    // The ray uses the weapon's own range and mask, and a miss is passed on as null, so the rules
    // also learn that the player aims at nothing.
    engine::Object* aimed =
        engine::Physics::raycast(origin, SprayDirection(), hit, range, bulletMask) ? hit.object() : nullptr;
    // The mode decides what the aim does.
    return LevelRules::current().PlayerAimsAt(aimed);
}

// The aim is the ray through the middle of the screen. Without a main camera it falls back to the
// weapon camera's forward, and then to a fixed forward.
Vec3 WeaponBehavior::SprayDirection() const {
    engine::Camera* cam = engine::Camera::mainCamera();
    if (!cam) return mainCamTransform ? mainCamTransform->forward() : engine::kForward;
    const engine::Ray ray = cam->screenPointToRay(
        {static_cast<float>(cam->pixelWidth()) * 0.5f, static_cast<float>(cam->pixelHeight()) * 0.5f, 0});
    return ray.direction;
}

engine::Routine WeaponBehavior::FireOneShot() {
    if (LevelState::controls.sight) LevelDisplay::current().ShowSniperButtons();
    if (!canShoot) co_return;
    if (engine::AudioSource* src = firefx.get(); src && fireSnd) {
        const float ts = Time::timeScale();
        // Each shot varies by up to 4 percent below the normal pitch, so a burst does not sound
        // like one sample repeated.
        src->pitch = engine::Random::range(0.96f * ts, ts);
        src->playOneShot(fireSnd, 0.9f);
    }
    Links l = links();
    const Vec3 origin = mainCamTransform ? mainCamTransform->position() : transform().position();
    const float heightMod = l.walker ? l.walker->playerHeightMod : 0;
    bool enemyHit = false;  // a shot of several projectiles counts one hit
    for (int i = 0; i < projectileCount; ++i) {
        Vec3 direction = SprayDirection();
        if (shotSpreadAmt > 0 && mainCamTransform) {
            // Each projectile leaves within a cone of shotSpreadAmt around the aim.
            const engine::Vec2 off = engine::Random::insideUnitCircle() * shotSpreadAmt;
            // The offset is added to a direction of length 1 and the sum made unit length again: a
            // spread of 0.1 turns a shot by at most about 5.7 degrees.
            direction = glm::normalize(direction + mainCamTransform->right() * off.x + mainCamTransform->up() * off.y);
        }
        engine::RaycastHit hit;
        bool struck;
        if (isMelee()) {
            const auto* capsule = l.walker ? l.walker->capsule : nullptr;
            // The swing sweeps a sphere a third as wide as the body, or 0.1 without a capsule. Its
            // reach grows with the height modifier: range 2 with a modifier of 0.5 gives 2 + 2 *
            // 0.5 * 0.5 = 2.5. The thin ray at plain range is tried only when the sweep finds
            // nothing.
            const float radius = capsule ? capsule->radius() / 3 : 0.1f;
            struck = engine::Physics::sphereCast(origin, radius, direction, hit, range + range * heightMod * 0.5f,
                                                 bulletMask) ||
                     engine::Physics::raycast(origin, direction, hit, range, bulletMask);
        } else {
            struck = engine::Physics::raycast(origin, direction, hit, range, bulletMask);
        }
        // Every projectile that strikes applies its own push, damage dispatch and marks; only the
        // hit statistic is merged.
        if (struck && HitObject(hit, direction) == shot::Struck::Enemy) enemyHit = true;
    }
    if (enemyHit) shot::CountHit();
    // Melee leaves here, before the kick and the round count, so a swing costs no ammunition.
    if (isMelee()) {
        meleeSwing();
        co_await engine::WaitSeconds{meleeSwingDelay};
        co_await engine::NextFrame{};
        co_return;
    }
    fadeIn(meshAnimation(), "Fire", isGrenade() ? 1.7f : fireAnimSpeed, 0.35f, true);
    // The throw itself happens later in BomeToReady, while the stock drops at once below.
    if (isGrenade()) startRoutine("BomeToReady"_name);
    WeaponKick();
    // Goes through the setter so that the record, or the grenade stock, changes along with the
    // field.
    bulletsLeft(bulletsLeft() - 1);
    LevelDisplay::current().RefreshPlayData();  // the clip counter follows each round, as on the arm rig
    co_await engine::NextFrame{};
}

shot::Struck WeaponBehavior::HitObject(const engine::RaycastHit& hit, const Vec3& direction) {
    // The aim ray of a throw does nothing to what it meets; the grenade object is launched
    // separately.
    if (isGrenade()) return shot::Struck::Other;
    // Dividing by the step length times 100 ties the push to the physics rate: with a step of 0.02
    // s, a force of 20 becomes 20 / 2 = 10 along the shot.
    if (hit.rigidBody)
        hit.rigidBody->addForceAtPosition(static_cast<float>(force) * direction / (Time::fixedDeltaTime() * 100),
                                          hit.point);
    engine::Object* o = hit.object();
    if (!o) return shot::Struck::Other;
    // Dispatched before the effects are looked up, so the hit still counts on a rig that has no
    // WeaponEffects.
    const shot::Struck struck = shot::Dispatch(*o, shot::GunInHand());
    engine::Object* root = weaponObj.get();
    WeaponEffects* fx = root ? root->getComponent<WeaponEffects>() : nullptr;
    if (!fx) return struck;
    // A melee hit leaves marks and impact effects but draws no tracer.
    if (!isMelee()) {
        Links l = links();
        engine::Object* flash = muzzleFlash.get();
        fx->BulletTracers(direction, flash ? &flash->transform() : nullptr, l.walker && l.walker->holdingBreath);
    }
    fx->BulletMarks(hit);
    fx->ImpactEffects(hit);
    return struck;
}

// Picks a random kick, feeds part of it to the look as recoil and nudges the camera toward the
// kicked angles. Zoomed guns use the plain kick, others 1.75 times it, and 2.75 times while moving
// crouched.
void WeaponBehavior::WeaponKick() {
    if (!mainCamTransform) return;
    Links l = links();
    const bool zoomed = l.player && l.player->zoomed;
    if (zoomed && !isMelee()) {
        kickUpAmt = kickUp;
        kickSideAmt = kickSide;
    } else {
        const bool crouchMoving = l.walker && l.walker->crouched && (horizontal != 0 || vertical != 0);
        const float f = crouchMoving ? 2.75f : 1.75f;
        kickUpAmt = kickUp * f;
        kickSideAmt = kickSide * f;
    }
    // The sideways kick may go either way, the upward one does not change sign. With kickUp at 2
    // and no zoom, kickUpAmt is 3.5 and the upward kick falls between 5.25 and 7 degrees.
    const float side = engine::Random::range(-2 * kickSideAmt, 2 * kickSideAmt);
    const float up = engine::Random::range(1.5f * kickUpAmt, 2 * kickUpAmt);
    kickRotation = engine::quatFromEuler(mainCamTransform->localEulerAngles() - Vec3(up, side, 0));

    if (useViewClimb) {
        engine::Object* cam = l.walker ? l.walker->CameraObj.get() : nullptr;
        if (auto* look = cam ? cam->getComponent<SmoothMouseLook>() : nullptr) {
            float cUp = 1, cSide = 1;
            if (useRecoilIncrease) {
                // The climb is flat until a burst is longer than shotsBeforeRecoil, then grows.
                // With 4 free shots and a viewKickIncrease of 1.2, a count of 6 gives 3 to the
                // power of 1, so 3 instead of 1.2; cUp becomes 0.5 and cSide 1.5. onPhysicsStep
                // ends the burst.
                const float c = bulletsJustFired > shotsBeforeRecoil
                                    ? std::pow(static_cast<float>(bulletsJustFired + 1 - shotsBeforeRecoil),
                                               1.2f / viewKickIncrease)
                                    : 1.2f;
                cUp = c / 6;
                cSide = c * 0.5f;
            }
            // Added, not assigned: shots of a burst pile up faster than the look lets the recoil
            // return to zero.
            if (viewClimbUp > 0) look->recoilY += cUp * up * 0.125f * viewClimbUp;
            if (viewClimbSide > 0 || viewClimbRight > 0)
                look->recoilX += cSide * (side * 0.25f * viewClimbSide + viewClimbRight);
        }
    }
    // The camera carries the look's aim in its own rotation (no parent turns it), so the kick
    // starts from where the camera looks: a tenth of the way to the kicked angles. From the
    // gun's own rotation it would throw the view back toward the spawn's heading.
    mainCamTransform->setLocalRotation(glm::slerp(mainCamTransform->localRotation(), kickRotation, 0.1f));
}

void WeaponBehavior::MuzzFlash() {
    if (engine::Object* o = MuzzleFlash.get()) o->sendMessage("Shoot"_name);
    if (engine::Object* o = MuzzleFlash2.get()) o->sendMessage("Shoot"_name);
    // The flash quad shows at full tint and fades in fadeMuzzle; the light follows.
    if (engine::Object* flash = muzzleFlash.get())
        if (auto* r = flash->getComponent<engine::Renderer>()) {
            // fadeMuzzle switches the renderer off at the end of each flash, so it has to be
            // enabled again here.
            r->setEnabled(true);
            if (auto* m = r->material()) {
                engine::Color c = muzzleFlashColor;
                c.a = 1;
                m->setColor("_TintColor", c);
            }
        }
    if (engine::Light* light = muzzleLightObj.get()) {
        light->intensity = muzzleLightIntensity_;
        light->setEnabled(true);
    }
}

void WeaponBehavior::fadeMuzzle(float t, float dt) {
    if (engine::Object* flash = muzzleFlash.get())
        if (auto* r = flash->getComponent<engine::Renderer>(); r && r->enabled())
            if (auto* m = r->material()) {
                engine::Color c = m->getColor("_TintColor");
                c.a -= muzzleFlashReduction * dt;
                // Stopping at exactly 0 and disabling the renderer ends the work: the enabled test
                // above skips the quad until the next flash.
                if (c.a <= 0) {
                    c.a = 0;
                    r->setEnabled(false);
                }
                m->setColor("_TintColor", c);
            }
    engine::Light* light = muzzleLightObj.get();
    // The light holds full strength for muzzleLightDelay after the shot and fades only then.
    if (!light || !light->enabled() || t < shootStartTime + muzzleLightDelay) return;
    light->intensity -= muzzleLightReduction * dt;
    if (light->intensity <= 0) {
        light->intensity = 0;
        light->setEnabled(false);
    }
}

engine::Routine WeaponBehavior::SpawnShell() {
    if (shellEjectDelay > 0) co_await engine::WaitSeconds{shellEjectDelay};
    // Read after the delay, so the shell leaves from where the ejection point is now, not where it
    // was at the shot.
    engine::Object* at = shellEjectPosition.get();
    if (!at || !shellPrefabRB || !shellPrefabMesh) co_return;
    const Vec3 pos = at->transform().position();
    const engine::Quat rot = at->transform().rotation();
    // A shell is two objects: this one carries the physics body, the other the visible mesh, and
    // ShellEjection is handed the link between them.
    engine::Object& shell = engine::instantiate(*shellPrefabRB, pos, rot);
    engine::Object& mesh = engine::instantiate(*shellPrefabMesh, pos, rot);
    mesh.transform().setLocalScale(shellScale);
    // Random factors keep shells from flying alike: 0.7 to 1.1 sideways, 0.6 to 1.1 upward and 0.4
    // to 0.6 forward, in the weapon's own axes.
    shellEjectDirection =
        Vec3(shellSide * (0.7f + 0.4f * engine::Random::value()), shellUp * (0.6f + 0.5f * engine::Random::value()),
             shellForward * (0.4f + 0.2f * engine::Random::value()));
    if (auto* body = shell.getComponent<engine::RigidBody>())
        body->addForce(transform().transformDirection(shellEjectDirection) * shellForce, engine::ForceMode::Impulse);
    if (auto* eject = shell.getComponent<ShellEjection>()) {
        eject->playerObj = playerObj;
        eject->lerpShell = &mesh;
        eject->gunObj = &object();
    }
    shell.transform().setParent(&transform());
    mesh.transform().setParent(&transform());
}

// ---- Reload, melee, grenade ----

void WeaponBehavior::completeReload() {
    // A reload trades one whole clip for a full magazine and drops the rounds left in it: 10
    // rounds and 2 clips with a size of 30 become 30 and 1. The magazine must be written before
    // saveMagazine, which saves what the record holds.
    ammo(ammo() - 1);
    bulletsLeft(bulletsPerClip);
    saveMagazine();
    LevelDisplay::current().RefreshPlayData();
}

engine::Routine WeaponBehavior::Reload() {
    // A grenade takes no reload time and plays no clip, so the counts change at once.
    if (isGrenade()) {
        if (LevelState::controls.sight) {
            cancelInvoke("HideWp"_name);
            LevelDisplay::current().ShowWeaponButtons();
        }
        completeReload();
        co_return;
    }
    if (Time::timeSinceLevelLoad() < 2) co_return;
    // A pending HideWp from ShowWp would otherwise hide the buttons in the middle of the reload.
    cancelInvoke("HideWp"_name);
    LevelDisplay::current().ShowWeaponButtons();
    Links l = links();
    if (l.walker) {
        horizontal = l.walker->inputX;
        vertical = l.walker->inputY;
    }
    // Sprinting blocks a reload only with the stick pushed beyond 0.75 on one axis; a lighter push
    // lets it start.
    const bool sprinting = l.walker && l.walker->sprintActive && !l.walker->cancelSprint &&
                           (std::abs(horizontal) > 0.75f || std::abs(vertical) > 0.75f);
    const bool climbingLowered = l.walker && l.walker->climbing && l.walker->lowerGunForClimb;
    if (sprinting || climbingLowered || ammo() <= 0) co_return;

    if (l.player) l.player->zoomed = false;
    playOther(reloadSnd);
    const char* camClip = PistolSprintAnim                           ? "CameraReloadPistol"
                          : (weaponNumber == 5 || weaponNumber == 6) ? "CameraReloadAK47"
                                                                     : "CameraReloadMP5";
    fadeIn(cameraAnimation(), camClip, 1, 0.35f, true);
    fadeIn(meshAnimation(), "Reload", reloadAnimSpeed, 0.35f, true);
    // Set before the wait: while it is true Fire refuses to shoot and reloadTriggers starts no
    // second reload.
    if (l.sights) l.sights->reloading = true;
    reloadStartTime = now();
    // The ammunition changes only after this wait, so stopping the routine earlier leaves both
    // counts as they were.
    co_await engine::WaitSeconds{reloadTime};
    if (Ironsights* s = links().sights) s->reloading = false;
    completeReload();
}

void WeaponBehavior::meleeSwing() {
    const char* cam = swingSide ? "CameraMeleeSwingLeft" : "CameraMeleeSwingRight";
    fadeIn(cameraAnimation(), cam, swingSide ? 1.6f : 1.7f, 0.35f, true);
    engine::Animation* anim = meshAnimation();
    if (engine::AnimationState* s = anim ? anim->state(swingSide ? "MeleeSwingLeft" : "MeleeSwingRight") : nullptr) {
        anim->rewind(s->name());
        s->speed = fireAnimSpeed;
        anim->crossFade(s->name(), 0.1f);
    }
    // Alternates the side, so the next swing uses the other pair of camera and mesh clips.
    swingSide = !swingSide;
}

// Times a throw: the grenade leaves after 1 s, to match the arm's motion, and the ready clip
// starts at 1.35 s. If the prefab or the muzzle object is missing nothing is launched, but the
// ready clip still plays.
engine::Routine WeaponBehavior::BomeToReady() {
    co_await engine::WaitSeconds{1};
    GameResR* res = GameResR::inLevel.get();
    engine::Object* at = muzzleFlash.get();
    if (res && res->bombalone && at) {
        engine::Object& grenade =
            engine::instantiate(*res->bombalone, at->transform().position(), engine::Quat{1, 0, 0, 0});
        const Vec3 forward = mainCamTransform ? mainCamTransform->forward() : transform().forward();
        // The launch follows the camera's view at this moment, so turning during the first second
        // changes the throw.
        if (auto* body = grenade.getComponent<engine::RigidBody>()) body->addForce(forward * 2000.0f);
    }
    co_await engine::WaitSeconds{0.35f};
    engine::Animation* anim = meshAnimation();
    if (anim && anim->state("Ready")) {
        anim->rewind("Ready");
        anim->state("Ready")->speed = 1;
        anim->crossFade("Ready", 0.1f);
    }
}

void WeaponBehavior::ShowWp() {
    LevelDisplay::current().ShowWeaponButtons();
    // The buttons stay for one second unless Reload cancels the call.
    invoke("HideWp"_name, 1);
}

void WeaponBehavior::HideWp() { LevelDisplay::current().HideWeaponButtons(); }

// ---- Once per physics step: reload triggers, stance, sprint pose, smoke ----

void WeaponBehavior::onPhysicsStep() {
    if (Time::timeScale() <= 0 || Time::deltaTime() <= 0 || unarmed) return;
    Links l = links();
    if (!l.walker || !l.player) return;
    const float t = now();
    const bool fireHeld = FireBtnClick::held();
    if (health() > 0) reloadTriggers(l, t, fireHeld);
    // Stance comes before the sprint pose, which reads the canShoot set there. The reload triggers
    // above still see canShoot from the previous step.
    updateStance(l, t, fireHeld);
    sprintAnimation(l, t);
    if (barrelSmokePos) {
        const bool reloading = l.sights && l.sights->reloading;
        // Smoke belongs to the quarter second after the last shot and needs a burst of at least
        // barrelSmokeShots. Once that time is over the burst count returns to 0, which also resets
        // the recoil growth in WeaponKick.
        if (t < shootStartTime + 0.25f) {
            if (engine::ParticleSystem* smoke = barrelSmokeParticles.get();
                smoke && bulletsJustFired >= barrelSmokeShots &&
                (!fireHeld || reloading || t > shootStartTime + fireRate)) {
                smoke->transform().setPosition(barrelSmokePos->transform().position());
                smoke->play();
            }
        } else {
            bulletsJustFired = 0;
        }
    }
}

void WeaponBehavior::reloadTriggers(const Links& l, float t, bool fireHeld) {
    FPSRigidBodyWalker& walker = *l.walker;
    Ironsights* sights = l.sights;
    const bool reloading = sights && sights->reloading;
    // Refreshed here and read by Fire, which refuses to shoot during this time.
    lastReload = t < reloadLastStartTime + reloadLastTime;

    const bool sprintingWithInput = walker.sprintActive && (walker.inputX != 0 || walker.inputY != 0) && !fireHeld &&
                                    !lastReload && !walker.cancelSprint;
    // Sprinting or climbing breaks off a running reload. reloading can be true only when sights is
    // set, so the block uses it without a test.
    if ((sprintingWithInput || (walker.climbing && walker.lowerGunForClimb)) && reloading) {
        sights->reloading = false;
        stopRoutine("Reload"_name);
        // Moves the camera's reload clips to their end, so the view does not keep swaying for a
        // reload that was broken off.
        if (engine::Animation* cam = cameraAnimation())
            for (const char* clip : kCameraReloadClips)
                if (engine::AnimationState* s = cam->state(clip)) s->setTime(s->length());
        // Past the halfway point the reload counts as done: with a reloadTime of 2 s, stopping at
        // 1.2 s fills the magazine, while at 0.8 s the clip runs backward and nothing changes.
        // sprintReloadState allows one such early finish until updateStance sees the sprint end.
        if (t - reloadStartTime > reloadTime / 2 && !sprintReloadState) {
            completeReload();
            sprintReloadState = true;
        } else {
            if (engine::Animation* anim = meshAnimation(); anim && anim->state("Reload")) {
                anim->state("Reload")->speed = -1.5f * reloadAnimSpeed;
                anim->crossFade("Reload", 0.35f);
            }
            if (engine::AudioSource* src = otherfx.get()) src->setClip(nullptr);
        }
    }

    const bool switching = l.weapons && l.weapons->switching;
    // Read again, because the block above may just have cleared the flag.
    const bool reloadingNow = sights && sights->reloading;
    // An empty magazine reloads by itself once the last shot's interval and the ready delay are
    // over, but only with a clip left and the gun raised.
    if (bulletsLeft() < 1 && t > shootStartTime + fireRate && canShoot && ammo() > 0 && !reloadingNow && !switching &&
        t > startTime + readyTime) {
        startRoutine("Reload"_name);
        if (engine::Animation* anim = meshAnimation()) {
            setClipSpeed(anim, "Reload", reloadAnimSpeed);
            setClipSpeed(anim, "Ready", readyAnimSpeed);
        }
    }
    if (walker.canRun) stopRoutine("SpawnShell"_name);

    LevelControls& controls = LevelState::controls;
    if (controls.reload && LevelState::InputLive() && !(sights && sights->reloading) && ammo() > 0 &&
        bulletsLeft() < bulletsPerClip && t > shootStartTime + fireRate && !fireHeld) {
        // The request is consumed only when the reload starts, so this step leaves a press made
        // while fire is held pending.
        controls.reload = false;
        startRoutine("Reload"_name);
    }
}

void WeaponBehavior::updateStance(const Links& l, float t, bool fireHeld) {
    FPSRigidBodyWalker& walker = *l.walker;
    Ironsights* sights = l.sights;
    // sprintState is true while the gun is up and false once a sprint or climb has lowered it;
    // this copy lets the end of the method detect the change.
    const bool wasReady = sprintState;
    bool readied = false;  // canShoot set true by one of the branches
    if (walker.climbing && walker.lowerGunForClimb) {
        if (sights) sights->climbMove = isMelee() ? -1.4f : -0.4f;
        canShoot = false;
        sprintState = false;
    } else if (walker.climbing) {
        canShoot = readied = true;
    } else {
        if (sights) sights->climbMove = 0;
        const bool zoomedGun = l.player->zoomed && !isMelee();
        // Holding fire counts as not sprinting, which brings the gun up in mid-run. So do zooming,
        // crouching, strafing without full forward input, jumping and a fall of more than 0.75.
        const bool notSprinting = !walker.sprintActive || walker.crouched || zoomedGun ||
                                  (walker.inputX != 0 && std::abs(walker.inputY) < 1) || walker.cancelSprint ||
                                  (!walker.grounded && walker.jumping) || walker.fallingDistance > 0.75f || fireHeld;
        MoveR* move = MoveR::inLevel.get();
        const bool moving =
            l.player->useAxisInput ? std::abs(walker.inputY) > 0.1f : (move && (move->bForward() || move->bBack()));
        if (notSprinting) {
            canShoot = readied = true;
            sprintReloadState = false;
        } else if (moving) {
            sprintState = false;
            canShoot = !(sights && sights->reloading) && l.player->zoomed && !isMelee();
        } else {
            canShoot = readied = true;
        }
    }
    // Stamped only on the change from lowered to raised; stamping on every step would keep pushing
    // the recovery delay in Fire ahead.
    if (readied && !wasReady) {
        recoveryTime = t;
        sprintState = true;
    }
}

void WeaponBehavior::sprintAnimation(const Links& l, float t) {
    FPSRigidBodyWalker& walker = *l.walker;
    const bool reloading = l.sights && l.sights->reloading;
    // Here lowered means that the sprint pose is put away, as when the gun can shoot, a reload
    // runs or the player crouches.
    const bool lowered = canShoot || (walker.climbing && walker.lowerGunForClimb) || walker.crouched ||
                         walker.midPos < walker.standingCamHeight || reloading || walker.cancelSprint;
    // sprintAnimState holds the opposite of the last lowered, so equality here means the pose
    // already fits and the fade is not restarted each step.
    if (lowered == !sprintAnimState) return;
    if (l.weapons) l.weapons->sprintSwitchTime = t;
    engine::Animation* anim = meshAnimation();
    engine::AnimationState* s = anim ? anim->state(sprintClip()) : nullptr;
    const float speed = PistolSprintAnim ? 1.75f : 1.4f;
    if (s) {
        // The time is brought back into the clip before its direction turns. A clip of 0.8 s whose
        // time has run on to 3.0 s would otherwise play backward for 2.2 s before the gun moved.
        s->setTime(lowered ? std::min(s->time(), s->length()) : std::max(s->time(), 0.0f));
        s->speed = lowered ? -speed : speed;
        anim->crossFade(sprintClip(), 0.35f);
    }
    sprintAnimState = !lowered;
    if (!lowered && reloading && l.weapons && l.weapons->switching && anim && anim->state("Reload"))
        anim->crossFade("Reload", 0.35f);
}

ZK_REGISTER_COMPONENT(WeaponBehavior)

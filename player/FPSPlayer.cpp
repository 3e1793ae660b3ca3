/*
 * Handles the first-person body's damage, time scale, zoom state, crosshair and use key; the
 * health itself lives in the shared player profile. onFrame deals with pause and slow motion,
 * while ApplyDamage leads to the pain feedback and, at zero health, to the level's end and Die.
 * onPhysicsStep runs zoom, then crosshair, then the use ray, and clears the one-shot controls last
 * because the zoom step reads them. Without a walker, profile or camera it only clears them.
 */
#include "player/FPSPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/FPSTexts.h"
#include "player/Ironsights.h"
#include "player/PlayerRManager.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "player/WeaponPickup.h"

using namespace engine::literals;

using engine::Time;
using engine::Vec3;

namespace {

PlayerR* profile() { return PlayerRManager::player.get(); }

// Layers whose pairs never touch on this path: player, weapon, shells,
// pickups and the other small objects of the rig.
constexpr std::pair<int, int> kIgnoredLayerPairs[] = {{11, 12}, {12, 12}, {11, 9}, {9, 13}, {8, 13},
                                                      {8, 12},  {8, 11},  {8, 10}, {8, 9}};

}  // namespace

void FPSPlayer::bind(engine::ClassBinder<FPSPlayer>& b) {
    b.order(120);  // after the walker and the weapons: it clears the one-shot flags they read
    b.method("ApplyDamage", &FPSPlayer::ApplyDamage);
    b.method("HealPlayer", &FPSPlayer::HealPlayer);
    b.method("Die", &FPSPlayer::Die);
    b.field("children", &FPSPlayer::children);
    b.field("weaponCameraObj", &FPSPlayer::weaponCameraObj);
    b.field("weaponObj", &FPSPlayer::weaponObj);
    b.field("painFadeObj", &FPSPlayer::painFadeObj);
    b.field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj);
    b.field("healthGuiObj", &FPSPlayer::healthGuiObj);
    b.field("helpGuiObj", &FPSPlayer::helpGuiObj);
    b.field("PickUpGuiObj", &FPSPlayer::PickUpGuiObj);
    b.field("CrosshairGuiObj", &FPSPlayer::CrosshairGuiObj);
    b.field("aSources", &FPSPlayer::aSources);
    b.field("maximumHitPoints", &FPSPlayer::maximumHitPoints, {1, 100000});
    b.field("PainColor", &FPSPlayer::PainColor);
    b.field("painScreenKickAmt", &FPSPlayer::painScreenKickAmt);
    b.field("bulletTimeSpeed", &FPSPlayer::bulletTimeSpeed);
    b.field("crosshairEnabled", &FPSPlayer::crosshairEnabled);
    b.field("useSwapReticle", &FPSPlayer::useSwapReticle);
    b.field("aimingReticle", &FPSPlayer::aimingReticle);
    b.field("pickupReticle", &FPSPlayer::pickupReticle);
    b.field("swapReticle", &FPSPlayer::swapReticle);
    b.field("noPickupReticle", &FPSPlayer::noPickupReticle);
    b.field("rayMask", &FPSPlayer::rayMask);
    b.field("painLittle", &FPSPlayer::painLittle);
    b.field("painBig", &FPSPlayer::painBig);
    b.field("painDrown", &FPSPlayer::painDrown);
    b.field("gasp", &FPSPlayer::gasp);
    b.field("catchBreath", &FPSPlayer::catchBreath);
    b.field("die", &FPSPlayer::die);
    b.field("dieDrown", &FPSPlayer::dieDrown);
    b.field("jumpfx", &FPSPlayer::jumpfx);
    b.field("enterBulletTimeFx", &FPSPlayer::enterBulletTimeFx);
    b.field("exitBulletTimeFx", &FPSPlayer::exitBulletTimeFx);
    b.field("useAxisInput", &FPSPlayer::useAxisInput);
    b.field("sprint", &FPSPlayer::sprint);
    b.field("fire", &FPSPlayer::fire);
    b.field("reload", &FPSPlayer::reload);
    b.field("fireMode", &FPSPlayer::fireMode);
    b.field("holsterWeapon", &FPSPlayer::holsterWeapon);
    b.field("selectNextWeapon", &FPSPlayer::selectNextWeapon);
    b.field("selectPreviousWeapon", &FPSPlayer::selectPreviousWeapon);
    b.field("selectWeapon1", &FPSPlayer::selectWeapon1);
    b.field("selectWeapon2", &FPSPlayer::selectWeapon2);
    b.field("selectWeapon3", &FPSPlayer::selectWeapon3);
    b.field("selectWeapon4", &FPSPlayer::selectWeapon4);
    b.field("selectWeapon5", &FPSPlayer::selectWeapon5);
    b.field("selectWeapon6", &FPSPlayer::selectWeapon6);
    b.field("dropWeapon", &FPSPlayer::dropWeapon);
    b.field("use", &FPSPlayer::use);
    b.field("enterBulletTime", &FPSPlayer::enterBulletTime);
    b.field("showHelp", &FPSPlayer::showHelp);
    b.field("restartScene", &FPSPlayer::restartScene);
    b.field("pauseGame", &FPSPlayer::pauseGame);
}

void FPSPlayer::onCreate() {
    if (auto* cam = engine::Camera::mainCamera()) mainCamTransform = &cam->transform();
    // The time scale is global, so a pause or slow motion left from before is undone here.
    Time::setTimeScale(1);
    for (auto [a, b] : kIgnoredLayerPairs) engine::Physics::ignoreLayerCollision(a, b);
    if (levelLoadFadeObj) {
        engine::Object& fade = engine::instantiate(*levelLoadFadeObj);
        if (auto* f = fade.getComponent<PainFade>()) f->FadeIn(engine::Color::black(), 0.5f);
    }
    const engine::Quat rot = transform().rotation();
    if (healthGuiObj) healthGuiObjInstance = &engine::instantiate(*healthGuiObj, Vec3(0), rot);
    if (helpGuiObj) helpGuiObjInstance = &engine::instantiate(*helpGuiObj, Vec3(0), rot);
    if (CrosshairGuiObj)
        CrosshairGuiObjInstance = &engine::instantiate(*CrosshairGuiObj, Vec3(0.5f, 0.5f, 0), engine::Quat{1, 0, 0, 0});
    pickupReticleColor.a = 0.5f;
    reticleColor.a = crosshairEnabled ? 0.25f : 0.0f;
}

void FPSPlayer::onFrame() {
    if (pressed(pauseGame)) {
        if (Time::timeScale() > 0) {
            // The speed at the moment of pausing is kept, so a pause during slow motion at 0.4
            // returns to 0.4 rather than to 1.
            pausedTime = Time::timeScale();
            Time::setTimeScale(0);
        } else {
            Time::setTimeScale(pausedTime > 0 ? pausedTime : 1);
        }
    }
    engine::AudioSource* source = aSources.empty() ? nullptr : aSources.front().get();
    if (pressed(enterBulletTime)) {
        bulletTimeActive = !bulletTimeActive;
        const Clip& fx = bulletTimeActive ? enterBulletTimeFx : exitBulletTimeFx;
        if (source && fx) source->playOneShot(fx);
    }
    const float ts = Time::timeScale();
    if (source) source->pitch = ts;
    // A time scale of 0 is the pause; easing it here would lift the game out of it.
    if (ts > 0) {
        // Unscaled time makes the change take equally long at any game speed: 3 per real second,
        // so going from 1 to 0.4 takes 0.2 s. The min and max below stop it at the target instead
        // of overshooting.
        const float step = 3 * Time::unscaledDeltaTime();
        if (bulletTimeActive) {
            Time::setTimeScale(ts < bulletTimeSpeed ? std::min(ts + step, bulletTimeSpeed)
                                                    : std::max(ts - step, bulletTimeSpeed));
        } else if (std::abs(ts - 1) > 0.05f) {
            Time::setTimeScale(ts < 1 ? std::min(ts + step, 1.0f) : std::max(ts - step, 1.0f));
        } else {
            // Within 0.05 of normal speed the scale snaps to exactly 1. While bullet time is off,
            // a nonzero scale set elsewhere is drawn back to 1 as well.
            Time::setTimeScale(1);
        }
    }
    // The delay is the window updateZoom measures presses against: 0 makes practically any release
    // end the zoom, 999 lets practically none do so, and 0.4 tells a tap from a hold.
    if (auto* sights = getComponent<Ironsights>())
        zoomDelay = sights->zoomMode == Ironsights::hold     ? 0.0f
                    : sights->zoomMode == Ironsights::toggle ? 999.0f
                                                             : 0.4f;
    // The health line shows the body's health as it is now, not the number
    // its template was written with.
    if (engine::Object* line = healthGuiObjInstance.get())
        if (auto* text = line->getComponentInChildren<HealthText>(true))
            if (const PlayerR* p = profile()) text->healthGui = p->blood;
}

void FPSPlayer::ApplyDamage(float damage) {
    PlayerR* p = profile();
    // Damage after death is refused, so the end of the level and Die are not set off again by
    // later hits.
    if (!p || GameR::gameState != GameState::GAMEPLAY || p->blood <= 0) return;
    // defensePower is the share of damage let through: at 0.8 a hit of 30 costs 24.
    const float effective = damage * p->defensePower;
    p->blood -= effective;
    const bool dead = p->blood <= 0;
    if (dead) {
        // Clamped before the display refresh below, so no negative health is shown; `dead` keeps
        // the result for the end of the method.
        p->blood = 0;
        LevelRules::current().EndLevel(LevelEnd::PlayerDied);
    }
    flashDisplay();
    auto* walker = getComponent<FPSRigidBodyWalker>();
    playPain(effective, walker && walker->holdingBreath);
    // About half the hits kick the camera.
    if (engine::Random::range(0, 10) >= 5) kickCamera(effective);
    if (dead) Die();
}

void FPSPlayer::flashDisplay() {
    LevelDisplay::current().ShowHurt();
    LevelDisplay::current().RefreshPlayData();
}

void FPSPlayer::playPain(float effective, bool drowningNow) {
    const float now = static_cast<float>(Time::time());
    // Cries are kept 0.5 to 0.75 s apart. The timer moves only when a clip was played, so a
    // missing clip does not hold back the next one.
    if (now <= gotHitTimer || !mainCamTransform) return;
    PlayerR* p = profile();
    Clip clip;
    // The big cry is for a heavy hit or low health: a hit of 10 that leaves 35 health gets it, one
    // that leaves 80 does not. Both clips must be set for either to play.
    if (drowningNow) clip = painDrown;
    else if (painBig && painLittle) clip = (effective > 30 || (p && p->blood < 40)) ? painBig : painLittle;
    if (!clip) return;
    engine::AudioSource::playClipAtPoint(clip, mainCamTransform->position());
    gotHitTimer = now + engine::Random::range(0.5f, 0.75f);
}

void FPSPlayer::kickCamera(float effective) {
    if (!mainCamTransform) return;
    // Small draws are pushed out to 50 either way so the kick has a clear direction: 12 becomes
    // 50, -7 becomes -50, 80 stays. An exact 0 stays 0.
    auto widen = [](int v) { return v > 0 && v < 50 ? 50 : v < 0 && v > -50 ? -50 : v; };
    const int x = widen(engine::Random::range(-100, 101));
    const int y = widen(engine::Random::range(-100, 101));
    const Vec3 euler = mainCamTransform->localEulerAngles();
    const engine::Quat target = engine::quatFromEuler(euler - Vec3(static_cast<float>(x), static_cast<float>(y), 0));
    if (zoomed) effective /= 3;
    // This is the fraction of the way to the target turn. With a painScreenKickAmt of 20, a hit of
    // 10 moves 0.05 of it, and hits from 30 up stop at 0.15; zoomed in, the hit counts a third.
    const float t = std::clamp(effective / (painScreenKickAmt * 10), 0.0f, 0.15f);
    mainCamTransform->setLocalRotation(glm::slerp(mainCamTransform->localRotation(), target, t));
}

bool FPSPlayer::HealPlayer(float healAmt) {
    PlayerR* p = profile();
    // False tells the caller that nothing was healed: the player is dead, already full, or the
    // amount is not positive.
    if (!p || p->blood <= 0 || healAmt <= 0 || p->blood >= maxBlood) return false;
    // maxBlood is the highest health onPhysicsStep has seen: at 95 of 100, healing 25 gives 100.
    p->blood = std::min(p->blood + healAmt, maxBlood);
    LevelDisplay::current().RefreshPlayData();
    return true;
}

void FPSPlayer::Die() {
    // With bullet time off, onFrame eases the game back to normal speed.
    bulletTimeActive = false;
    auto* walker = getComponent<FPSRigidBodyWalker>();
    const Clip& clip = walker && walker->drowning ? dieDrown : die;
    if (clip && mainCamTransform) engine::AudioSource::playClipAtPoint(clip, mainCamTransform->position());
    if (walker) {
        walker->inputX = 0;
        walker->inputY = 0;
        walker->cancelSprint = true;
    }
}

// The crosshair image shows the whole reticle texture, centred: the sprite of
// the texture's name in the image's atlas, in the reticle's colour.
void FPSPlayer::UpdateReticle(bool reticleType) {
    // True while the pickup reticle is meant to show, false for the aiming one. It is set before
    // the early return, so it keeps track even without an image or texture.
    crosshairTextureState = !reticleType;
    engine::Object* crosshair = CrosshairGuiObjInstance.get();
    auto* image = crosshair ? crosshair->getComponentInChildren<engine::UiSprite>(true) : nullptr;
    const TextureRef& texture = reticleType ? aimingReticle : pickupTex;
    if (!image || !texture) return;
    image->setSpriteName(texture->name);
    image->pivot = {0.5f, 0.5f};
    image->color = reticleType ? reticleColor : pickupReticleColor;
}

// Runs on both ways out of onPhysicsStep, so a press made while the body or profile is missing is
// dropped instead of acting later.
void FPSPlayer::FixedUpdateDelay() {
    LevelControls& c = LevelState::controls;
    c.zoom = false;
    c.crouch = false;
    c.jump = false;
}

void FPSPlayer::onPhysicsStep() {
    // The camera may come up after this component in the rig's creation order.
    if (!mainCamTransform)
        if (auto* cam = engine::Camera::mainCamera()) mainCamTransform = &cam->transform();
    auto* walker = getComponent<FPSRigidBodyWalker>();
    PlayerR* p = profile();
    if (!walker || !p || !mainCamTransform) {
        FixedUpdateDelay();
        return;
    }
    maxBlood = std::max(maxBlood, p->blood);
    const float now = static_cast<float>(Time::time());
    PlayerWeapons* weapons = weaponObj ? weaponObj->getComponent<PlayerWeapons>() : nullptr;
    WeaponBehavior* weapon = weapons ? weapons->current() : nullptr;

    if (p->blood <= 0)
        if (engine::Transform* parent = mainCamTransform->parent()) {
            const engine::Quat roll = engine::quatFromEuler({0, 0, 270});
            // After death the camera's parent rolls onto its side. The factor is capped at 1 so a
            // long step cannot overshoot; a 0.02 s step covers 0.9 of the remaining turn.
            parent->setLocalRotation(glm::slerp(parent->localRotation(), roll, std::min(1.0f, Time::deltaTime() * 45)));
        }
    // The key may be held for many steps, so `restarting` lets only the first one start the
    // reload.
    if (held(restartScene) && !restarting) restart();

    updateZoom(*walker, weapon, now);
    updateCrosshair(weapon, now);
    useRay(*walker, weapons, weapon, now);
    FixedUpdateDelay();
}

void FPSPlayer::restart() {
    Time::setTimeScale(1);
    restarting = true;
    for (auto& h : children)
        if (engine::Object* o = h.get())
            for (engine::Object* d : o->hierarchy())
                for (auto& c : d->components()) c->setEnabled(false);
    // The level goes after the half second its fade to black takes.
    startRoutine([](FPSPlayer* self) -> engine::Routine {
        // `self` is a parameter and not a capture because a coroutine copies its parameters into
        // its own frame, while captures would die with the temporary lambda at the end of this
        // statement.
        co_await engine::WaitSeconds{0.5f};
        engine::SceneManager::loadScene(self->world().activeScene().name);
    }(this));
}

void FPSPlayer::updateZoom(FPSRigidBodyWalker& walker, WeaponBehavior* weapon, float now) {
    // Losing any of these conditions, such as switching to a weapon that cannot zoom, counts as
    // letting go of the button.
    const bool request = LevelState::InputLive() && LevelState::controls.zoom && weapon && weapon->canZoom &&
                         !(walker.climbing && walker.lowerGunForClimb);
    // `now` is game time, so scaling the window keeps it constant in real time: 0.4 s becomes 0.2
    // game seconds at half speed.
    const float window = zoomDelay * Time::timeScale();
    if (request && !zoomRequest_) {
        zoomStart = now;
        if (zoomEnd - now < window) zoomed = !zoomed;
    } else if (!request && zoomRequest_) {
        zoomEnd = now;
        // With a window of 0.4 s, letting go after 0.2 s leaves the zoom as the press set it, and
        // letting go after 0.6 s ends it.
        if (now - zoomStart > window) zoomed = false;
    }
    zoomRequest_ = request;
    if (zoomed) {
        zoomBtnState = false;
    } else if (!zoomBtnState) {
        // Taken once, on the first step without zoom; updateCrosshair counts its delay from here.
        zoomStopTime = now;
        zoomBtnState = true;
    }
}

void FPSPlayer::updateCrosshair(WeaponBehavior* weapon, float now) {
    auto* sights = getComponent<Ironsights>();
    const bool reloading = sights && sights->reloading;
    engine::Object* crosshair = CrosshairGuiObjInstance.get();
    if (weapon) reticleColor.a = weapon->showAimingCrosshair ? 0.25f : 0.0f;
    // Repeated on each step with the aiming reticle, so the alpha just chosen for the weapon
    // reaches the image.
    if (!crosshairTextureState) UpdateReticle(true);
    if (!crosshair || !weapon) return;
    if (reloading || zoomed) {
        // Unarmed and melee weapons keep their crosshair as it is through a reload or zoom.
        if (!weapon->unarmed && !weapon->isMelee()) {
            crosshair->setActive(false);
            crosshairVisibleState = false;
        }
        return;
    }
    // A weapon that reloads fewer rounds than a full clip at a time must also have cleared
    // lastReload before the crosshair may return.
    const bool reloadDone = weapon->bulletsToReload == weapon->bulletsPerClip || !weapon->lastReload;
    if (!crosshairVisibleState && reloadDone && now > zoomStopTime + 0.2f) {
        crosshair->setActive(true);
        crosshairVisibleState = true;
    }
}

void FPSPlayer::useRay(FPSRigidBodyWalker& walker, PlayerWeapons* weapons, WeaponBehavior* weapon, float now) {
    auto* sights = getComponent<Ironsights>();
    const bool reloading = sights && sights->reloading;
    const bool useKey = held(use);
    if (reloading || (weapon && weapon->lastReload) || (weapons && weapons->switching) ||
        (walker.canRun && walker.inputY != 0) || now < walker.sprintStopTime + 0.4f) {
        // True only if the key was up on the last step, so a key held since before the ray was
        // allowed again does not pick anything up; it must be released first.
        pickUpBtnState = !useKey;
        return;
    }
    engine::RaycastHit hit;
    const bool usable = engine::Physics::raycast(mainCamTransform->position(), mainCamTransform->forward(), hit,
                                                 walker.playerHeightMod + 2, rayMask) &&
                        hit.object() && hit.object()->compareTag("Usable");
    if (usable) {
        if (pickUpBtnState && useKey) {
            // The ray does not tell a pickup from something to activate, so both messages go up
            // and the receivers settle which applies.
            hit.object()->sendMessageUpwards("PickUpItem"_name);
            hit.object()->sendMessageUpwards("ActivateObject"_name);
            pickUpBtnState = false;
            walker.cancelSprint = true;
        } else {
            // The default for usable things that are neither weapon nor ammo pickups.
            pickupTex = pickupReticle;
            if (auto* pickup = hit.object()->getComponentInParent<WeaponPickup>()) {
                WeaponBehavior* w = pickup->slotWeapon();
                const TextureRef own = pickup->weaponPickupReticle ? pickup->weaponPickupReticle : pickupReticle;
                const bool have = w && (w->haveWeapon || w->dropWillDupe);
                // A full set matters only for a weapon that counts towards the total; others are
                // treated as if there were room.
                const bool full = weapons && weapons->totalWeapons == weapons->maxWeapons && w && w->addsToTotalWeaps;
                if (full) {
                    // With a full set, a weapon not yet held can only replace another, hence the
                    // swap reticle. One already held shows as usable only if the pickup is used up
                    // by taking it.
                    if (!have) pickupTex = useSwapReticle ? swapReticle : own;
                    else pickupTex = pickup->removeOnUse ? own : noPickupReticle;
                } else {
                    pickupTex = (have && !pickup->removeOnUse) ? noPickupReticle : own;
                }
            } else if (auto* ammo = hit.object()->getComponentInParent<AmmoPickup>()) {
                pickupTex = ammo->ammoPickupReticle ? ammo->ammoPickupReticle : pickupReticle;
            }
        }
        UpdateReticle(false);
    } else if (crosshairTextureState) {
        // The aim has just left a usable object, so the aiming reticle is put back.
        UpdateReticle(true);
    }
    pickUpBtnState = !useKey;
}

ZK_REGISTER_COMPONENT(FPSPlayer)

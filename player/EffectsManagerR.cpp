/*
 * Shows the level's effects for shots and deaths, taking them from the level's GameResR and doing
 * nothing while there is none. Hits and deaths go through place, which makes a new copy per call,
 * while the muzzle flash is one shared particle system that is moved and replayed. Wall hits and
 * blood pass the throttle first, each with its own last time.
 */
#include "player/EffectsManagerR.h"

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameResR.h"
#include "game/ModeManagerR.h"

engine::Handle<EffectsManagerR> EffectsManagerR::inLevel;

ZK_PROCESS_STATE_VALUES(EffectsManagerR, EffectsManagerR::inLevel);

namespace {

void place(const GameResR::TemplateRef& effect, engine::Vec3 point) {
    if (!effect) return;
    const engine::Camera* cam = engine::Camera::mainCamera();
    engine::instantiate(*effect, point, cam ? cam->transform().rotation() : engine::Quat{1, 0, 0, 0});
}

GameResR* res() { return GameResR::inLevel.get(); }

// True when more than kThrottle has passed since `last`, which then becomes now.
bool throttlePasses(float& last) {
    const auto now = static_cast<float>(engine::Time::time());
    // After an effect at 3.0 s, a call at 3.1 s is refused and one at 3.25 s passes. A refused
    // call leaves `last` alone, so steady fire still gets its effects.
    if (now - last <= EffectsManagerR::kThrottle) return false;
    last = now;
    return true;
}

}  // namespace

void EffectsManagerR::bind(engine::ClassBinder<EffectsManagerR>& b) {
    b.method("PlayHitWallEffect", &EffectsManagerR::PlayHitWallEffect);
    b.method("PlayBloodOutEffect", &EffectsManagerR::PlayBloodOutEffect);
    b.method("PlayZombieDieExplosion", &EffectsManagerR::PlayZombieDieExplosion);
}

void EffectsManagerR::PlayHitWallEffect(engine::Vec3 point) {
    GameResR* r = res();
    // The resource test comes first, so a call that can show nothing does not use up the throttle.
    if (!r || !throttlePasses(preHitWallEffect)) return;
    place(r->hitWallEffect, point);
}

void EffectsManagerR::PlayBloodOutEffect(engine::Vec3 point) {
    GameResR* r = res();
    if (!r || !throttlePasses(prebloodOutEffect)) return;
    const bool zombies = GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode;
    place(zombies ? r->bloodOutEffectGreen : r->bloodOutEffectRed, point);
}

void EffectsManagerR::PlayZombieDieExplosion(engine::Vec3 point) {
    if (GameResR* r = res()) place(r->zombieDieExplosion, point);
}

void EffectsManagerR::PlayFireEffect(const engine::Transform& point) {
    GameResR* r = res();
    engine::ParticleSystem* flash = r ? r->fireEffect.get() : nullptr;
    if (!flash) return;
    flash->transform().setPositionAndRotation(point.position(), point.rotation());
    flash->play();
}

ZK_REGISTER_COMPONENT(EffectsManagerR)

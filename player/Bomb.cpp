/*
 * Runs a grenade's one-time blast and the small components that scale, sound and time effect
 * objects. A contact leads to explode, which places the blast copy and hurts what is in range
 * before it asks for the grenade's removal, since both steps read the grenade's own position. The
 * effect components set themselves up in onCreate; the sound and the timed removal then check
 * their state each frame.
 */
#include "player/Bomb.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameR.h"
#include "game/PropManagerR.h"
#include "player/ScreenScale.h"
#include "player/ShotDispatch.h"

using namespace engine::literals;

void Bomb::bind(engine::ClassBinder<Bomb>& b) { b.field("bombBz", &Bomb::bombBz); }

void Bomb::explode() {
    engine::Log::info("Bomb contact");
    // Contacts arrive both on entering and on staying, so the flag goes up before any other work;
    // a second contact would otherwise blast again.
    if (bDestroyed) return;
    bDestroyed = true;
    if (bombBz) engine::instantiate(*bombBz, transform().position(), engine::Quat{1, 0, 0, 0});
    ApplyDamageObjs(world().findAllWithTag("Gangsters"));
    world().destroy(object());
}

void Bomb::ApplyDamageObjs(const std::vector<engine::Object*>& objs) {
    const PropR* grenade = GameR::propManager ? GameR::propManager->getCurSelectedGrenades() : nullptr;
    if (!grenade) return;
    const auto radius = static_cast<float>(grenade->power);
    const engine::Vec3 at = transform().position();
    // Distance runs to the object's origin, not its collider, and the edge counts: with a power of
    // 5, an object at 5 m is hit.
    for (engine::Object* o : objs)
        if (o && glm::distance(o->transform().position(), at) <= radius)
            shot::HitTarget(*o, shot::GunShot(shot::GunInHand(), false));
}

void EffectAdapte::onCreate() {
    engine::ParticleSystem* ps = getComponent<engine::ParticleSystem>();
    if (!ps) return;
    // Size and speed share one factor, taken from the tighter screen axis, so the effect keeps its
    // proportions.
    const float k = ReferenceScreen::kWidth * std::min(player::screenXScale(), player::screenYScale());
    ps->startSize *= k;
    ps->startSpeed *= k;
}

void EffectSound::bind(engine::ClassBinder<EffectSound>& b) { b.field("shuijing", &EffectSound::shuijing); }

void EffectSound::onCreate() {
    auto& source = object().addComponent<engine::AudioSource>();
    source.loop = true;
    source.volume = 1;
    source.setClip(shuijing);
    source.play();
    audio = source;
}

void EffectSound::onFrame() {
    engine::AudioSource* source = audio.get();
    if (!source) return;
    if (!GameR::bSound) source->stop();
    else if (!source->isPlaying()) source->play();
}

// An effect lasts seconds: one that never goes would pile up shot after shot.
void DestroyEffect::bind(engine::ClassBinder<DestroyEffect>& b) {
    b.field("duration", &DestroyEffect::duration, {0, 60});
}

void DestroyEffect::onCreate() { startTime = static_cast<float>(engine::Time::time()); }

void DestroyEffect::onFrame() {
    if (static_cast<float>(engine::Time::time()) - startTime > duration) world().destroy(object());
}

ZK_REGISTER_COMPONENT(Bomb)
ZK_REGISTER_COMPONENT(BombR)
ZK_REGISTER_COMPONENT(EffectAdapte)
ZK_REGISTER_COMPONENT(EffectSound)
ZK_REGISTER_COMPONENT(DestroyEffect)

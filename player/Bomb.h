#pragma once
// Small components around explosions and effects:
// - Bomb: the grenade thrown on the arm-model path. On its first contact it
//   explodes once: a blast copy at its place, "ApplyDamage"(false) to every
//   object tagged "Gangsters" within the selected grenade's power (metres),
//   and the grenade is gone. Other tags, zombies among them, are not hurt.
// - BombR: an empty marker.
// - EffectAdapte: scales a particle effect with the screen.
// - EffectSound: loops a sound while the game's sound is on.
// - DestroyEffect: removes an effect object after `duration` seconds.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class Template;
}  // namespace engine

class Bomb : public engine::Component {
    ZK_COMPONENT(Bomb, engine::Component)
public:
    std::shared_ptr<engine::Template> bombBz;  // the blast
    bool bDestroyed = false;

    static void bind(engine::ClassBinder<Bomb>& b);
    void onCollisionEnter(const engine::Collision&) override { explode(); }
    void onCollisionStay(const engine::Collision&) override { explode(); }

    // Hurts each object within the selected grenade's power of the grenade.
    void ApplyDamageObjs(const std::vector<engine::Object*>& objs);

private:
    void explode();
};

class BombR : public engine::Component {
    ZK_COMPONENT(BombR, engine::Component)
};

class EffectAdapte : public engine::Component {
    ZK_COMPONENT(EffectAdapte, engine::Component)
public:
    void onCreate() override;
};

class EffectSound : public engine::Component {
    ZK_COMPONENT(EffectSound, engine::Component)
public:
    std::shared_ptr<engine::AudioClip> shuijing;
    engine::Handle<engine::AudioSource> audio;

    static void bind(engine::ClassBinder<EffectSound>& b);
    void onCreate() override;
    void onFrame() override;
};

class DestroyEffect : public engine::Component {
    ZK_COMPONENT(DestroyEffect, engine::Component)
public:
    float startTime = 0;
    float duration = 0;  // seconds the effect lives

    static void bind(engine::ClassBinder<DestroyEffect>& b);
    void onCreate() override;
    void onFrame() override;
};

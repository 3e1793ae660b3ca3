/*
 * Kills a player who enters a trigger volume by dealing damage sized to exceed the health left.
 * Both components make sure of a collider when created and act on entry. The crush volume works
 * once, while the death volume acts on each entry and destroys whatever isn't a player.
 */
#include "player/InstantDeathCollider.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/PlayerR.h"
#include "player/FPSPlayer.h"
#include "player/PlayerRManager.h"

namespace {

void ensureTrigger(engine::Object& o) {
    // An existing collider is kept as it is, including its trigger setting.
    if (o.getComponent<engine::Collider>()) return;
    o.addComponent<engine::BoxCollider>().setTrigger(true);
}

}  // namespace

float deathvolume::lethalDamage(const FPSPlayer& player) {
    const float byMaximum = player.maximumHitPoints + 1;
    const PlayerR* p = PlayerRManager::player.get();
    if (!p || p->defensePower <= 0) return byMaximum;
    // Dividing undoes a scaling by defensePower: with a maximum and blood of 100, a power of 0.5
    // needs 202, half of which is 101. A power of 2 gives only 50.5, so the maximum plus 1 wins.
    return std::max(byMaximum, (p->blood + 1) / p->defensePower);
}

void ElevatorCrushCollider::bind(engine::ClassBinder<ElevatorCrushCollider>& b) {
    b.field("squishSnd", &ElevatorCrushCollider::squishSnd);
}

void ElevatorCrushCollider::onCreate() { ensureTrigger(object()); }

void ElevatorCrushCollider::onTriggerEnter(engine::Collider& other) {
    auto* player = other.object().getComponent<FPSPlayer>();
    // fxPlayed isn't reset here, so later entries deal no damage either.
    if (!player || fxPlayed) return;
    fxPlayed = true;
    player->ApplyDamage(deathvolume::lethalDamage(*player));
    if (squishSnd) engine::AudioSource::playClipAtPoint(squishSnd, other.object().transform().position(), 0.75f);
}

void InstantDeathCollider::onCreate() { ensureTrigger(object()); }

void InstantDeathCollider::onTriggerEnter(engine::Collider& other) {
    if (auto* player = other.object().getComponent<FPSPlayer>()) {
        player->ApplyDamage(deathvolume::lethalDamage(*player));
        return;
    }
    // The arm-model rig's capsule is that player's body: he dies of the fall
    // on his own path (which takes damage undefended), and the rig stays.
    if (auto* arm = other.object().getComponentInParent<PlayerRManager>()) {
        if (const PlayerR* p = PlayerRManager::player.get()) arm->ApplyDamage(p->blood + 1);
        return;
    }
    // An object with several colliders goes as a whole, through its rigid body.
    engine::RigidBody* body = other.attachedRigidBody();
    world().destroy(body ? body->object() : other.object());
}

ZK_REGISTER_COMPONENT(ElevatorCrushCollider)
ZK_REGISTER_COMPONENT(InstantDeathCollider)

#pragma once
// Volumes that kill the first-person player outright: the crush volume under
// an elevator (once, with a squish sound) and the instant-death volume, which
// also removes any other object that falls into it. The arm-model rig's
// player who falls in dies of it too. Without a collider of its own, either
// adds a trigger box when created.
//
// The kill goes through the player body's damage path with enough damage to
// pass any defence, so the level is lost the ordinary way.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine
class FPSPlayer;

namespace deathvolume {
// The damage that empties the player's health whatever the defence.
float lethalDamage(const FPSPlayer& player);
}  // namespace deathvolume

class ElevatorCrushCollider : public engine::Component {
    ZK_COMPONENT(ElevatorCrushCollider, engine::Component)
public:
    std::shared_ptr<engine::AudioClip> squishSnd;
    bool fxPlayed = false;

    static void bind(engine::ClassBinder<ElevatorCrushCollider>& b);

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

class InstantDeathCollider : public engine::Component {
    ZK_COMPONENT(InstantDeathCollider, engine::Component)
public:
    static void bind(engine::ClassBinder<InstantDeathCollider>&) {}

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

#include "player/HealthPickup.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "player/FPSPlayer.h"
#include "player/PlayerRManager.h"

void HealthPickup::bind(engine::ClassBinder<HealthPickup>& b) {
    b.method("PickUpItem", &HealthPickup::PickUpItem);
    b.field("healthToAdd", &HealthPickup::healthToAdd);
    b.field("removeOnUse", &HealthPickup::removeOnUse);
    b.field("pickupSound", &HealthPickup::pickupSound);
    b.field("fullSound", &HealthPickup::fullSound);
    b.field("healthPickupReticle", &HealthPickup::healthPickupReticle);
}

void HealthPickup::onCreate() {
    myTransform = &transform();
    if (engine::Object* p = world().findWithTag("Player")) playerObj = p;
}

void HealthPickup::PickUpItem() {
    // The level's rig may come after the pickup.
    if (!playerObj)
        if (auto* body = world().findComponent<FPSPlayer>()) playerObj = &body->object();
    engine::Object* player = playerObj.get();
    auto* body = player ? player->getComponent<FPSPlayer>() : nullptr;
    const PlayerR* profile = PlayerRManager::player.get();
    const engine::Vec3 at = myTransform->position();
    // Used up only when it healed: the body refuses above the level's own
    // maximum, which may lie below maximumHitPoints, and for the dead.
    if (body && profile && profile->blood < body->maximumHitPoints && body->HealPlayer(healthToAdd)) {
        if (pickupSound) engine::AudioSource::playClipAtPoint(pickupSound, at, 0.75f);
        if (removeOnUse) world().destroy(object());
        return;
    }
    if (fullSound) engine::AudioSource::playClipAtPoint(fullSound, at, 0.75f);
}

ZK_REGISTER_COMPONENT(HealthPickup)

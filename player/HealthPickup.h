#pragma once
// A health pack of the first-person path, taken through the use ray
// ("PickUpItem"): below full health it sends "HealPlayer" to the player and
// is used up (with `removeOnUse`); at full health it only plays `fullSound`.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class Texture;
}  // namespace engine

class HealthPickup : public engine::Component {
    ZK_COMPONENT(HealthPickup, engine::Component)
public:
    engine::Handle<engine::Object> playerObj;
    engine::Transform* myTransform = nullptr;
    float healthToAdd = 25;
    bool removeOnUse = true;
    std::shared_ptr<engine::AudioClip> pickupSound, fullSound;
    std::shared_ptr<engine::Texture> healthPickupReticle;

    static void bind(engine::ClassBinder<HealthPickup>& b);

    void onCreate() override;
    void PickUpItem();
};

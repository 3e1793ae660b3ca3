#pragma once
// On the player: the step and landing sounds per surface. The walker reads
// the landing clips and writes the ground's tag; steps are not played yet.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

class Footsteps : public engine::Component {
    ZK_COMPONENT(Footsteps, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    std::string materialType;  // tag of the ground under the player
    Clip dirtLand, metalLand, woodLand, waterLand;

    static void bind(engine::ClassBinder<Footsteps>& b);
};

#pragma once
// On the player: the step sounds per surface and the landing clips the
// walker reads. The walker writes the ground's tag; VerticalBob asks for a
// step once per wave.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

class Footsteps : public engine::Component {
    ZK_COMPONENT(Footsteps, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr float kQuietAfterLanding = 0.4f;  // seconds after a landing with no step sound

    engine::Handle<engine::Object> playerObj;      // at start: own object
    engine::Transform* cameraTransform = nullptr;  // at start: the main camera's
    std::string materialType;                      // tag of the ground under the player
    float volumeAmt = 1;
    Clip footStepClip;  // the last step played
    float dirtStepVol = 1, woodStepVol = 1, metalStepVol = 1, waterSoundVol = 1, climbSoundVol = 1;
    std::vector<Clip> dirtSteps, woodSteps, metalSteps, waterSounds, climbSounds;
    Clip dirtLand, metalLand, woodLand, waterLand;

    static void bind(engine::ClassBinder<Footsteps>& b);
    void onStart() override;

    // One step for the surface under the player, at the camera.
    void FootstepSfx();
};

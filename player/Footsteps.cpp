/*
 * Plays one step sound at the main camera for the surface the player is climbing, swimming through
 * or standing on. The walker on the same object supplies the climbing, water and ground state, and
 * materialType picks among the ground clips. VerticalBob calls FootstepSfx once per full step
 * wave, so the rhythm is set there, while this code may still drop a step.
 */
#include "player/Footsteps.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/SoundChannels.h"
#include "player/FPSRigidBodyWalker.h"

void Footsteps::bind(engine::ClassBinder<Footsteps>& b) {
    b.method("FootstepSfx", &Footsteps::FootstepSfx);
    b.field("volumeAmt", &Footsteps::volumeAmt);
    b.field("dirtStepVol", &Footsteps::dirtStepVol);
    b.field("woodStepVol", &Footsteps::woodStepVol);
    b.field("metalStepVol", &Footsteps::metalStepVol);
    b.field("waterSoundVol", &Footsteps::waterSoundVol);
    b.field("climbSoundVol", &Footsteps::climbSoundVol);
    b.field("dirtSteps", &Footsteps::dirtSteps);
    b.field("woodSteps", &Footsteps::woodSteps);
    b.field("metalSteps", &Footsteps::metalSteps);
    b.field("waterSounds", &Footsteps::waterSounds);
    b.field("climbSounds", &Footsteps::climbSounds);
    b.field("dirtLand", &Footsteps::dirtLand);
    b.field("metalLand", &Footsteps::metalLand);
    b.field("woodLand", &Footsteps::woodLand);
    b.field("waterLand", &Footsteps::waterLand);
}

void Footsteps::onStart() {
    playerObj = &object();
    if (engine::Camera* cam = engine::Camera::mainCamera()) cameraTransform = &cam->transform();
}

void Footsteps::FootstepSfx() {
    auto* walker = getComponent<FPSRigidBodyWalker>();
    if (!walker) return;
    const std::vector<Clip>* clips = nullptr;
    float volume = 1;
    // Climbing wins over water and water over ground. Only ground steps need contact and the quiet
    // time: after a landing at 10.0 s, a step at 10.3 s is dropped and one at 10.5 s plays.
    if (walker->climbing) {
        clips = &climbSounds, volume = climbSoundVol;
    } else if (walker->inWater) {
        clips = &waterSounds, volume = waterSoundVol;
    } else {
        const float now = static_cast<float>(engine::Time::time());
        if (!walker->grounded || now <= walker->landStartTime + kQuietAfterLanding) return;
        // Any tag other than these two falls back to dirt.
        if (materialType == "Wood") clips = &woodSteps, volume = woodStepVol;
        else if (materialType == "Metal") clips = &metalSteps, volume = metalStepVol;
        else clips = &dirtSteps, volume = dirtStepVol;
    }
    // Without a clip the method leaves before footStepClip is replaced, so that field keeps the
    // last step really played.
    Clip clip = SoundChannels::pick(*clips);
    if (!clip) return;
    footStepClip = clip;
    if (!cameraTransform)
        if (engine::Camera* cam = engine::Camera::mainCamera()) cameraTransform = &cam->transform();
    const engine::Vec3 at = cameraTransform ? cameraTransform->position() : transform().position();
    // The temporary "One shot audio" object goes when its clip ends.
    engine::AudioSource::playClipAtPoint(clip, at, volumeAmt * volume);
}

ZK_REGISTER_COMPONENT(Footsteps)

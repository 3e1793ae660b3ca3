/*
 * Connects a world's mixer to an SDL output device. Opening takes the mixer from the world's audio
 * system, registers the callback and tells that system the device pulls the sound. Destruction
 * closes the device first, then withdraws that notice if the world is still the current one.
 */
#include "host/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace host {

void AudioDevice::pull(void* mixer, Uint8* stream, int bytes) {
    // SDL counts bytes, the mixer counts stereo frames of two floats, 8 bytes each: a block of
    // 8192 bytes is 1024 frames.
    static_cast<engine::Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream),
                                            bytes / static_cast<int>(2 * sizeof(float)));
}

std::unique_ptr<AudioDevice> AudioDevice::open(engine::World& world, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio does not start: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    auto& audio = world.system<engine::AudioSystem>();
    d->mixer_ = audio.mixer();
    d->world_ = &world;
    SDL_AudioSpec want{};
    want.freq = engine::Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &AudioDevice::pull;
    // A raw pointer for the callback; the shared mixer_ keeps the mixer alive while the device is
    // open.
    want.userdata = d->mixer_.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our format to the hardware's, so the mixer keeps one rate.
    d->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->id_ == 0) {
        error = std::string("no audio output device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (const char* name = SDL_GetCurrentAudioDriver()) d->driver_ = name;
    // Set while the device is still paused, as SDL opens it, so the system knows before the first
    // pull.
    audio.setDevicePulls(true);
    SDL_PauseAudioDevice(d->id_, 0);
    return d;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);  // returns once the callback has finished for good
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The pointer is compared before use, so a world that has ended is not dereferenced.
    if (engine::World::currentOrNull() == world_)
        if (auto* audio = world_->findSystem<engine::AudioSystem>()) audio->setDevicePulls(false);
}

std::unique_ptr<AudioDevice> playWorldSound(engine::World& world) {
    std::string error;
    auto d = AudioDevice::open(world, error);
    if (!d) engine::Log::warning("sound: " + error + "; the game plays on without sound");
    else engine::Log::info("sound: playing through the " + d->driver() + " audio driver");
    return d;
}

}  // namespace host

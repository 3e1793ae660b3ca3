#pragma once
// The world's sound through the computer's output device (SDL2 audio).
//
// The device's own thread pulls the mix from the world's mixer (engine/audio/
// Mixer.h) in blocks of kBlockFrames, at 44100 Hz, stereo float; SDL converts
// to whatever the hardware takes. The callback only mixes: it takes the
// mixer's lock, allocates nothing and frees nothing. The world's frame goes
// on stating what sounds; with --audio-out it also records what the device
// played, so the file matches what was heard.
//
// For the window (`zkgame --window`): one call after the world is made,
//     auto sound = host::playWorldSound(world);
// kept as long as the window is open. Without a device (none there, or
// SDL_AUDIODRIVER names one that fails) the game plays on silent, with one
// log line. Main thread only.
#include <memory>
#include <string>

#include <SDL2/SDL_audio.h>

namespace engine {
class Mixer;
class World;
}  // namespace engine

namespace host {

class AudioDevice {
public:
    static constexpr int kBlockFrames = 1024;  // about 23 ms: a frame of the game and some

    // Opens the default output device and has it play `world`'s mix; nullptr
    // with the reason in `error`.
    static std::unique_ptr<AudioDevice> open(engine::World& world, std::string& error);
    // Stops the device. Either order with the world is safe: the mixer lives
    // until both are gone, and a world that ends first leaves it silent.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The SDL driver in use ("pulseaudio", "alsa", "disk"...).
    const std::string& driver() const { return driver_; }

private:
    AudioDevice() = default;
    static void pull(void* mixer, Uint8* stream, int bytes);

    SDL_AudioDeviceID id_ = 0;
    std::shared_ptr<engine::Mixer> mixer_;
    engine::World* world_ = nullptr;
    std::string driver_;
};

// The window's entry point: opens the device for `world`, or logs why not and returns nullptr.
std::unique_ptr<AudioDevice> playWorldSound(engine::World& world);

}  // namespace host

#pragma once
// A sound clip: a name, a length, and the sound itself (mono 16-bit samples
// at the clip's own rate), which the mixer plays.
//
// Three files make a clip, by the asset path without extension:
//   Sounds/shot.ogg   Ogg Vorbis (stb_vorbis); loading reads only its pages'
//                     headers (rate, channels, length), the sound is decoded
//                     whole the first time it is asked for
//   Sounds/shot.wav   RIFF WAVE, PCM of 8, 16, 24 or 32 bits, or 32-bit float
//   Sounds/shot.json  a descriptor: {"length": 0.3, "samples": "Sounds/Samples/shot"}
//                     names the clip after its own path and takes its sound
//                     from the clip file "samples" names, whose length must
//                     agree with "length" to kLengthTolerance; without
//                     "samples" the clip is silent (a length the game can time).
// Several channels are mixed down to one: the game places its sounds in the
// world, and a placed sound comes from a point. A file that does not decode
// is refused with the reason, so the asset check stops on it: the check
// decodes every Ogg Vorbis file whole (decodeAll) and refuses one that fails
// or lasts other than its pages say. One that fails later, when first
// played, is logged once and stays silent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resource.h"

namespace engine {

// Decoded sound: immutable once made, shared by every clip and voice that plays it.
struct ClipSamples {
    int rate = 0;                    // frames per second, 1000..192000
    std::vector<std::int16_t> mono;  // one sample per frame
    float seconds() const { return rate > 0 ? static_cast<float>(mono.size()) / static_cast<float>(rate) : 0; }
};

class AudioClip : public Resource {
public:
    // A descriptor's length and its samples' may differ by this much (seconds):
    // an encoder rounds the end to its own frame.
    static constexpr float kLengthTolerance = 0.005f;
    // Longer than this is not a game sound but a broken or hostile file.
    static constexpr float kMaxSeconds = 600;

    std::string name;
    float length = 0;  // seconds, >= 0

    // The sound, decoded on the first call; nullptr: silent (no sound, or an
    // encoded one that did not decode, which is logged once).
    const std::shared_ptr<const ClipSamples>& samples() const;
    // Decodes whatever is still encoded; "" when the clip is sound, else why
    // it is not (it then stays silent).
    std::string decodeAll() const;

    static std::shared_ptr<AudioClip> make(std::string name, float lengthSeconds);
    // A clip that sounds: its length is the samples'.
    static std::shared_ptr<AudioClip> withSamples(std::string name, std::shared_ptr<const ClipSamples> samples);

    // `path` is the asset path without extension; its last part names the
    // clip unless the file gives one. On failure: nullptr and why in `error`.
    static std::shared_ptr<AudioClip> fromJson(const std::string& path, const std::string& text, std::string& error);
    static std::shared_ptr<AudioClip> fromWav(const std::string& path, const std::string& bytes, std::string& error);
    static std::shared_ptr<AudioClip> fromOgg(const std::string& path, const std::string& bytes, std::string& error);

    // An encoded sound waiting for its first use, shared by the clip file
    // and every descriptor that takes its sound from it.
    struct Encoded;

private:
    mutable std::shared_ptr<const ClipSamples> samples_;
    std::shared_ptr<Encoded> encoded_;
};

}  // namespace engine

#pragma once
// A sound clip: a name and a length. The headless back-end plays no samples;
// a clip is what a source plays and what the play log names.
//
// Read from a small JSON file (Sounds/shot.json: {"length": 1.5}, a length
// above 0, optional "name") or from a WAV file's header (length = data bytes / (rate ×
// channels × bytes per sample)).
#include <memory>
#include <string>

#include "engine/core/Resource.h"

namespace engine {

class AudioClip : public Resource {
public:
    std::string name;
    float length = 0;  // seconds, >= 0

    static std::shared_ptr<AudioClip> make(std::string name, float lengthSeconds);

    // `path` is the asset path without extension; its last part names the
    // clip unless the file gives one. On failure: nullptr and why in `error`.
    static std::shared_ptr<AudioClip> fromJson(const std::string& path, const std::string& text, std::string& error);
    static std::shared_ptr<AudioClip> fromWav(const std::string& path, const std::string& bytes, std::string& error);
};

}  // namespace engine

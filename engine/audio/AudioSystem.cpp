#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

int AudioSystem::playCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const AudioPlay& p) { return p.clip == clip; }));
}

void AudioSystem::record(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) {
    if (plays_.size() >= kLogCapacity) plays_.pop_front();
    plays_.push_back({world_.clock().time, clip.name, source.object().name(), oneShot, volume,
                      source.object().transform().position()});
}

AudioSource* AudioSystem::playClipAtPoint(std::shared_ptr<AudioClip> clip, const Vec3& position, float volume) {
    if (!clip) {
        Log::warning("playClipAtPoint without a clip");
        return nullptr;
    }
    Object& o = world_.createObject("One shot audio");
    o.transform().setPosition(position);
    auto& s = o.addComponent<AudioSource>();
    s.volume = volume;
    s.setClip(std::move(clip));
    s.setDestroyWhenDone(true);
    s.play();
    return &s;
}

void AudioSystem::afterFrameHooks() {
    float dt = world_.clock().unscaledDeltaTime;
    sources_.forEach([dt](AudioSource& s) { s.update(dt); });
}

}  // namespace engine

#pragma once
// The headless sound back-end: steps every enabled source by the real delta
// after the frame hooks, and keeps a log of every play for tests and zkgame.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SlotList.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class AudioSource;

// One play asked of a source.
struct AudioPlay {
    double time = 0;      // game time of the play, seconds
    std::string clip;     // clip name
    std::string source;   // name of the source's object
    bool oneShot = false;
    float volume = 1;     // source volume, × the one-shot's scale
    Vec3 position{0, 0, 0};  // the source's world position
};

class AudioSystem : public System {
public:
    // The log keeps the latest plays only, so a long run stays bounded.
    static constexpr std::size_t kLogCapacity = 10000;

    explicit AudioSystem(World& world) : world_(world) {}

    const std::deque<AudioPlay>& plays() const { return plays_; }
    void clearPlays() { plays_.clear(); }
    // How many logged plays name this clip.
    int playCount(std::string_view clip) const;

    // See AudioSource::playClipAtPoint.
    AudioSource* playClipAtPoint(std::shared_ptr<AudioClip> clip, const Vec3& position, float volume = 1);

    void afterFrameHooks() override;

    SlotList<AudioSource>& sources() { return sources_; }
    void record(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume);

private:
    World& world_;
    SlotList<AudioSource> sources_;
    std::deque<AudioPlay> plays_;
};

}  // namespace engine

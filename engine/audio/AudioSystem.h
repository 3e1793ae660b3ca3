#pragma once
// The world's sound: steps every enabled source by the real delta after the
// frame hooks, keeps a log of every play for tests and zkgame, and tells the
// mixer what sounds.
//
// Each frame the sources' clips become mixer voices: a clip heard alike
// everywhere at its volume, a placed one (spatialBlend) faded by its
// distance from the listener (the main camera) and panned to its side.
// Who hears the mix:
//   nobody (headless, the default)  nothing is mixed: the mixer is told of no
//                                   voice, so no clip is decoded for it;
//   a recorder (--audio-out)        the frame mixes its own real delta's worth
//                                   of frames and writes them, so the file
//                                   follows the world's clock exactly;
//   a device (host/audio)           its callback pulls the mix on its own
//                                   thread; a recorder then keeps what it played.
// The game's sound switch (followSwitch) silences the mix: sources go on
// playing, unheard.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Math.h"
#include "engine/core/SlotList.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class AudioSource;
class MixRecorder;

// One play asked of a source.
struct AudioPlay {
    double time = 0;     // game time of the play, seconds
    std::string clip;    // clip name
    std::string source;  // name of the source's object
    bool oneShot = false;
    float volume = 1;        // source volume, × the one-shot's scale
    Vec3 position{0, 0, 0};  // the source's world position
};

// Where the sound is heard from.
struct Listener {
    Vec3 position{0, 0, 0};
    Vec3 right{1, 0, 0};  // unit
};

class AudioSystem : public System {
public:
    // The log keeps the latest plays only, so a long run (a hundred levels in
    // one process) stays bounded; the counts by clip keep every play.
    static constexpr std::size_t kLogCapacity = 1024;
    // How far a fully placed sound leans to its side: 0 none, 1 all of it in one ear.
    static constexpr float kPanWidth = 0.6f;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // The latest plays, oldest first.
    const std::deque<AudioPlay>& plays() const { return plays_; }
    // Every play since the last clear, by clip name, and their sum.
    const std::map<std::string, int, std::less<>>& playCounts() const { return counts_; }
    std::size_t playTotal() const { return total_; }
    void clearPlays() {
        plays_.clear();
        counts_.clear();
        total_ = 0;
    }
    // How many plays since the last clear name this clip.
    int playCount(std::string_view clip) const;

    // See AudioSource::playClipAtPoint.
    AudioSource* playClipAtPoint(std::shared_ptr<AudioClip> clip, const Vec3& position, float volume = 1);

    void afterFrameHooks() override;

    SlotList<AudioSource>& sources() { return sources_; }
    // Logs a play; returns its id for the mixer.
    std::uint64_t record(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume);
    std::uint64_t nextPlayId() { return ++lastPlayId_; }

    // The mix is heard only while *on is true (nullptr: always). The switch
    // must outlive this world.
    void followSwitch(const bool* on) { soundSwitch_ = on; }
    bool soundOn() const { return !soundSwitch_ || *soundSwitch_; }

    // The main camera's place and right axis; the origin facing +z without one.
    static Listener listener();
    // Left and right gains of a source heard from `ear`.
    static void gains(const AudioSource& s, float volume, const Listener& ear, float& left, float& right);

    // The mixer, shared with a device that pulls from it.
    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }
    // A device pulls the mix from now on (on) or no longer (off); see host/audio.
    void setDevicePulls(bool on);
    bool devicePulls() const { return devicePulls_; }
    // Writes the mix to `r` from now on (nullptr: stops); the time the world
    // ran before is written as silence, so the file keeps to the world's clock.
    void recordTo(MixRecorder* r);

private:
    void syncMixer();
    void feedRecorder();

    World& world_;
    SlotList<AudioSource> sources_;
    std::deque<AudioPlay> plays_;
    std::map<std::string, int, std::less<>> counts_;
    std::size_t total_ = 0;
    std::uint64_t lastPlayId_ = 0;
    const bool* soundSwitch_ = nullptr;

    std::shared_ptr<Mixer> mixer_;
    std::array<MixVoice, Mixer::kMaxVoices> wanted_{};
    // The clips the mixer may read: those of the last sync.
    std::array<std::shared_ptr<const ClipSamples>, Mixer::kMaxVoices> held_{};
    bool devicePulls_ = false;
    MixRecorder* recorder_ = nullptr;
    std::uint64_t recordedTo_ = 0;  // the world's real time the recording has reached, in frames
    std::vector<float> scratch_;    // one frame's mix, at most kMaxMixFrames
    static constexpr std::size_t kMaxMixFrames = Mixer::kRate;
};

}  // namespace engine

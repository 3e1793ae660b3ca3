#pragma once
// A sound source on an object: one main clip (play, pause, resume, stop,
// loop) and up to kMaxOneShots overlapping one-shot clips.
//
// Playback runs on real time (the unscaled delta) × pitch, as sound does
// while the game is paused; pause a source to hold it. Every play and
// one-shot is written to AudioSystem's log, and the mixer sounds what plays
// (AudioSystem). A source is heard the same everywhere unless its
// spatialBlend places it: then it fades with the distance from the listener
// by its roll-off and comes from its side.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// How a placed sound fades with its distance d from the listener:
//   Logarithmic: full up to minDistance, then minDistance / d, no quieter than at maxDistance;
//   Linear: full up to minDistance, falling in a straight line to silence at maxDistance.
enum class RollOff : int { Logarithmic = 0, Linear = 1 };

class AudioSource : public Component {
    ZK_COMPONENT(AudioSource, Component)
public:
    static constexpr int kMaxOneShots = 8;  // one more replaces the oldest

    // Data fields.
    std::shared_ptr<AudioClip> clip;         // "clip"
    bool loop = false;                       // "loop"
    float volume = 1;                        // "volume", 0..1
    float pitch = 1;                         // "pitch", -3..3; playback rate, negative plays backwards
    bool playOnCreate = true;                // "playOnCreate": play `clip` whenever enabled
    RollOff rollOff = RollOff::Logarithmic;  // "rollOff"
    float minDistance = 1;                   // "minDistance", metres
    float maxDistance = 500;                 // "maxDistance", metres
    float spatialBlend = 0;                  // "spatialBlend", 0..1: 0 heard alike everywhere, 1 placed at the object

    // One clip this source sounds now, as the mixer is told of it.
    struct Sounding {
        const AudioClip* clip = nullptr;
        std::uint64_t id = 0;  // the play it comes from
        float start = 0;       // seconds into the clip where the play began
        float volume = 1;      // 0..1
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };

    static void bind(ClassBinder<AudioSource>& b);

    // Plays `clip` from its start (a playing one restarts). Nothing without a
    // clip; nothing but a warning on a disabled source or an inactive object.
    void play();
    // Plays `c` once over whatever this source plays, at volume × volumeScale.
    void playOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    void pause();   // holds the main clip and the one-shots
    void resume();  // goes on from where pause held them
    void stop();    // the main clip back to its start, one-shots dropped
    // The main clip or a one-shot is sounding (false while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Playback position of the main clip, seconds.
    float time() const { return time_; }
    void setTime(float seconds);
    // The main clip's name, empty without one.
    std::string_view clipName() const;
    // Changing the clip stops the main clip.
    void setClip(std::shared_ptr<AudioClip> c);
    // A temporary source ("One shot audio") removes its object when it falls silent.
    void setDestroyWhenDone(bool on) { destroyWhenDone_ = on; }

    // Plays `c` at a world point on a new object named "One shot audio",
    // which is destroyed when the clip ends. Returns its source (nullptr without a clip).
    static AudioSource* playClipAtPoint(std::shared_ptr<AudioClip> c, const Vec3& position, float volume = 1);

    // Advances playback by realSeconds. Called by AudioSystem.
    void update(float realSeconds);
    // Calls fn(const Sounding&) for the main clip and each one-shot that sounds.
    template <class Fn>
    void forEachSounding(Fn&& fn) const {
        const float v = clampedVolume();
        if (playing_ && clip) fn(Sounding{clip.get(), mainId_, mainStart_, v, rate(), loop, paused_});
        for (const Voice& o : voices_)
            if (o.clip) fn(Sounding{o.clip.get(), o.id, 0, v * o.scale, std::abs(rate()), false, paused_});
    }

    void onEnable() override;
    void onDisable() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float time = 0;
        float scale = 1;  // the one-shot's volume scale, >= 0
        std::uint64_t id = 0;
    };

    float rate() const;
    float clampedVolume() const;
    bool canSound(const char* what) const;  // false, with a warning, while not enabled

    float time_ = 0;
    float mainStart_ = 0;       // where the main clip's play began, seconds
    std::uint64_t mainId_ = 0;  // its play
    bool playing_ = false;      // the main clip
    bool paused_ = false;
    bool destroyWhenDone_ = false;
    std::array<Voice, kMaxOneShots> voices_;
};

}  // namespace engine

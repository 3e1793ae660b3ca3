#pragma once
// A sound source on an object: one main clip (play, pause, resume, stop,
// loop) and up to kMaxOneShots overlapping one-shot clips.
//
// Playback runs on real time (the unscaled delta) × pitch, as sound does
// while the game is paused; pause a source to hold it. The headless back-end
// outputs nothing: every play and one-shot is written to AudioSystem's log.
#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// How the sound fades with distance from the listener (kept for a sounding back-end).
enum class RollOff : int { Logarithmic = 0, Linear = 1 };

class AudioSource : public Component {
    ZK_COMPONENT(AudioSource, Component)
public:
    static constexpr int kMaxOneShots = 8;  // one more replaces the oldest

    // Data fields.
    std::shared_ptr<AudioClip> clip;  // "clip"
    bool loop = false;                // "loop"
    float volume = 1;                 // "volume", 0..1
    float pitch = 1;                  // "pitch", -3..3; playback rate, negative plays backwards
    bool playOnCreate = true;         // "playOnCreate": play `clip` whenever enabled
    RollOff rollOff = RollOff::Logarithmic;  // "rollOff"
    float minDistance = 1;            // "minDistance", metres
    float maxDistance = 500;          // "maxDistance", metres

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

    void onEnable() override;
    void onDisable() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float time = 0;
    };

    float rate() const;
    bool canSound(const char* what) const;  // false, with a warning, while not enabled

    float time_ = 0;
    bool playing_ = false;  // the main clip
    bool paused_ = false;
    bool destroyWhenDone_ = false;
    std::array<Voice, kMaxOneShots> voices_;
};

}  // namespace engine

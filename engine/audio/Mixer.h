#pragma once
// The software mixer: up to kMaxVoices mono clips summed into stereo float
// frames at kRate, each voice with its own left and right gain and its own
// speed (pitch × the clip's rate over kRate, linearly interpolated).
//
// Threads: the main thread states the voices it wants once per frame
// (sync); whoever pulls the sound calls mix: a device's callback on its own
// thread, or the frame itself when it records without a device. Both take
// one mutex, held for the copy of at most kMaxVoices voices or for one mix.
// mix allocates and frees nothing, so it is safe in a device callback.
//
// Lifetimes: a voice reads its clip through a plain pointer. The caller keeps
// each clip alive from the sync that names it until a later sync that no
// longer names it returns; after that the mixer never touches it again.
//
// The sum passes a soft limiter, so the output stays within -1..1.
// Gains move to their new values over kRampFrames so a moving source does not
// click; a voice starts at its gains at once, so a shot's attack stays sharp.
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One voice as the main thread wants it this frame.
struct MixVoice {
    std::uint64_t id = 0;  // one play; the same id in the next sync goes on where it is, a new one starts
    const ClipSamples* clip = nullptr;
    float start = 0;                    // seconds into the clip where a new voice starts
    float gainLeft = 0, gainRight = 0;  // 0..any; 1 is the clip as recorded
    float pitch = 1;                    // speed, -3..3; negative plays backwards
    bool loop = false;
    bool paused = false;  // holds its place, silent
};

class Mixer {
public:
    static constexpr int kRate = 44100;           // output frames per second
    static constexpr int kMaxVoices = 64;         // voices beyond these are not heard
    static constexpr int kRampFrames = 256;       // about 6 ms
    static constexpr int kTapFrames = kRate * 2;  // what a tap holds between two drains
    // The sum is scaled by this before the limiter: one clip at full scale
    // stays clear of it, and a few together bend rather than clip.
    static constexpr float kHeadroom = 0.7f;

    Mixer();

    // Main thread: the voices wanted now (at most kMaxVoices are taken).
    // Voices whose id is not among them stop.
    void sync(const MixVoice* voices, int count);

    // Any thread: writes `frames` stereo frames (left, right) to `out`,
    // each sample within -1..1. Allocates nothing.
    void mix(float* out, int frames);

    // Voices still sounding (not at their end, not paused).
    int sounding() const;

    // While on, every mix is also kept for drainTap (a recording of what a
    // device plays). Turning it on allocates: main thread, before the device runs.
    void setTap(bool on);
    // Main thread: moves what was mixed since the last drain into `out`
    // (stereo frames appended). Frames beyond kTapFrames between two drains are lost.
    void drainTap(std::vector<float>& out);

private:
    struct Voice {
        MixVoice want;
        double cursor = 0;          // frame of the clip
        float left = 0, right = 0;  // the gains reached so far
        bool ended = false;
    };
    void mixVoice(Voice& v, float* out, int frames) const;
    void keepForTap(const float* out, int frames);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    int count_ = 0;
    std::array<Voice, kMaxVoices> next_{};  // sync's work space, kept to avoid a copy on the stack
    std::vector<float> tap_;                // ring of kTapFrames stereo frames; empty while off
    std::size_t tapWrite_ = 0, tapFill_ = 0;
};

}  // namespace engine

#pragma once
// Weapon sounds as chains of delayed clips, driven by messages by method
// name: a component binds one receiver per table row; a row plays one clip
// on the component's channel and may schedule the next row's message after a
// delay, as a delayed call on the same component. The enemies' weapon sound
// receivers and the player's per-weapon sound controllers are all tables of
// this one shape, so a new weapon is a new table, not a new class.
//
//     static const SoundStep<MySounds> steps[] = {
//         {"ClipSound", nullptr, "ClipOutSound", 0.5f},             // plays nothing, always goes on
//         {"ClipOutSound", &MySounds::clipOut, "ClipInSound", 1.3f},
//         {"ClipInSound", &MySounds::clipIn, nullptr, 0},
//     };
//     static void bind(engine::ClassBinder<MySounds>& b) { bindSoundSteps(b, steps); }
//
// A row may name its own channel (a two-channel controller plays its shot on
// the second); without one it plays on c.soundChannel().
//
// Rules: every clip plays only while sound is on (GameR::bSound) and cuts off
// whatever the channel played. A row with a clip that finds sound off plays
// nothing and schedules nothing, so the chain ends there; a row without a
// clip schedules its successor whatever the sound setting.
#include <memory>
#include <span>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/GameR.h"
#include "game/SoundChannels.h"

template <class T>
struct SoundStep {
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Channel = engine::Handle<engine::AudioSource>;

    const char* message;                            // the receiver's method name
    Clip (*clip)(const T&);                         // the clip to play; nullptr: none
    const char* next;                               // the message scheduled after it; nullptr: the chain ends
    float delay;                                    // seconds of game time before `next`
    const Channel& (*channel)(const T&) = nullptr;  // where the clip plays; nullptr: c.soundChannel()
};

// Runs one row on `c`, whose channel is c.soundChannel().
template <class T>
void runSoundStep(T& c, const SoundStep<T>& step) {
    if (step.clip) {
        if (!GameR::bSound) return;
        SoundChannels::play(step.channel ? step.channel(c) : c.soundChannel(), step.clip(c));
    }
    if (step.next) c.invoke(step.next, step.delay);
}

// Binds every row's message as a receiver of T; the rows may be written for
// a base class R of T that several receivers share.
template <class T, class R, std::size_t N>
requires std::is_base_of_v<R, T>
void bindSoundSteps(engine::ClassBinder<T>& b, const SoundStep<R> (&steps)[N]) {
    for (const SoundStep<R>& s : steps) b.action(s.message, [&s](T& c) { runSoundStep<R>(c, s); });
}

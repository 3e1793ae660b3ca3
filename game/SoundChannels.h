#pragma once
// What the sound registries share: their channels (sound sources added to
// the registry's own object) and the rules of playing on them. Every play
// is skipped while sound is off (GameR::bSound).
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"

class SoundChannels {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Channel = engine::Handle<engine::AudioSource>;

    // A channel that does not loop or play by itself, at volume 1 with a
    // linear roll-off; `noRange` also sets its minimum and maximum distance to 0.
    static Channel add(engine::Object& o, bool noRange, Clip preset = nullptr);

    // Plays `clip` as the channel's main clip; nothing while sound is off.
    static void play(const Channel& channel, const Clip& clip);
    // The same, but only while the channel is idle.
    static void playIfIdle(const Channel& channel, const Clip& clip);
    static bool idle(const Channel& channel) { return !channel || !channel->isPlaying(); }

    // A uniformly chosen clip of the list; nullptr for an empty list.
    static Clip pick(const std::vector<Clip>& clips);
};

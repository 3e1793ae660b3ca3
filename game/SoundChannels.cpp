/*
 * Creates sound sources on a registry's object and plays clips on them through handles. playIfIdle
 * goes through play, so one set of checks covers both.
 */
#include "game/SoundChannels.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/GameR.h"

SoundChannels::Channel SoundChannels::add(engine::Object& o, bool noRange, Clip preset) {
    auto& s = o.addComponent<engine::AudioSource>();
    s.playOnCreate = false;
    s.loop = false;
    s.volume = 1;
    s.rollOff = engine::RollOff::Linear;
    if (noRange) s.minDistance = s.maxDistance = 0;
    if (preset) s.setClip(std::move(preset));
    return Channel(s);
}

void SoundChannels::play(const Channel& channel, const Clip& clip) {
    // A null clip is skipped silently, so what pick returns for an empty list can be passed
    // straight in.
    if (!GameR::bSound || !channel || !clip) return;
    channel->setClip(clip);
    channel->play();
}

void SoundChannels::playIfIdle(const Channel& channel, const Clip& clip) {
    if (idle(channel)) play(channel, clip);
}

SoundChannels::Clip SoundChannels::pick(const std::vector<Clip>& clips) {
    if (clips.empty()) return nullptr;
    // The index must stay below size, so this relies on the int range leaving out its upper bound.
    return clips[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(clips.size())))];
}

/*
 * Keeps the playback state of one source: a position for the main clip and a fixed set of slots
 * for one-shots, all stepped in real seconds by update. Starting a sound takes a fresh id from
 * AudioSystem, and the mixer is told that id and the start position, not the running position kept
 * here. AudioSystem reads what sounds before it calls update each frame, so a clip that ends in a
 * step has already been handed to the mixer for it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

ZK_REGISTER_COMPONENT(AudioSource)

void AudioSource::bind(ClassBinder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip);
    b.field("loop", &AudioSource::loop);
    b.field("volume", &AudioSource::volume);
    b.field("pitch", &AudioSource::pitch);
    b.field("playOnCreate", &AudioSource::playOnCreate);
    b.field("rollOff", &AudioSource::rollOff);
    b.field("minDistance", &AudioSource::minDistance);
    b.field("maxDistance", &AudioSource::maxDistance);
    b.field("spatialBlend", &AudioSource::spatialBlend);
}

void AudioSource::onEnable() {
    world().system<AudioSystem>().sources().add(*this);
    if (playOnCreate && clip) play();
}

void AudioSource::onDisable() {
    stop();
    if (AudioSystem* sys = world().findSystem<AudioSystem>()) sys->sources().remove(*this);
}

// A pitch that is not finite plays at normal speed, while a volume that is not finite is silent.
float AudioSource::rate() const { return std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f; }
float AudioSource::clampedVolume() const { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

bool AudioSource::canSound(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::warning(Log::join("AudioSource on ", object().name(), ": ", what, " on a disabled or inactive source"));
    return false;
}

void AudioSource::play() {
    if (!clip || !canSound("play")) return;
    // Also releases one-shots that pause was holding, as they share the flag.
    paused_ = false;
    playing_ = true;
    // Played backwards, a clip starts from its end.
    time_ = rate() < 0 ? clip->length : 0;
    mainStart_ = time_;
    mainId_ = world().system<AudioSystem>().record(*this, *clip, false, clampedVolume());
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) {
        Log::warning(Log::join("AudioSource on ", object().name(), ": playOneShot without a clip"));
        return;
    }
    if (!canSound("playOneShot")) return;
    // Takes the first free slot; with all eight taken, the one whose time is greatest gives way,
    // so a voice at 1.5 s is replaced before one at 0.4 s.
    Voice* slot = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.clip) {
            slot = &v;
            break;
        }
        if (v.time > slot->time) slot = &v;  // the one that has sounded longest
    }
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    // Reads the clip through c, so it must come before the move below.
    slot->id = world().system<AudioSystem>().record(*this, *c, true, clampedVolume() * scale);
    slot->clip = std::move(c);
    slot->time = 0;
    slot->scale = scale;
}

void AudioSource::pause() { paused_ = true; }
void AudioSource::resume() { paused_ = false; }

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    for (Voice& v : voices_) v.clip.reset();
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (playing_) return true;
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip != nullptr; });
}

void AudioSource::setTime(float seconds) {
    float len = clip ? clip->length : 0;
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, len);
    // A jump is heard as one: the mixer starts the clip again from here.
    if (playing_ && isActiveAndEnabled()) {
        // The new id is taken without record, so the jump is not logged as another play.
        mainStart_ = time_;
        mainId_ = world().system<AudioSystem>().nextPlayId();
    }
}

std::string_view AudioSource::clipName() const { return clip ? std::string_view(clip->name) : std::string_view{}; }

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    playing_ = false;
    time_ = 0;
    clip = std::move(c);
}

AudioSource* AudioSource::playClipAtPoint(std::shared_ptr<AudioClip> c, const Vec3& position, float volume) {
    return World::current().system<AudioSystem>().playClipAtPoint(std::move(c), position, volume);
}

void AudioSource::update(float dt) {
    // Written as a negation so that a NaN delta is refused too.
    if (paused_ || !(dt > 0)) return;
    float r = rate();
    if (playing_ && clip) {
        float len = clip->length;
        time_ += dt * r;
        if (time_ >= len || time_ < 0) {
            // Wraps both ways: in a 2 s clip, 2.5 becomes 0.5 and -0.5 becomes 1.5. A zero length
            // must not get here, as fmod by zero gives NaN.
            if (loop && len > 0) time_ = std::fmod(std::fmod(time_, len) + len, len);
            else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    // One-shots run forward at the pitch's speed whichever way the main clip goes.
    for (Voice& v : voices_)
        if (v.clip && (v.time += dt * std::abs(r)) >= v.clip->length) v.clip.reset();
    // isPlaying is false for a paused source too; the return at the top keeps a held sound from
    // being taken for a finished one.
    if (destroyWhenDone_ && !isPlaying()) {
        destroyWhenDone_ = false;
        world().destroy(object());
    }
}

}  // namespace engine

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixRecorder.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), mixer_(std::make_shared<Mixer>()) {
    if (MixRecorder* r = MixRecorder::forWorlds()) recordTo(r);
}

AudioSystem::~AudioSystem() {
    // A device may still pull from the mixer: it must read no clip of ours after this.
    mixer_->sync(nullptr, 0);
    if (devicePulls_) mixer_->setTap(false);
}

int AudioSystem::playCount(std::string_view clip) const {
    auto it = counts_.find(clip);
    return it == counts_.end() ? 0 : it->second;
}

std::uint64_t AudioSystem::record(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) {
    if (plays_.size() >= kLogCapacity) plays_.pop_front();
    ++counts_[clip.name];
    ++total_;
    plays_.push_back({world_.clock().time, clip.name, source.object().name(), oneShot, volume,
                      source.object().transform().position()});
    return nextPlayId();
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
    s.spatialBlend = 1;  // the point is the sound's place
    s.setClip(std::move(clip));
    s.setDestroyWhenDone(true);
    s.play();
    return &s;
}

Listener AudioSystem::listener() {
    Listener ear;
    if (const Camera* c = Camera::mainCamera()) {
        const Transform& t = c->transform();
        ear.position = t.position();
        const Vec3 r = t.right();
        const float len = glm::length(r);
        if (len > 1e-6f) ear.right = r / len;
    }
    return ear;
}

void AudioSystem::gains(const AudioSource& s, float volume, const Listener& ear, float& left, float& right) {
    const float blend = std::isfinite(s.spatialBlend) ? std::clamp(s.spatialBlend, 0.0f, 1.0f) : 0.0f;
    float fade = 1, side = 0;
    if (blend > 0) {
        const Vec3 to = s.transform().position() - ear.position;
        const float d = glm::length(to);
        const float lo = std::max(0.0f, s.minDistance), hi = std::max(lo, s.maxDistance);
        if (s.rollOff == RollOff::Linear) fade = d <= lo ? 1.0f : d >= hi ? 0.0f : 1.0f - (d - lo) / (hi - lo);
        else fade = d <= std::max(lo, 1e-3f) ? 1.0f : std::max(lo, 1e-3f) / std::min(d, std::max(hi, lo));
        if (d > 1e-4f) side = glm::dot(to / d, ear.right);
    }
    const float level = volume * (1 + (fade - 1) * blend);
    const float pan = side * blend * kPanWidth;
    left = level * std::min(1.0f, 1 - pan);
    right = level * std::min(1.0f, 1 + pan);
}

void AudioSystem::syncMixer() {
    const Listener ear = listener();
    const bool on = soundOn();
    int n = 0;
    std::array<std::shared_ptr<const ClipSamples>, Mixer::kMaxVoices> next{};
    // Unheard, a voice would only wait at its start; a clip's sound is
    // decoded when the mix first needs it.
    if (devicePulls_ || recorder_)
        sources_.forEach([&](AudioSource& s) {
            s.forEachSounding([&](const AudioSource::Sounding& v) {
                if (n >= Mixer::kMaxVoices || !v.clip->samples()) return;
                MixVoice& m = wanted_[static_cast<std::size_t>(n)];
                m.id = v.id;
                m.clip = v.clip->samples().get();
                m.start = v.start;
                m.pitch = v.pitch;
                m.loop = v.loop;
                m.paused = v.paused;
                if (on) gains(s, v.volume, ear, m.gainLeft, m.gainRight);
                else m.gainLeft = m.gainRight = 0;
                next[static_cast<std::size_t>(n)] = v.clip->samples();
                ++n;
            });
        });
    mixer_->sync(wanted_.data(), n);
    held_.swap(next);  // the clips the mixer let go of are freed here, on the main thread
}

void AudioSystem::feedRecorder() {
    if (!recorder_) return;
    if (devicePulls_) {
        scratch_.clear();
        mixer_->drainTap(scratch_);
        recorder_->write(scratch_.data(), scratch_.size() / 2);
        return;
    }
    // From the clock's running total, rounded: a frame's delta alone would
    // drift a frame short every so often.
    const auto due = static_cast<std::uint64_t>(std::llround(world_.clock().realtime * Mixer::kRate));
    if (due <= recordedTo_) return;
    const auto frames = static_cast<std::size_t>(due - recordedTo_);
    recordedTo_ = due;
    // A frame mixes at most a second: a longer one (the process was stopped,
    // the clock jumped) sounds what was playing for that second and is silent
    // for the rest, so the recording keeps the world's time and the mix never
    // holds more than a second of sound.
    const std::size_t mixed = std::min<std::size_t>(frames, kMaxMixFrames);
    scratch_.resize(2 * mixed);
    mixer_->mix(scratch_.data(), static_cast<int>(mixed));
    recorder_->write(scratch_.data(), mixed);
    if (frames > mixed) recorder_->writeSilence(frames - mixed);
}

// The mix of a frame is the sound of the time it just covered: it is stated
// and heard before the sources step past it, so a clip started in the frame
// sounds from its first sample and one that ends in it is heard to its last.
void AudioSystem::afterFrameHooks() {
    syncMixer();
    feedRecorder();
    float dt = world_.clock().unscaledDeltaTime;
    sources_.forEach([dt](AudioSource& s) { s.update(dt); });
}

void AudioSystem::setDevicePulls(bool on) {
    devicePulls_ = on;
    mixer_->setTap(on && recorder_);
}

void AudioSystem::recordTo(MixRecorder* r) {
    recorder_ = r;
    recordedTo_ = static_cast<std::uint64_t>(std::llround(world_.clock().realtime * Mixer::kRate));
    if (r && recordedTo_ > r->framesWritten())
        r->writeSilence(static_cast<std::size_t>(recordedTo_ - r->framesWritten()));
    mixer_->setTap(devicePulls_ && r);
}

}  // namespace engine

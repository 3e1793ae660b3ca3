/*
 * Keeps a set of playing voices and renders them on demand into one limited stereo block. sync
 * matches the wanted voices to the playing ones by id, so that a continuing voice keeps its
 * position and gains; mix then advances each audible voice through mixVoice, limits the sum and,
 * while the tap is on, copies the result into a ring that drainTap empties. The voice table and
 * the ring are shared between these calls, so every access to them holds mutex_.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Below the knee a sum passes as it is; above it, it bends smoothly towards
// full scale instead of clipping flat when a volley of shots meets.
float limit(float x) {
    constexpr float kKnee = 0.75f, kRoom = 1 - kKnee;
    const float a = std::abs(x);
    // The negated test also catches NaN, which becomes silence.
    if (!(a > kKnee)) return std::isfinite(x) ? x : 0.0f;
    const float over = a - kKnee;
    // The excess approaches kRoom without passing it: an input of 1.0 gives 0.75 + 0.25 * 0.25 /
    // 0.5 = 0.875.
    return std::copysign(kKnee + kRoom * over / (over + kRoom), x);
}
}  // namespace

Mixer::Mixer() = default;

void Mixer::sync(const MixVoice* voices, int count) {
    count = std::clamp(count, 0, kMaxVoices);
    std::lock_guard<std::mutex> lock(mutex_);
    // The new table is built in next_ because a voice may change index between syncs, and writing
    // into voices_ directly could overwrite an entry still to be matched.
    for (int i = 0; i < count; ++i) {
        const MixVoice& w = voices[i];
        Voice& n = next_[static_cast<std::size_t>(i)];
        const Voice* old = nullptr;
        for (int k = 0; k < count_ && !old; ++k)
            if (voices_[static_cast<std::size_t>(k)].want.id == w.id) old = &voices_[static_cast<std::size_t>(k)];
        // An id that returns with another clip starts afresh, as the old cursor belongs to the old
        // samples.
        if (old && old->want.clip == w.clip) {
            // This carries over the ended flag too, so a finished one-shot stays silent while its
            // id is still sent.
            n = *old;
            n.want = w;
            continue;
        }
        n = Voice{};
        n.want = w;
        n.left = w.gainLeft;
        n.right = w.gainRight;
        const std::size_t frames = w.clip ? w.clip->mono.size() : 0;
        n.ended = frames == 0;
        if (frames) {
            const double at = std::isfinite(w.start) ? static_cast<double>(w.start) * w.clip->rate : 0.0;
            // A start past the end plays from the last frame, and a negative one from the first.
            n.cursor = std::clamp(at, 0.0, static_cast<double>(frames - 1));
        }
    }
    std::copy_n(next_.begin(), count, voices_.begin());
    count_ = count;
}

int Mixer::sounding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (int i = 0; i < count_; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        n += !v.ended && !v.want.paused;
    }
    return n;
}

// The inner loop: one voice added into `out`. A looping voice wraps; one
// that runs off either end stops there and stays silent.
void Mixer::mixVoice(Voice& v, float* out, int frames) const {
    const ClipSamples& clip = *v.want.clip;
    const std::int16_t* s = clip.mono.data();
    const double n = static_cast<double>(clip.mono.size());
    const std::size_t last = clip.mono.size() - 1;
    const float pitch = std::isfinite(v.want.pitch) ? std::clamp(v.want.pitch, -3.0f, 3.0f) : 1.0f;
    // A 22050 Hz clip at pitch 1 advances half a clip frame per output frame.
    const double step = static_cast<double>(pitch) * clip.rate / kRate;
    // At pitch 0 (the game scales pitch by a time scale of 0) a clip stands
    // still: silent, not one sample held as a constant offset.
    if (step == 0) return;
    // A block shorter than the ramp completes it early, so the gains always arrive within one
    // call. mix returns early on zero frames, which keeps the divisions below valid.
    const int ramp = std::min(frames, kRampFrames);
    const float dl = (v.want.gainLeft - v.left) / static_cast<float>(ramp);
    const float dr = (v.want.gainRight - v.right) / static_cast<float>(ramp);
    float gl = v.left, gr = v.right;
    double c = v.cursor;
    constexpr float kScale = 1.0f / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        if (c < 0 || c > static_cast<double>(last)) {
            if (!v.want.loop || step == 0) {
                v.ended = true;
                break;
            }
            c = std::fmod(c, n);
            if (c < 0) c += n;
        }
        const std::size_t i0 = static_cast<std::size_t>(c);
        // Past the last sample a loop blends into the first one, while a one-shot has no neighbour
        // and repeats its own.
        const std::size_t i1 = i0 < last ? i0 + 1 : (v.want.loop ? 0 : i0);
        const float frac = static_cast<float>(c - static_cast<double>(i0));
        const float x = (static_cast<float>(s[i0]) + static_cast<float>(s[i1] - s[i0]) * frac) * kScale;
        if (i < ramp) {
            gl += dl;
            gr += dr;
        }
        out[2 * i] += x * gl;
        out[2 * i + 1] += x * gr;
        c += step;
    }
    v.cursor = c;
    // Setting the exact targets drops the rounding left by the repeated additions.
    v.left = v.want.gainLeft;
    v.right = v.want.gainRight;
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (int i = 0; i < count_; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.ended || v.want.paused || !v.want.clip) continue;
        mixVoice(v, out, frames);
    }
    // One full-scale clip at gain 1 reaches 0.7, under the knee; two reach 1.4 and bend to about
    // 0.93.
    for (std::size_t i = 0, n = 2 * static_cast<std::size_t>(frames); i < n; ++i) out[i] = limit(out[i] * kHeadroom);
    if (!tap_.empty()) keepForTap(out, frames);
}

void Mixer::setTap(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (on && tap_.empty()) tap_.assign(2 * static_cast<std::size_t>(kTapFrames), 0.0f);
    // Swapping with a temporary releases the memory, which clear() would not.
    if (!on) std::vector<float>().swap(tap_);
    tapWrite_ = tapFill_ = 0;
}

void Mixer::keepForTap(const float* out, int frames) {
    const std::size_t cap = kTapFrames;
    for (int i = 0; i < frames; ++i) {
        tap_[2 * tapWrite_] = out[2 * i];
        tap_[2 * tapWrite_ + 1] = out[2 * i + 1];
        tapWrite_ = (tapWrite_ + 1) % cap;
    }
    // Once full, the fill stays at cap and new frames replace the oldest.
    tapFill_ = std::min(cap, tapFill_ + static_cast<std::size_t>(frames));
}

void Mixer::drainTap(std::vector<float>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (tap_.empty()) return;
    const std::size_t cap = kTapFrames;
    // Adding cap first keeps the unsigned subtraction from wrapping: write 10 with fill 30 starts
    // at cap - 20.
    std::size_t from = (tapWrite_ + cap - tapFill_) % cap;
    for (std::size_t k = 0; k < tapFill_; ++k, from = (from + 1) % cap) {
        out.push_back(tap_[2 * from]);
        out.push_back(tap_[2 * from + 1]);
    }
    // The write position stays put, so the next drain starts where this one stopped.
    tapFill_ = 0;
}

}  // namespace engine

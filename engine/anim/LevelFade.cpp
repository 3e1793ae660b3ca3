/*
 * Moves the overlay's alpha to a target at a signed rate that start sets and the per-frame hook
 * applies; a rate of 0 means no fade is running.
 */
#include "engine/anim/LevelFade.h"

#include <algorithm>
#include <utility>

namespace engine {

void LevelFade::fadeIn(Color color, float seconds) { start(color, 1, 0, seconds, {}); }

void LevelFade::fadeOut(Color color, float seconds, std::function<void()> then) {
    start(color, 0, 1, seconds, std::move(then));
}

void LevelFade::start(Color color, float from, float to, float seconds, std::function<void()> then) {
    color_ = color;
    alpha_ = from;
    target_ = to;
    then_ = std::move(then);
    rate_ = seconds > 0 ? (to - from) / seconds : 0;
    if (rate_ == 0) {
        alpha_ = to;
        if (auto fn = std::exchange(then_, {})) fn();
    }
}

void LevelFade::afterFrameHooks() {
    if (rate_ == 0) return;
    alpha_ += rate_ * world_.clock().unscaledDeltaTime;
    // The sign tells which side of the target counts as arrived: fading out over 2 seconds climbs
    // by 0.5 a second, fading in falls by 0.5.
    bool done = rate_ > 0 ? alpha_ >= target_ : alpha_ <= target_;
    if (!done) return;
    alpha_ = target_;
    rate_ = 0;
    // Taken out first: the continuation may start another fade.
    if (auto fn = std::exchange(then_, {})) fn();
}

}  // namespace engine

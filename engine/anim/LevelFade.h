#pragma once
// A full-screen colour laid over the game: a level reload hides behind a fade
// to black and the new level fades in from it. The headless back-end keeps
// the overlay's colour and alpha for tests to read.
//
// Fades run on real time (the unscaled delta), so a fade started while the
// game is paused still ends.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class LevelFade : public System {
public:
    explicit LevelFade(World& world) : world_(world) {}

    // From `color` fully opaque to clear over `seconds` (<= 0: clear at once).
    void fadeIn(Color color, float seconds);
    // From clear to `color` fully opaque over `seconds`, then `then` runs once,
    // in the step that completes the fade (<= 0: opaque and `then` at once).
    // A new fade replaces a running one; the replaced one's `then` never runs.
    void fadeOut(Color color, float seconds, std::function<void()> then = {});

    // The overlay now: the fade's colour with its current alpha (0 = nothing shown).
    Color overlay() const { return {color_.r, color_.g, color_.b, alpha_}; }
    bool fading() const { return rate_ != 0; }

    void afterFrameHooks() override;

private:
    void start(Color color, float from, float to, float seconds, std::function<void()> then);

    World& world_;
    Color color_ = Color::clear();
    float alpha_ = 0;
    float target_ = 0;
    float rate_ = 0;  // alpha per real second, signed; 0 = still
    std::function<void()> then_;
};

}  // namespace engine

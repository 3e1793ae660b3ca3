#pragma once
// Tweens: a value of the object moved from `from` to `to` over `duration`
// seconds.
//
// A tween keeps a factor from 0 (at `from`) to 1 (at `to`). Playing forward
// moves the factor up to 1, backward down to 0, each from wherever it is now;
// when it arrives the tween stops and its finished receivers run. Reset to the
// beginning puts the factor at the start of the current direction (0 forward,
// 1 backward) and shows that value at once.
//
// Clock: UI tweens run on real time by default, so screens still animate while
// the game is paused (time scale 0); set `useRealTime` false for game time.
// A tween started during a frame begins moving on the next frame, so it takes
// exactly `duration` seconds from the moment it was started. The UI system
// advances tweens after the frame hooks, before the late-frame hooks.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Tween : public Component {
    ZK_COMPONENT(Tween, Component)
public:
    float duration = 1;       // seconds; 0 jumps to the end on the next frame
    bool useRealTime = true;  // false: game time (stands still while paused)
    UiEvent onFinished;

    void playForward() { play(true); }
    void playBackward() { play(false); }
    void play(bool forward);
    void resetToBeginning();
    // Shows the value at factor f (clamped to 0..1) without playing.
    void sample(float f);

    float factor() const { return factor_; }
    bool playing() const { return playing_; }
    bool forward() const { return forward_; }

    // For the UI system: moves a playing tween by one frame's time.
    void advance(float realDelta, float gameDelta, std::uint64_t frame);

    void onCreate() override;
    static void bind(ClassBinder<Tween>& b);

protected:
    // Shows the value at factor t in 0..1.
    virtual void apply(float t) = 0;

private:
    float factor_ = 0;
    bool forward_ = true;
    bool playing_ = false;
    std::uint64_t startedFrame_ = 0;
    std::vector<Handle<Object>> finishedTargets_;
    std::vector<std::string> finishedMethods_;
};

// The object's local position; on a canvas object, its rect's anchored position (x, y).
class PositionTween : public Tween {
    ZK_COMPONENT(PositionTween, Tween)
public:
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    static void bind(ClassBinder<PositionTween>& b);

protected:
    void apply(float t) override;
};

// The object's local scale.
class ScaleTween : public Tween {
    ZK_COMPONENT(ScaleTween, Tween)
public:
    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};
    static void bind(ClassBinder<ScaleTween>& b);

protected:
    void apply(float t) override;
};

// The transparency of the panel on the object, else of its widget's or canvas
// item's colour.
class AlphaTween : public Tween {
    ZK_COMPONENT(AlphaTween, Tween)
public:
    float from = 0;
    float to = 1;
    static void bind(ClassBinder<AlphaTween>& b);

protected:
    void apply(float t) override;
};

// The colour of the widget or canvas item on the object.
class ColorTween : public Tween {
    ZK_COMPONENT(ColorTween, Tween)
public:
    Color from = Color::white();
    Color to = Color::white();
    static void bind(ClassBinder<ColorTween>& b);

protected:
    void apply(float t) override;
};

}  // namespace engine

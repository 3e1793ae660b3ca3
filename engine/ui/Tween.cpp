/*
 * Moves a factor between 0 and 1 and lets each kind of tween turn it into a position, scale, alpha
 * or colour. A tween adds itself to the UI system when created; play only sets state, and advance
 * then steps the factor each frame and passes it through sample to apply. Reaching the end stops
 * the tween and runs its receivers.
 */
#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"

namespace engine {

void Tween::play(bool forward) {
    forward_ = forward;
    playing_ = true;
    // Tweens move once per frame, and a frame's time has already passed when
    // anything in it starts one: the first move comes with the next frame.
    startedFrame_ = world().clock().frameCount;
}

void Tween::resetToBeginning() { sample(forward_ ? 0.0f : 1.0f); }

void Tween::sample(float f) {
    factor_ = clamp01(f);
    apply(factor_);
}

void Tween::advance(float realDelta, float gameDelta, std::uint64_t frame) {
    // A tween that is switched off keeps its playing flag and factor, so it carries on from there
    // when enabled again.
    if (!playing_ || !isActiveAndEnabled()) return;
    if (frame == startedFrame_) return;
    float dt = useRealTime ? realDelta : gameDelta;
    // With duration 0.5 and a frame of 0.1 seconds the step is 0.2. A duration of 0 or less takes
    // the whole range in one step.
    float step = duration > 0 ? dt / duration : 1.0f;
    float f = forward_ ? factor_ + step : factor_ - step;
    // Tested on the unclamped value; sample clamps any overshoot, so the end value is shown
    // exactly before the receivers run.
    bool done = forward_ ? f >= 1 : f <= 0;
    sample(f);
    if (!done) return;
    // Cleared before the receivers run, so one that calls play again, for a loop say, is not
    // stopped afterwards.
    playing_ = false;
    onFinished.invoke();
}

void Tween::onCreate() {
    world().system<UiSystem>().addTween(*this);
    onFinished.addFromData(*this, "finished", finishedTargets_, finishedMethods_);
}

void Tween::bind(ClassBinder<Tween>& b) {
    b.field("duration", &Tween::duration);
    b.field("useRealTime", &Tween::useRealTime);
    b.field("finishedTargets", &Tween::finishedTargets_);
    b.field("finishedMethods", &Tween::finishedMethods_);
    // So buttons and other receivers in scene files can drive tweens.
    b.method("playForward", &Tween::playForward);
    b.method("playBackward", &Tween::playBackward);
    b.method("resetToBeginning", &Tween::resetToBeginning);
}

// ---------------------------------------------------------------------------

void PositionTween::apply(float t) {
    Vec3 p = from + (to - from) * t;
    // Canvas layout ignores the Transform's position, so a canvas rectangle has to be moved
    // through its anchored position; z is dropped.
    if (CanvasRect* r = getComponent<CanvasRect>()) r->anchoredPosition = Vec2(p);
    else transform().setLocalPosition(p);
}

void PositionTween::bind(ClassBinder<PositionTween>& b) {
    b.field("from", &PositionTween::from);
    b.field("to", &PositionTween::to);
}

void ScaleTween::apply(float t) { transform().setLocalScale(from + (to - from) * t); }

void ScaleTween::bind(ClassBinder<ScaleTween>& b) {
    b.field("from", &ScaleTween::from);
    b.field("to", &ScaleTween::to);
}

void AlphaTween::apply(float t) {
    float a = from + (to - from) * t;
    // The first match wins: with a panel on the object, its widget's own colour is left alone.
    if (UiPanel* p = getComponent<UiPanel>()) p->setAlpha(a);
    else if (UiWidget* w = getComponent<UiWidget>()) w->color.a = clamp01(a);
    else if (CanvasGraphic* g = getComponent<CanvasGraphic>()) g->color.a = clamp01(a);
}

void AlphaTween::bind(ClassBinder<AlphaTween>& b) {
    b.field("from", &AlphaTween::from);
    b.field("to", &AlphaTween::to);
}

void ColorTween::apply(float t) {
    Color c = lerp(from, to, t);
    // Replaces the whole colour, alpha included.
    if (UiWidget* w = getComponent<UiWidget>()) w->color = c;
    else if (CanvasGraphic* g = getComponent<CanvasGraphic>()) g->color = c;
}

void ColorTween::bind(ClassBinder<ColorTween>& b) {
    b.field("from", &ColorTween::from);
    b.field("to", &ColorTween::to);
}

// Tween itself is not registered: its apply is pure virtual, so no object of it can be made.
ZK_REGISTER_COMPONENT(PositionTween)
ZK_REGISTER_COMPONENT(ScaleTween)
ZK_REGISTER_COMPONENT(AlphaTween)
ZK_REGISTER_COMPONENT(ColorTween)

}  // namespace engine

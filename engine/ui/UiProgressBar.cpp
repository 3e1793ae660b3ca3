/*
 * Holds a value from 0 to 1, shows it through an optional fill sprite and thumb, and reports
 * changes. The slider adds pointer input: it turns a pixel into a fraction and passes it to
 * setValue(), so clamping, redrawing and the change event stay in one place. Creating the
 * component shows the starting value without firing onChange.
 */
#include "engine/ui/UiProgressBar.h"

#include "engine/core/Object.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiWidget.h"

namespace engine {

void UiProgressBar::setValue(float v) {
    v = clamp01(v);
    // Compared after clamping, so pushing past an end is no change: at 1, a request for 1.3
    // becomes 1 and fires nothing. As the value is stored before the event, a receiver that sets
    // the same value again stops here too.
    if (v == value_) return;
    value_ = v;
    showValue();
    onChange.invoke(value_);
}

void UiProgressBar::showValue() {
    if (UiSprite* s = foreground.get()) s->setFillAmount(value_);
    Object* t = thumb.get();
    const UiWidget* bar = object().getComponent<UiWidget>();
    Rect r;
    if (!t || !bar || !bar->localRect(r)) return;
    Vec3 at = t->transform().localPosition();
    // Measured from the left edge of the bar's widget: with x -100, width 200 and value 0.25 the
    // thumb goes to -50. This is in the bar's local units but is written as the thumb's local
    // position, so the two line up when the thumb's parent shares the bar's frame.
    at.x = r.x + value_ * r.width;
    t->transform().setLocalPosition(at);
}

void UiProgressBar::onCreate() {
    UiElement::onCreate();
    value_ = clamp01(value_);
    showValue();
    onChange.addFromData(*this, "change", changeTargets_, changeMethods_);
}

bool UiProgressBar::describe(std::string& out) const {
    out += std::string(kindName()) + " " + uiNumber(value_);
    return true;
}

void UiProgressBar::bind(ClassBinder<UiProgressBar>& b) {
    b.field("value", &UiProgressBar::value_);
    b.field("foreground", &UiProgressBar::foreground);
    b.field("thumb", &UiProgressBar::thumb);
    b.field("changeTargets", &UiProgressBar::changeTargets_);
    b.field("changeMethods", &UiProgressBar::changeMethods_);
}

ZK_REGISTER_COMPONENT(UiProgressBar)

// ---------------------------------------------------------------------------

void UiSlider::followPointer(Vec2 pixel) {
    Quad q;
    if (!UiLayout::screenQuad(object(), q)) return;
    // The fraction of the way from the left edge to the right edge, measured
    // along the bottom edge so a rotated slider works too.
    Vec2 axis = q.corners[3] - q.corners[0];
    float len2 = glm::dot(axis, axis);
    // A bar with no width on screen has no direction to measure along, and the division below
    // would fail.
    if (len2 <= 0) return;
    // Projects the pointer onto the edge. From (100, 50) to (300, 50), the pixel (150, 80) gives
    // 10000 / 40000 = 0.25; its height has no effect. Points beyond the ends fall outside 0..1 and
    // are clamped by setValue().
    setValue(glm::dot(pixel - q.corners[0], axis) / len2);
}

void UiSlider::pointerPressed(Vec2 pixel) {
    // Press receivers run before the value jumps to the pointer, so they still see the old value
    // and hear of the press ahead of any change.
    onPress.invoke(true);
    followPointer(pixel);
}

void UiSlider::pointerReleased(Vec2, bool) { onRelease.invoke(false); }

void UiSlider::onCreate() {
    UiProgressBar::onCreate();
    onPress.addFromData(*this, "press", pressTargets_, pressMethods_);
    onRelease.addFromData(*this, "release", releaseTargets_, releaseMethods_);
}

void UiSlider::bind(ClassBinder<UiSlider>& b) {
    b.field("pressTargets", &UiSlider::pressTargets_);
    b.field("pressMethods", &UiSlider::pressMethods_);
    b.field("releaseTargets", &UiSlider::releaseTargets_);
    b.field("releaseMethods", &UiSlider::releaseMethods_);
}

ZK_REGISTER_COMPONENT(UiSlider)

}  // namespace engine

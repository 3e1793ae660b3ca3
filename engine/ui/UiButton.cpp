/*
 * Turns pointer or script input into press, release and click events, each sent through fire() so
 * the current-button scope is open while receivers run. The pressed_ flag links the calls: press()
 * sets it, and release() fires only if it is set.
 */
#include "engine/ui/UiButton.h"

#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiButton::fire(const UiEvent& e, const Value& arg) {
    UiSystem::CurrentButtonScope scope(object());
    e.invoke(arg);
}

void UiButton::press() {
    if (!isActiveAndEnabled()) return;
    pressed_ = true;
    fire(onPress, true);
}

void UiButton::release() {
    if (!pressed_) return;
    // Cleared before the receivers run, so one that calls release() again finds nothing left to
    // release.
    pressed_ = false;
    fire(onRelease, false);
}

void UiButton::click() {
    if (!isActiveAndEnabled()) return;
    fire(onClick);
}

void UiButton::pointerPressed(Vec2) { press(); }

void UiButton::pointerReleased(Vec2, bool over) {
    // Release goes first and ignores the enabled state. A release receiver that disables the
    // button therefore stops the click, because click() checks again.
    release();
    if (over) click();
}

bool UiButton::localRect(Rect& out) const {
    if (size.x <= 0 || size.y <= 0) return false;
    // Centred on the origin: a size of 100 by 40 gives x -50, y -20.
    out = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return true;
}

bool UiButton::describe(std::string& out) const {
    out += isActiveAndEnabled() ? "button" : "button (disabled)";
    if (pressed_) out += " (pressed)";
    return true;
}

void UiButton::onCreate() {
    UiElement::onCreate();
    onClick.addFromData(*this, "click", clickTargets_, clickMethods_);
    onPress.addFromData(*this, "press", pressTargets_, pressMethods_);
    onRelease.addFromData(*this, "release", releaseTargets_, releaseMethods_);
}

void UiButton::bind(ClassBinder<UiButton>& b) {
    b.field("size", &UiButton::size);
    b.field("clickTargets", &UiButton::clickTargets_);
    b.field("clickMethods", &UiButton::clickMethods_);
    b.field("pressTargets", &UiButton::pressTargets_);
    b.field("pressMethods", &UiButton::pressMethods_);
    b.field("releaseTargets", &UiButton::releaseTargets_);
    b.field("releaseMethods", &UiButton::releaseMethods_);
}

ZK_REGISTER_COMPONENT(UiButton)

}  // namespace engine

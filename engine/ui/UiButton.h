#pragma once
// A button: press, release and click events, known to scripts by the button's
// object name. It serves both the retained toolkit and the canvas UI: its area
// is the object's CanvasRect when it has one, else the widget on its object,
// else its own `size` around the object's origin.
//
// In a scene file, receivers are two lists of equal length: "clickTargets"
// (object references) and "clickMethods" (the method each target gets by
// name); likewise "press…" and "release…".
//
// Disabling the component (setEnabled(false), or "enabled": false in a scene
// file) turns the button off: it takes no presses and no clicks.
//
// Press receivers get true and release receivers false (the pressed state),
// so one handler taking a bool can follow both; receivers without an argument
// ignore it. A press is always followed by a release (even when the button has been
// hidden or disabled meanwhile), so a receiver that holds something while
// pressed is always told to let go. A click comes only when the pointer goes
// up over the button while it is still active and enabled; it follows the
// release. While receivers run, UiSystem::currentButton() is the button's
// object.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiButton : public UiElement {
    ZK_COMPONENT(UiButton, UiElement)
public:
    UiEvent onClick;
    UiEvent onPress;
    UiEvent onRelease;
    // The hit area when the object has no widget and no canvas rect (units).
    Vec2 size{0, 0};

    bool pressed() const { return pressed_; }

    // Fire the events as a finger would; press and click do nothing unless the
    // button is active and enabled.
    void press();
    void release();
    void click();

    bool pressable() const override { return true; }
    void pointerPressed(Vec2 pixel) override;
    void pointerReleased(Vec2 pixel, bool over) override;
    bool localRect(Rect& out) const override;
    bool describe(std::string& out) const override;
    void onCreate() override;
    static void bind(ClassBinder<UiButton>& b);

private:
    void fire(const UiEvent& e, const Value& arg = {});

    bool pressed_ = false;
    // Receivers wired by a scene file: targets[i] gets methods[i] by name.
    std::vector<Handle<Object>> clickTargets_, pressTargets_, releaseTargets_;
    std::vector<std::string> clickMethods_, pressMethods_, releaseMethods_;
};

}  // namespace engine

#pragma once
// The base of every component of the UI: retained widgets, panels, canvas
// items. It gives the screen dump its words and the pointer its targets.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class UiElement : public Component {
    ZK_COMPONENT(UiElement, Component)
public:
    // Appends what this element shows to a line of the screen dump ("label
    // \"Play\""); false when it shows nothing of its own.
    virtual bool describe(std::string& out) const {
        (void)out;
        return false;
    }
    // Draws something, so the dump notes its transparency and clipping.
    virtual bool visual() const { return false; }
    // Its rectangle in the object's local units (retained toolkit only; canvas
    // items take theirs from the object's CanvasRect).
    virtual bool localRect(Rect& out) const {
        (void)out;
        return false;
    }

    // Pointer handling. Only pressable elements take part in hit-testing.
    virtual bool pressable() const { return false; }
    // Hit everywhere on the screen, whatever its rectangle or clipping (a
    // modal blocker); its draw order still decides what lies above it.
    virtual bool coversScreen() const { return false; }
    virtual void pointerPressed(Vec2 /*pixel*/) {}
    virtual void pointerDragged(Vec2 /*pixel*/) {}
    // `over`: the pointer went up over this element (a click for a button).
    virtual void pointerReleased(Vec2 /*pixel*/, bool /*over*/) {}

    // Makes sure the world runs the UI system once any UI exists.
    void onCreate() override;
};

// Number, colour and text forms of the screen dump: short and stable
// ("0.5", "(1,0,0,1)", "\"two\\nlines\"").
std::string uiNumber(float v);
std::string uiColor(const Color& c);
std::string uiQuoted(std::string_view text);

}  // namespace engine

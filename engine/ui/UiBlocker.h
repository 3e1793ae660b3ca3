#pragma once
// A touch blocker for modal overlays: while active and enabled it takes every
// press anywhere on the screen (whatever its own rectangle, and unclipped), so
// nothing drawn beneath it gets the touch. It ranks in hit-testing where its
// object draws: on a canvas by the canvas's sort order, in the retained
// toolkit by its panel's depth; an element drawn above it still takes its
// own presses. A tap on it (press and release) fires onClick.
//
// In a scene file, click receivers are two lists of equal length:
// "clickTargets" (object references) and "clickMethods" (the method each
// target gets by name).
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiBlocker : public UiElement {
    ZK_COMPONENT(UiBlocker, UiElement)
public:
    UiEvent onClick;

    bool pressable() const override { return true; }
    bool coversScreen() const override { return true; }
    void pointerReleased(Vec2 pixel, bool over) override;
    bool describe(std::string& out) const override;
    void onCreate() override;
    static void bind(ClassBinder<UiBlocker>& b);

private:
    std::vector<Handle<Object>> clickTargets_;
    std::vector<std::string> clickMethods_;
};

}  // namespace engine

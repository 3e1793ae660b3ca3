#pragma once
// A progress bar shows a value from 0 to 1, drawn as the fill amount of its
// foreground sprite. A slider is a progress bar the player drags: pressing or
// dragging along it sets the value from the pointer's place between its left
// and right edges (its area is found like a button's).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiSprite;

class UiProgressBar : public UiElement {
    ZK_COMPONENT(UiProgressBar, UiElement)
public:
    Handle<UiSprite> foreground;  // optional: its fill amount follows the value
    // Runs when the value changes (the argument is the new value).
    UiEvent onChange;

    float value() const { return value_; }
    // Clamped to 0..1 (NaN reads as 0); change receivers run only on a change.
    void setValue(float v);

    bool describe(std::string& out) const override;
    void onCreate() override;
    static void bind(ClassBinder<UiProgressBar>& b);

protected:
    virtual const char* kindName() const { return "progress"; }

private:
    void showValue();

    float value_ = 0;
    std::vector<Handle<Object>> changeTargets_;
    std::vector<std::string> changeMethods_;
};

class UiSlider : public UiProgressBar {
    ZK_COMPONENT(UiSlider, UiProgressBar)
public:
    bool pressable() const override { return true; }
    void pointerPressed(Vec2 pixel) override { followPointer(pixel); }
    void pointerDragged(Vec2 pixel) override { followPointer(pixel); }

protected:
    const char* kindName() const override { return "slider"; }

private:
    void followPointer(Vec2 pixel);
};

}  // namespace engine

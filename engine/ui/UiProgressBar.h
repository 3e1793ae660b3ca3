#pragma once
// A progress bar shows a value from 0 to 1, drawn as the fill amount of its
// foreground sprite, and by its thumb: an object placed along the bar's own
// widget at the value (a slider's handle; its other coordinates stay). A
// slider is a progress bar the player drags: pressing or dragging along it
// sets the value from the pointer's place between its left and right edges
// (its area is found like a button's; a slider turned a quarter stands
// upright and counts from its foot). Like a button it tells press receivers
// true when a finger goes down on it and release receivers false when it
// lifts ("pressTargets"/"pressMethods", "releaseTargets"/"releaseMethods").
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
    Handle<Object> thumb;         // optional: placed along the bar at the value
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
    UiEvent onPress, onRelease;  // a finger went down on it (true), lifted (false)

    bool pressable() const override { return true; }
    void pointerPressed(Vec2 pixel) override;
    void pointerDragged(Vec2 pixel) override { followPointer(pixel); }
    void pointerReleased(Vec2 pixel, bool over) override;
    void onCreate() override;
    static void bind(ClassBinder<UiSlider>& b);

protected:
    const char* kindName() const override { return "slider"; }

private:
    void followPointer(Vec2 pixel);

    std::vector<Handle<Object>> pressTargets_, releaseTargets_;
    std::vector<std::string> pressMethods_, releaseMethods_;
};

}  // namespace engine

#pragma once
// The floating movement stick. The knob is this component's object, the base
// its sibling "StickBg". It works in screen pixels (origin bottom-left), the
// units of the touches, and draws both where the finger is. While a finger holds the stick the knob follows it,
// at most kRadius pixels from the base; `position` is the deflection in -1..1
// on each axis, which the movement code reads.
#include "engine/core/Component.h"
#include "engine/input/Input.h"

class Joystick : public engine::Component {
    ZK_COMPONENT(Joystick, engine::Component)
public:
    static constexpr float kRadius = 100;  // pixels of full deflection

    engine::Vec2 position{0, 0};        // deflection, each axis -1..1
    engine::Handle<engine::Object> bg;  // the base, the sibling "StickBg"
    int touchID = -1;                   // the finger holding the stick; -1 none

    static void bind(engine::ClassBinder<Joystick>& b);
    void onCreate() override;
    void onFrame() override;

    // Takes the newest touch of the frame as the stick's finger.
    void JoystickAdjust();
    // Takes this touch as the stick's finger, when the stick is free: knob and
    // base jump to it, so the stick appears where the finger went down.
    void JoystickAdjust(const engine::Touch& touch);
    void ResetJoystick() {}

private:
    void follow();
};

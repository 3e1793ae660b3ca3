#pragma once
// Press state of two buttons of the heads-up display, as static flags: the
// fire button (held while shooting) and the scope's zoom slider (held while it
// is dragged, so that finger neither moves the stick nor turns the view).
// The scene wires each button's press, click and release events here.
#include "engine/core/Component.h"
#include "game/LevelState.h"

class FireBtnClick : public engine::Component {
    ZK_COMPONENT(FireBtnClick, engine::Component)
public:
    static inline bool& bPressedFireBtn = LevelState::fireHeld;  // the fire button is held (the display reads it there)
    // The fire button is held and the level takes input: what the rigs fire on.
    static bool held();

    static void bind(engine::ClassBinder<FireBtnClick>& b);
    void OnPress(bool isPressed) { bPressedFireBtn = isPressed; }
    void OnClick() { bPressedFireBtn = false; }
    void OnRelease() { bPressedFireBtn = false; }
};

inline bool FireBtnClick::held() { return bPressedFireBtn && LevelState::InputLive(); }

class CameraSliderClick : public engine::Component {
    ZK_COMPONENT(CameraSliderClick, engine::Component)
public:
    static bool bClickCameraSlider;  // the zoom slider is held

    static void bind(engine::ClassBinder<CameraSliderClick>& b);
    void OnPress(bool isPressed) { bClickCameraSlider = isPressed; }
    void OnClick() { bClickCameraSlider = false; }
    void OnRelease() { bClickCameraSlider = false; }
};

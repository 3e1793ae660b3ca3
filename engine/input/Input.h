#pragma once
// What the player's fingers, mouse and keys did, as of this frame.
//
// Positions are pixels with the origin at the screen's bottom-left corner.
// Everything here is latched once per frame by InputSystem::beginFrame (the
// first step of the frame), so every component sees the same input during
// the frame. The headless back-end is scripted (ScriptedInput).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // stable while the finger stays down
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};       // pixels, origin bottom-left
    Vec2 deltaPosition{0, 0};  // pixels moved since the last frame
};

// Stored as int in data (key bindings of scene components).
enum class Key : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    Escape,  // also the phone's back key
    Tab,
    Return,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "a".."z", "0".."9", "space", "left shift", "right shift", "left ctrl",
// "right ctrl", "escape" (or "back"), "tab", "return", "backspace", "up",
// "down", "left", "right", "f1".."f12". Key::None for an unknown name.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle
    // "Mouse X" and "Mouse Y" are the pointer's movement this frame in pixels
    // times this factor.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    static int touchCount();
    // Touch i of this frame, 0 <= i < touchCount(), in the order the fingers went down.
    static Touch touch(int i);
    static std::span<const Touch> touches();

    static bool mouseButton(int button);      // held
    static bool mouseButtonDown(int button);  // pressed this frame
    static bool mouseButtonUp(int button);    // released this frame
    static Vec2 mousePosition();              // pixels, origin bottom-left

    // "Mouse X", "Mouse Y", "Mouse ScrollWheel" (scroll this frame),
    // "Horizontal", "Vertical" (-1, 0 or 1 from A/D or the arrows, W/S or
    // the arrows). A script may set any of them for a frame. An unknown name
    // reads 0 (one warning).
    static float axis(std::string_view name);

    static bool key(Key k);      // held
    static bool keyDown(Key k);  // pressed this frame
    static bool keyUp(Key k);    // released this frame
    static bool anyKey();        // some key held
    // The text typed this frame (UTF-8; '\b' backspace, '\n' Enter, '\x1b'
    // Escape), empty when none.
    static const std::string& inputString();
    // The phone's back key was released this frame.
    static bool backKeyUp() { return keyUp(Key::Escape); }
};

}  // namespace engine

#pragma once
// The desktop's controls, written once: the window's input feed works the
// game by these rows, and the README's list, `zkgame --help`, the level's
// hint in a window and the F1 list are all made from them (controlsText).
//
// A button row presses the display button of that name with a finger of its
// own while its key is held (only where a finger could press it: the button
// is on top at its centre); a level's first-person rig also reads its own
// key bindings (sprint, use, semi-auto, holster, drop, bullet time,
// restart), which the rows name beside the display's keys and leave to it.
#include <array>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace host {

enum class Control {
    Forward,
    Back,
    Left,
    Right,   // the movement stick, pushed that way
    Look,    // the mouse, held by the window while a level plays
    Button,  // presses `button`
    Game,    // the game reads the key itself (the back key, the first-person rig's bindings)
    Window,  // the window's own (the frame rate)
    Type,    // the keys type into the text field a tap gave the focus; no other row acts meanwhile
};

// How a row is pressed: a key, or a mouse button or the wheel.
enum class Mouse { None, Left, Right, Wheel, Motion };

struct ControlRow {
    std::string_view label;  // as a person reads it: "W or Up"
    std::string_view does;   // "walk forward"
    Control control;
    engine::Key key = engine::Key::None, key2 = engine::Key::None;
    Mouse mouse = Mouse::None;
    std::string_view button = {};   // the display button's object name (Control::Button)
    std::string_view button2 = {};  // the other rig's name for it
};

using engine::Key;
inline constexpr std::array<ControlRow, 24> kControls{{
    {"W or Up", "walk forward", Control::Forward, Key::W, Key::UpArrow},
    {"S or Down", "walk back", Control::Back, Key::S, Key::DownArrow},
    {"A or Left", "step left", Control::Left, Key::A, Key::LeftArrow},
    {"D or Right", "step right", Control::Right, Key::D, Key::RightArrow},
    {"Mouse", "look", Control::Look, Key::None, Key::None, Mouse::Motion},
    {"Mouse 1", "fire", Control::Button, Key::None, Key::None, Mouse::Left, "Fire", "ArmFire"},
    {"Mouse 2", "raise the sights or the scope", Control::Button, Key::None, Key::None, Mouse::Right, "Zoom"},
    {"Wheel", "switch weapon", Control::Button, Key::None, Key::None, Mouse::Wheel, "SwitchBtn"},
    {"Space", "jump", Control::Button, Key::Space, Key::None, Mouse::None, "Jump"},
    {"Left Ctrl or C", "crouch", Control::Button, Key::LeftCtrl, Key::C, Mouse::None, "Crouch"},
    {"R", "reload", Control::Button, Key::R, Key::None, Mouse::None, "ReloadBtn"},
    {"T", "throw a grenade", Control::Button, Key::T, Key::None, Mouse::None, "GenageBtn"},
    {"M", "take a medical kit", Control::Button, Key::M, Key::None, Mouse::None, "MedicalBtn"},
    {"Tab or P", "pause", Control::Button, Key::Tab, Key::P, Mouse::None, "Pause"},
    {"Esc", "back", Control::Game, Key::Escape},
    {"Left Shift", "sprint (first-person)", Control::Game, Key::LeftShift},
    {"E", "use item (first-person)", Control::Game, Key::E},
    {"F", "toggle semi auto (first-person)", Control::Game, Key::F},
    {"H", "holster weapon (first-person)", Control::Game, Key::H},
    {"G", "drop weapon (first-person)", Control::Game, Key::G},
    {"Q", "enter bullet time (first-person)", Control::Game, Key::Q},
    {"V", "restart level (first-person)", Control::Game, Key::V},
    {"F1 / F3", "this list / the frame rate", Control::Window, Key::F1, Key::F3},
    {"Typing", "a tapped text field takes the keys until Enter or Esc", Control::Type},
}};

// The keys that show and hide the frame rate and the list of these rows.
inline constexpr Key kFpsKey = Key::F3, kControlsKey = Key::F1;

// The rows as lines "label : does" (the F1 list's form), each after `indent`.
inline std::string controlsText(std::string_view indent = "") {
    std::string out;
    for (const ControlRow& r : kControls) {
        if (!out.empty()) out += '\n';
        out.append(indent).append(r.label).append(" : ").append(r.does);
    }
    return out;
}

// The level's hint in a window: where the move area is, what the mouse does.
inline constexpr std::string_view kDesktopHint =
    "W A S D walk (or drag in the lower left), the mouse looks; F1: controls";

}  // namespace host

#pragma once
// Turns the window's events into the engine's input, through the same
// scripted-input queue the headless runs use, so the game sees nothing but
// fingers, a mouse position and keys:
//
//   - the left mouse button is finger 0 (down, drags, up), touch-screen
//     fingers are fingers 1 to 4, and the pointer's place is the mouse position;
//   - Escape and a phone's back button (SDL's AC Back) are the back key;
//   - the desktop key map works the display, never the game: W A S D or the
//     arrows hold a finger on the movement stick and push it their way, and
//     the keys of kButtonKeys press the display button of that name with a
//     finger of their own while the key is held (only when a finger could
//     press it there: it is on top at its centre).
#include <SDL.h>

#include <array>
#include <map>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class World;
}

namespace host {

struct ButtonKey {
    SDL_Keycode key;
    std::string_view button;  // the display button's object name
};
// F fires (the first-person rig's button or the arm-model rig's), Space jumps,
// C crouches, R reloads, Q switches the weapon, Z zooms, G throws a grenade, H
// takes a medical kit, P pauses.
inline constexpr std::array<ButtonKey, 10> kButtonKeys{{{SDLK_f, "Fire"},
                                                        {SDLK_f, "ArmFire"},
                                                        {SDLK_SPACE, "Jump"},
                                                        {SDLK_c, "Crouch"},
                                                        {SDLK_r, "ReloadBtn"},
                                                        {SDLK_q, "SwitchBtn"},
                                                        {SDLK_z, "Zoom"},
                                                        {SDLK_g, "GenageBtn"},
                                                        {SDLK_h, "MedicalBtn"},
                                                        {SDLK_p, "Pause"}}};

// The engine's key for an SDL key, Key::None for one it has no name for.
engine::Key engineKey(SDL_Keycode key);

class InputFeed {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kFirstTouchFinger = 1, kTouchFingers = 4;
    static constexpr int kStickFinger = 5, kFirstKeyFinger = 6;
    // How far the key map pushes the stick, pixels (its full deflection is 100).
    static constexpr float kStickReach = 80;

    // Feeds one event to the world's input for its next frame; `height` is
    // the window's, to turn SDL's top-down y into the engine's bottom-up.
    void event(engine::World& world, const SDL_Event& e, int width, int height);

private:
    void stick(engine::World& world);
    void buttonKey(engine::World& world, std::size_t entry, bool down);
    int touchFinger(SDL_FingerID id, bool take);

    engine::Vec2 mouse_{0, 0};
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> touches_;
    // The stick: which direction keys are held, and where its finger went down.
    int up_ = 0, down_ = 0, left_ = 0, right_ = 0;
    bool stickHeld_ = false;
    engine::Vec2 stickAt_{0, 0};
    std::array<bool, kButtonKeys.size()> buttonHeld_{};
};

}  // namespace host

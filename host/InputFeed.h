#pragma once
// Turns the window's events into the engine's input, through the same
// scripted-input queue the headless runs use, so the game sees nothing but
// fingers, a mouse and keys. The controls are the rows of KeyMap.h:
//
//   - while a level plays the window holds the pointer (SDL's relative mouse
//     mode): the mouse's motion is the engine's mouse axes, which turn the
//     view, and its buttons and wheel press the display's buttons of their
//     rows; on a pause, a panel or a menu the pointer is free again and the
//     left button is finger 0 (down, drags, up);
//   - touch-screen fingers are fingers 1 to 4;
//   - every key reaches the game as a key (Escape and a phone's back button,
//     SDL's AC Back, are the back key); W A S D or the arrows also put a
//     finger on the movement stick and drag it their way, so the body walks
//     on either rig; a button row's key presses its display button with a
//     finger of its own while the key is held;
//   - while a text field has the keyboard's focus (a tap on it), the keys
//     type: the window's text events are the text, Backspace, Enter and
//     Escape edit and end it, and no key reaches the game as a key, moves
//     the stick or presses a button (what was held is let go first).
#include <SDL.h>

#include <array>
#include <map>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "host/KeyMap.h"

namespace engine {
class World;
}

namespace host {

// The engine's key for an SDL key, Key::None for one it has no name for.
engine::Key engineKey(SDL_Keycode key);

class InputFeed {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kFirstTouchFinger = 1, kTouchFingers = 4;
    static constexpr int kStickFinger = 5, kFirstButtonFinger = 6;
    // How far the key map pushes the stick, pixels (its full deflection is 100).
    static constexpr float kStickReach = 80;

    // Feeds one event to the world's input for its next frame; `height` is
    // the window's, to turn SDL's top-down y into the engine's bottom-up.
    void event(engine::World& world, const SDL_Event& e, int width, int height);
    // Once a frame before the events: a wheel's tap is lifted, and the keys
    // type while a text field of the world's UI has the focus.
    void beginFrame(engine::World& world);
    // The keys type into a text field (the window turns its text events on).
    bool typing() const { return typing_; }
    // The window holds the pointer (relative mouse mode) or lets it go: what
    // is pressed through the mouse is let go, and its motion, buttons and
    // wheel mean what the rows say while it is held.
    void setHeld(engine::World& world, bool held);
    bool held() const { return held_; }

private:
    void stick(engine::World& world);
    void pressButton(engine::World& world, std::size_t row, bool down);
    int touchFinger(SDL_FingerID id, bool take);
    void mouseButton(engine::World& world, Mouse which, bool down, engine::Vec2 at);
    void setTyping(engine::World& world, bool typing);
    void typeKey(engine::World& world, const SDL_KeyboardEvent& key);

    engine::Vec2 mouse_{0, 0};
    bool mouseDown_ = false;
    bool held_ = false;            // the pointer is held (relative mode)
    engine::Vec2 rawMouse_{0, 0};  // the engine's mouse while held: moved by the raw motion
    std::map<SDL_FingerID, int> touches_;
    // The stick: which direction keys are held, and where its finger went down.
    int up_ = 0, down_ = 0, left_ = 0, right_ = 0;
    bool stickHeld_ = false;
    engine::Vec2 stickAt_{0, 0};
    std::array<bool, kControls.size()> buttonHeld_{};
    int wheelRow_ = -1;  // a wheel's tap: the row whose button is down until the next frame
    bool typing_ = false;
    std::array<bool, static_cast<std::size_t>(engine::Key::Count)> keyDown_{};  // keys the game was told are down
};

}  // namespace host

#pragma once
// The input back-end: holds this frame's touches, mouse and keys, latched in
// beginFrame from the events a script queued for that frame.
//
// Frame rules (so each frame shows one clear edge): a finger that went down
// this frame shows Began and its next event waits a frame; several moves in
// one frame add up to one Moved; a finger lifted after moving shows Ended
// with that frame's delta; an Ended or Canceled touch is gone the frame after.
// A key or mouse button pressed and released in the same frame shows the
// press this frame and the release the next.
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class InputSystem;

// Queues input for coming frames. `inFrames` counts frames from the next one
// (0 = latched at the start of the next step).
class ScriptedInput {
public:
    explicit ScriptedInput(InputSystem& system) : system_(system) {}

    void touchDown(int fingerId, Vec2 position, int inFrames = 0);
    void touchMove(int fingerId, Vec2 position, int inFrames = 0);
    void touchUp(int fingerId, int inFrames = 0);  // where the finger last was
    void touchCancel(int fingerId, int inFrames = 0);
    void mouseMove(Vec2 position, int inFrames = 0);
    void mouseDown(int button, int inFrames = 0);
    void mouseUp(int button, int inFrames = 0);
    void scroll(float amount, int inFrames = 0);  // "Mouse ScrollWheel" for that frame
    void keyDown(Key key, int inFrames = 0);
    void keyUp(Key key, int inFrames = 0);
    void tapKey(Key key, int inFrames = 0);  // down that frame, up the next
    void backKey(int inFrames = 0);          // a tap of the back key
    // Text typed on a keyboard (UTF-8), as the window's text events give it:
    // '\b' is a backspace, '\n' the Enter key, '\x1b' Escape. Read in that
    // frame from Input::inputString(); the text field being typed into takes it.
    void typeText(std::string_view text, int inFrames = 0);
    // Sets an axis (see Input::axis) for that one frame. False for an unknown name.
    bool setAxis(std::string_view name, float value, int inFrames = 0);

    // Queues a whole script, one event a line, "<frame> <command> <args>",
    // frames counted as for inFrames; '#' starts a comment:
    //     0 touch-down 1 120 80        (finger, x, y)
    //     3 touch-move 1 160 80
    //     5 touch-up 1                 (also touch-cancel)
    //     0 mouse-move 400 240 | mouse-down 0 | mouse-up 0 | scroll 1.5
    //     7 key-down left shift        (also key-up, key-tap; names as keyFromName)
    //     9 back
    //     2 axis Mouse X 0.5
    // All or nothing: on a bad line nothing is queued and `error` names the line.
    bool load(std::string_view script, std::string& error);

    std::size_t pending() const;
    void clear();

private:
    InputSystem& system_;
};

class InputSystem : public System {
public:
    explicit InputSystem(World& world) : script_(*this) {
        (void)world;
        touches_.reserve(Input::kMaxTouches);
    }

    void beginFrame() override;

    ScriptedInput& script() { return script_; }
    // Frames latched so far.
    std::uint64_t frame() const { return frame_; }

    std::span<const Touch> touches() const { return touches_; }
    bool mouseButton(int b) const { return validButton(b) && mouseHeld_[static_cast<std::size_t>(b)]; }
    bool mouseButtonDown(int b) const { return validButton(b) && mouseDown_[static_cast<std::size_t>(b)]; }
    bool mouseButtonUp(int b) const { return validButton(b) && mouseUp_[static_cast<std::size_t>(b)]; }
    Vec2 mousePosition() const { return mouse_; }
    float axis(std::string_view name) const;
    bool key(Key k) const { return validKey(k) && held_[index(k)]; }
    bool keyDown(Key k) const { return validKey(k) && down_[index(k)]; }
    bool keyUp(Key k) const { return validKey(k) && up_[index(k)]; }
    bool anyKey() const { return held_.any(); }
    const std::string& inputString() const { return typed_; }

private:
    friend class ScriptedInput;

    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        KeyDown,
        KeyUp,
        Axis,
        Text
    };
    enum class AxisId { MouseX, MouseY, ScrollWheel, Horizontal, Vertical, Count };
    struct Event {
        std::uint64_t frame = 0;
        Kind kind = Kind::KeyDown;
        int id = 0;  // finger, button or axis
        Vec2 position{0, 0};
        float value = 0;
        Key key = Key::None;
        std::string text;  // typed text (Kind::Text)
    };

    static bool validButton(int b) { return b >= 0 && b < Input::kMouseButtons; }
    static bool validKey(Key k) { return k > Key::None && k < Key::Count; }
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static int axisId(std::string_view name);

    void queue(Event e, int inFrames);
    // False when the event must wait for the next frame.
    bool apply(const Event& e);
    bool applyTouch(const Event& e);
    Touch* findTouch(int fingerId);

    ScriptedInput script_;
    std::deque<Event> queue_;   // in frame order, then in the order queued
    std::vector<Event> carry_;  // events put off by one frame, reused
    std::uint64_t frame_ = 0;

    std::vector<Touch> touches_;
    std::bitset<static_cast<std::size_t>(Key::Count)> held_, down_, up_;
    std::array<bool, Input::kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    Vec2 mouse_{0, 0}, mouseBefore_{0, 0};
    float scroll_ = 0;
    std::string typed_;  // this frame's typed text
    std::array<float, static_cast<std::size_t>(AxisId::Count)> axisValue_{};
    std::array<bool, static_cast<std::size_t>(AxisId::Count)> axisSet_{};
};

}  // namespace engine

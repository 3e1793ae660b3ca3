#include "host/InputFeed.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "player/ScreenScale.h"

namespace host {

namespace {
using engine::Key;
using engine::Vec2;

// The centre of the active object of that name that carries `T`, in pixels.
template <class T>
bool centreOf(engine::World& world, std::string_view name, Vec2& out, T** found = nullptr) {
    engine::Object* o = world.findFirst(false, [&](const engine::Object& x) {
        auto* t = x.getComponent<T>();
        return x.name() == name && t && t->isActiveAndEnabled();
    });
    engine::Quad q;
    if (!o || !engine::UiLayout::screenQuad(*o, q)) return false;
    out = q.center();
    if (found) *found = o->getComponent<T>();
    return true;
}
}  // namespace

Key engineKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        default: return Key::None;
    }
}

int InputFeed::touchFinger(SDL_FingerID id, bool take) {
    if (auto it = touches_.find(id); it != touches_.end()) return it->second;
    if (!take) return -1;
    for (int f = kFirstTouchFinger; f < kFirstTouchFinger + kTouchFingers; ++f) {
        bool used = false;
        for (auto& [k, v] : touches_) used = used || v == f;
        if (!used) return touches_[id] = f;
    }
    return -1;  // more fingers than the game follows
}

void InputFeed::beginFrame(engine::World& world) {
    if (wheelRow_ >= 0) pressButton(world, static_cast<std::size_t>(wheelRow_), false);
    wheelRow_ = -1;
    const auto* ui = world.findSystem<engine::UiSystem>();
    setTyping(world, ui && ui->textFocus());
}

void InputFeed::setTyping(engine::World& world, bool typing) {
    if (typing == typing_) return;
    typing_ = typing;
    if (!typing) return;
    // Nothing the keys held stays held while they type: the keys, the stick, the buttons.
    engine::ScriptedInput& in = world.system<engine::InputSystem>().script();
    for (std::size_t k = 0; k < keyDown_.size(); ++k)
        if (keyDown_[k]) in.keyUp(static_cast<Key>(k));
    keyDown_.fill(false);
    up_ = down_ = left_ = right_ = 0;
    stick(world);
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].control == Control::Button && kControls[i].mouse == Mouse::None && buttonHeld_[i])
            pressButton(world, i, false);
}

// A key while a text field has the focus: Backspace, Enter and Escape are
// the field's (held Backspace repeats); the rest type through the text events.
void InputFeed::typeKey(engine::World& world, const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN) return;
    const char* edit = nullptr;
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE: edit = "\b"; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: edit = "\n"; break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: edit = "\x1b"; break;
        default: return;
    }
    if (key.repeat && key.keysym.sym != SDLK_BACKSPACE) return;
    world.system<engine::InputSystem>().script().typeText(edit);
}

void InputFeed::setHeld(engine::World& world, bool held) {
    if (held == held_) return;
    // Nothing stays pressed across the change: the finger, the mouse's buttons.
    if (mouseDown_) world.system<engine::InputSystem>().script().touchUp(kMouseFinger);
    mouseDown_ = false;
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].mouse != Mouse::None && buttonHeld_[i]) pressButton(world, i, false);
    held_ = held;
    rawMouse_ = mouse_;
}

void InputFeed::mouseButton(engine::World& world, Mouse which, bool down, Vec2 at) {
    engine::ScriptedInput& in = world.system<engine::InputSystem>().script();
    if (!held_) {
        // A free pointer: the left button is a finger, the others do nothing.
        if (which != Mouse::Left) return;
        in.mouseMove(at);
        if (down && !mouseDown_) in.touchDown(kMouseFinger, at);
        if (!down && mouseDown_) in.touchUp(kMouseFinger);
        mouseDown_ = down;
        return;
    }
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].mouse == which) pressButton(world, i, down);
}

void InputFeed::event(engine::World& world, const SDL_Event& e, int width, int height) {
    engine::ScriptedInput& in = world.system<engine::InputSystem>().script();
    const float h = static_cast<float>(height), w = static_cast<float>(width);
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the touch itself comes as a finger
            if (held_) {
                // The raw motion, y up: the engine's mouse axes read it.
                rawMouse_ += Vec2{static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)};
                in.mouseMove(rawMouse_);
                break;
            }
            mouse_ = {static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)};
            in.mouseMove(mouse_);
            if (mouseDown_) in.touchMove(kMouseFinger, mouse_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const Mouse which = e.button.button == SDL_BUTTON_LEFT    ? Mouse::Left
                                : e.button.button == SDL_BUTTON_RIGHT ? Mouse::Right
                                                                      : Mouse::None;
            if (which == Mouse::None) break;
            if (!held_) mouse_ = {static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)};
            mouseButton(world, which, e.type == SDL_MOUSEBUTTONDOWN, mouse_);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.y == 0 || wheelRow_ >= 0) break;
            // One tap of the row's button a turn of the wheel: down now, up the next frame.
            for (std::size_t i = 0; i < kControls.size(); ++i)
                if (kControls[i].mouse == Mouse::Wheel && !buttonHeld_[i]) {
                    pressButton(world, i, true);
                    if (buttonHeld_[i]) wheelRow_ = static_cast<int>(i);
                }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int f = touchFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (f < 0) break;
            Vec2 at{e.tfinger.x * w, h - e.tfinger.y * h};
            if (e.type == SDL_FINGERDOWN) in.touchDown(f, at);
            else if (e.type == SDL_FINGERMOTION) in.touchMove(f, at);
            else {
                in.touchUp(f);
                touches_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (typing_) in.typeText(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (typing_) {
                typeKey(world, e.key);
                break;
            }
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const Key key = engineKey(e.key.keysym.sym);
            if (key == Key::None) break;
            // A key let go that the game was not told of (it went down while typing) stays untold.
            if (!down && !keyDown_[static_cast<std::size_t>(key)]) break;
            keyDown_[static_cast<std::size_t>(key)] = down;
            down ? in.keyDown(key) : in.keyUp(key);
            for (std::size_t i = 0; i < kControls.size(); ++i) {
                const ControlRow& r = kControls[i];
                if (r.key != key && r.key2 != key) continue;
                switch (r.control) {
                    case Control::Forward: up_ = down; break;
                    case Control::Back: down_ = down; break;
                    case Control::Left: left_ = down; break;
                    case Control::Right: right_ = down; break;
                    case Control::Button: pressButton(world, i, down); break;
                    default: break;
                }
                if (r.control <= Control::Right) stick(world);
            }
            break;
        }
        default: break;
    }
}

void InputFeed::stick(engine::World& world) {
    engine::ScriptedInput& in = world.system<engine::InputSystem>().script();
    Vec2 push{static_cast<float>(right_ - left_), static_cast<float>(up_ - down_)};
    if (push == Vec2{0, 0}) {
        if (stickHeld_) in.touchUp(kStickFinger);
        stickHeld_ = false;
        return;
    }
    const Vec2 to = glm::normalize(push) * kStickReach;
    if (!stickHeld_) {
        // The finger goes down in the stick's area (the lower-left corner,
        // where the stick stands at 800 x 480: layout units) and is dragged
        // the next frame, so the stick takes it where it went down and
        // follows it from there, as it does a person's thumb.
        stickAt_ = {150 * player::screenXScale(), 120 * player::screenYScale()};
        in.touchDown(kStickFinger, stickAt_);
        in.touchMove(kStickFinger, stickAt_ + to, 1);
        stickHeld_ = true;
        return;
    }
    in.touchMove(kStickFinger, stickAt_ + to);
}

void InputFeed::pressButton(engine::World& world, std::size_t row, bool down) {
    engine::ScriptedInput& in = world.system<engine::InputSystem>().script();
    const int finger = kFirstButtonFinger + static_cast<int>(row);
    bool& held = buttonHeld_[row];
    if (!down) {
        if (held) in.touchUp(finger);
        held = false;
        return;
    }
    if (held) return;
    Vec2 at;
    engine::UiButton* button = nullptr;
    const ControlRow& r = kControls[row];
    if (!centreOf<engine::UiButton>(world, r.button, at, &button) &&
        (r.button2.empty() || !centreOf<engine::UiButton>(world, r.button2, at, &button)))
        return;
    // A finger lands on what is on top there: a key does no more than a finger could.
    auto* ui = world.findSystem<engine::UiSystem>();
    if (!ui || ui->hitTest(at) != button) return;
    in.touchDown(finger, at);
    held = true;
}

}  // namespace host

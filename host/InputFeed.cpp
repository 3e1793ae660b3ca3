#include "host/InputFeed.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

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

void InputFeed::event(engine::World& world, const SDL_Event& e, int width, int height) {
    engine::ScriptedInput& in = world.system<engine::InputSystem>().script();
    const float h = static_cast<float>(height), w = static_cast<float>(width);
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the touch itself comes as a finger
            mouse_ = {static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)};
            in.mouseMove(mouse_);
            if (mouseDown_) in.touchMove(kMouseFinger, mouse_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = {static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)};
            in.mouseMove(mouse_);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down && !mouseDown_) in.touchDown(kMouseFinger, mouse_);
            if (!down && mouseDown_) in.touchUp(kMouseFinger);
            mouseDown_ = down;
            break;
        }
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
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode k = e.key.keysym.sym;
            if (Key key = engineKey(k); key != Key::None) down ? in.keyDown(key) : in.keyUp(key);
            int* dir = k == SDLK_w || k == SDLK_UP      ? &up_
                       : k == SDLK_s || k == SDLK_DOWN  ? &down_
                       : k == SDLK_a || k == SDLK_LEFT  ? &left_
                       : k == SDLK_d || k == SDLK_RIGHT ? &right_
                                                        : nullptr;
            if (dir) {
                *dir = down ? 1 : 0;
                stick(world);
            }
            for (std::size_t i = 0; i < kButtonKeys.size(); ++i)
                if (kButtonKeys[i].key == k) buttonKey(world, i, down);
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
    if (!stickHeld_) {
        // The stick's base where the display has one, else the lower-left corner it stands in.
        if (!centreOf<engine::UiElement>(world, "StickBg", stickAt_)) stickAt_ = {150, 120};
        in.touchDown(kStickFinger, stickAt_);
        stickHeld_ = true;
    }
    in.touchMove(kStickFinger, stickAt_ + glm::normalize(push) * kStickReach);
}

void InputFeed::buttonKey(engine::World& world, std::size_t entry, bool down) {
    engine::ScriptedInput& in = world.system<engine::InputSystem>().script();
    const int finger = kFirstKeyFinger + static_cast<int>(entry);
    bool& held = buttonHeld_[entry];
    if (!down) {
        if (held) in.touchUp(finger);
        held = false;
        return;
    }
    Vec2 at;
    engine::UiButton* button = nullptr;
    if (held || !centreOf<engine::UiButton>(world, kButtonKeys[entry].button, at, &button)) return;
    // A finger lands on what is on top there: a key does no more than a finger could.
    auto* ui = world.findSystem<engine::UiSystem>();
    if (!ui || ui->hitTest(at) != button) return;
    in.touchDown(finger, at);
    held = true;
}

}  // namespace host

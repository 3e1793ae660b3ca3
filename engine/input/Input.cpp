/*
 * Answers the game's input queries from the InputSystem of the current World, and translates
 * between keys and their text names. No input state is kept here: the world is looked up again on
 * each call, and while there is none the queries answer as if nothing were touched, pressed or
 * typed. The name table is separate from that and works without a world.
 */
#include "engine/input/Input.h"

#include <array>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Names by key value; filled once.
const std::array<std::string, kKeyCount>& names() {
    static const std::array<std::string, kKeyCount> table = [] {
        std::array<std::string, kKeyCount> t;
        auto set = [&](Key k, std::string n) { t[static_cast<std::size_t>(k)] = std::move(n); };
        // The loops count on Key listing A to Z, Digit0 to Digit9 and F1 to F12 without gaps; i =
        // 2 gives Key::C the name "c".
        for (int i = 0; i < 26; ++i) set(static_cast<Key>(static_cast<int>(Key::A) + i), std::string(1, char('a' + i)));
        for (int i = 0; i < 10; ++i)
            set(static_cast<Key>(static_cast<int>(Key::Digit0) + i), std::string(1, char('0' + i)));
        for (int i = 0; i < 12; ++i) set(static_cast<Key>(static_cast<int>(Key::F1) + i), 'f' + std::to_string(i + 1));
        set(Key::Space, "space");
        set(Key::LeftShift, "left shift");
        set(Key::RightShift, "right shift");
        set(Key::LeftCtrl, "left ctrl");
        set(Key::RightCtrl, "right ctrl");
        set(Key::Escape, "escape");
        set(Key::Tab, "tab");
        set(Key::Return, "return");
        set(Key::Backspace, "backspace");
        set(Key::UpArrow, "up");
        set(Key::DownArrow, "down");
        set(Key::LeftArrow, "left");
        set(Key::RightArrow, "right");
        return t;
    }();
    return table;
}

InputSystem* inputSystem() {
    World* w = World::currentOrNull();
    return w ? &w->system<InputSystem>() : nullptr;
}

}  // namespace

Key keyFromName(std::string_view name) {
    if (name == "back") return Key::Escape;
    const auto& t = names();
    // Slot 0 is Key::None, whose name stays empty, so the search starts at 1.
    for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i] == name) return static_cast<Key>(i);
    return Key::None;
}

std::string_view keyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    // A negative value turns into a huge size_t, so one comparison rejects both ends. The view
    // points into the static table and stays good after the call.
    return i < kKeyCount ? std::string_view(names()[i]) : std::string_view{};
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::touch(int i) {
    auto t = touches();
    return i >= 0 && static_cast<std::size_t>(i) < t.size() ? t[static_cast<std::size_t>(i)] : Touch{};
}

// The span looks into the system's own list, which the next beginFrame changes, so don't keep it
// past the frame.
std::span<const Touch> Input::touches() {
    InputSystem* s = inputSystem();
    return s ? s->touches() : std::span<const Touch>{};
}

bool Input::mouseButton(int b) { return inputSystem() && inputSystem()->mouseButton(b); }
bool Input::mouseButtonDown(int b) { return inputSystem() && inputSystem()->mouseButtonDown(b); }
bool Input::mouseButtonUp(int b) { return inputSystem() && inputSystem()->mouseButtonUp(b); }
Vec2 Input::mousePosition() { return inputSystem() ? inputSystem()->mousePosition() : Vec2(0, 0); }
float Input::axis(std::string_view name) { return inputSystem() ? inputSystem()->axis(name) : 0.0f; }
bool Input::key(Key k) { return inputSystem() && inputSystem()->key(k); }
bool Input::keyDown(Key k) { return inputSystem() && inputSystem()->keyDown(k); }
bool Input::keyUp(Key k) { return inputSystem() && inputSystem()->keyUp(k); }
const std::string& Input::inputString() {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    InputSystem* s = inputSystem();
    return s ? s->inputString() : none;
}
bool Input::anyKey() { return inputSystem() && inputSystem()->anyKey(); }

}  // namespace engine

/*
 * Turns queued input events into one steady picture per frame. ScriptedInput's methods and its
 * text loader put events into a queue sorted by frame number; beginFrame clears last frame's
 * edges, takes out the events that are due and passes them to apply, which updates touches, keys,
 * mouse, scroll, text and axes. An event that would hide an edge already shown this frame is
 * refused by apply and goes back to the head of the queue for the next frame. The getters and axis
 * read the result, so beginFrame has to run before a frame's reads.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The order must match AxisId: axisId returns a position in this list, and axis casts it back to
// the enum.
constexpr std::string_view kAxisNames[] = {"Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical"};
}  // namespace

// ---- Queueing ---------------------------------------------------------------------

int InputSystem::axisId(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kAxisNames); ++i)
        if (kAxisNames[i] == name) return static_cast<int>(i);
    return -1;
}

void InputSystem::queue(Event e, int inFrames) {
    // frame_ is also the number of the next frame to be latched, so with frame_ = 5 an inFrames of
    // 0 means frame 5 and 2 means frame 7. Negative counts become 0.
    e.frame = frame_ + static_cast<std::uint64_t>(std::max(0, inFrames));
    // After every event of the same or an earlier frame.
    auto at = std::upper_bound(queue_.begin(), queue_.end(), e.frame,
                               [](std::uint64_t f, const Event& x) { return f < x.frame; });
    queue_.insert(at, e);
}

void ScriptedInput::touchDown(int id, Vec2 p, int in) { system_.queue({0, InputSystem::Kind::TouchDown, id, p}, in); }
void ScriptedInput::touchMove(int id, Vec2 p, int in) { system_.queue({0, InputSystem::Kind::TouchMove, id, p}, in); }
void ScriptedInput::touchUp(int id, int in) { system_.queue({0, InputSystem::Kind::TouchUp, id}, in); }
void ScriptedInput::touchCancel(int id, int in) { system_.queue({0, InputSystem::Kind::TouchCancel, id}, in); }
void ScriptedInput::mouseMove(Vec2 p, int in) { system_.queue({0, InputSystem::Kind::MouseMove, 0, p}, in); }
void ScriptedInput::mouseDown(int b, int in) { system_.queue({0, InputSystem::Kind::MouseDown, b}, in); }
void ScriptedInput::mouseUp(int b, int in) { system_.queue({0, InputSystem::Kind::MouseUp, b}, in); }
void ScriptedInput::scroll(float amount, int in) {
    system_.queue({0, InputSystem::Kind::Scroll, 0, {0, 0}, amount}, in);
}
void ScriptedInput::keyDown(Key k, int in) { system_.queue({0, InputSystem::Kind::KeyDown, 0, {0, 0}, 0, k}, in); }
void ScriptedInput::keyUp(Key k, int in) { system_.queue({0, InputSystem::Kind::KeyUp, 0, {0, 0}, 0, k}, in); }
void ScriptedInput::tapKey(Key k, int in) {
    keyDown(k, in);
    keyUp(k, std::max(0, in) + 1);
}
void ScriptedInput::backKey(int in) { tapKey(Key::Escape, in); }
void ScriptedInput::typeText(std::string_view text, int in) {
    if (text.empty()) return;
    InputSystem::Event e{0, InputSystem::Kind::Text};
    e.text = std::string(text);
    system_.queue(std::move(e), in);
}

bool ScriptedInput::setAxis(std::string_view name, float value, int in) {
    int id = InputSystem::axisId(name);
    if (id < 0) {
        Log::warning(Log::join("input script: no axis named \"", name, "\""));
        return false;
    }
    system_.queue({0, InputSystem::Kind::Axis, id, {0, 0}, value}, in);
    return true;
}

std::size_t ScriptedInput::pending() const { return system_.queue_.size(); }
// Drops waiting events only; what is already latched stays, so a key whose release was still
// queued remains held.
void ScriptedInput::clear() { system_.queue_.clear(); }

namespace {

// The words of a script line.
struct Words {
    // Views into the script text, which must outlive them.
    std::vector<std::string_view> w;
    std::size_t size() const { return w.size(); }
    std::string_view operator[](std::size_t i) const { return w[i]; }
    // Words from i on, joined by single spaces (key and axis names have blanks).
    std::string rest(std::size_t i, std::size_t endOffset = 0) const {
        std::string s;
        // endOffset leaves words off the end: for "2 axis Mouse X 0.5", rest(2, 1) is "Mouse X".
        // Adding it to k rather than subtracting it from the size avoids unsigned wrap-around on
        // short lines.
        for (std::size_t k = i; k + endOffset < w.size(); ++k) {
            if (!s.empty()) s += ' ';
            s += w[k];
        }
        return s;
    }
};

// Carriage returns count as blanks, so scripts with CRLF line ends read the same.
Words split(std::string_view line) {
    Words out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.w.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

template <class N>
bool number(std::string_view text, N& out) {
    if constexpr (std::is_floating_point_v<N>) {
        // from_chars for floats is not everywhere yet; strtof on a bounded copy.
        std::string s(text);
        char* end = nullptr;
        out = std::strtof(s.c_str(), &end);
        // The whole word has to be used up, so "12px" fails, and isfinite turns away "nan", "inf"
        // and values too big for a float, such as 1e50.
        return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
    } else {
        auto r = std::from_chars(text.data(), text.data() + text.size(), out);
        return r.ec == std::errc{} && r.ptr == text.data() + text.size();
    }
}

}  // namespace

bool ScriptedInput::load(std::string_view script, std::string& error) {
    struct Pending {
        std::size_t line;
        int frame;
        std::string command;
        Words words;
    };
    std::vector<Pending> lines;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    while (start <= script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        Words w = split(line);
        if (w.size() == 0) continue;
        std::string where = "line " + std::to_string(lineNo) + ": ";
        int frame = 0;
        if (w.size() < 2 || !number(w[0], frame) || frame < 0) {
            error = where + "expected \"<frame> <command> ...\" with a frame of 0 or more";
            return false;
        }
        lines.push_back({lineNo, frame, std::string(w[1]), std::move(w)});
    }

    // Checked whole before anything is queued.
    struct Parsed {
        InputSystem::Event e;
        int frame;
        bool tap = false;
    };
    std::vector<Parsed> parsed;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Pending& p = lines[n];
        const Words& w = p.words;
        std::string where = "line " + std::to_string(p.line) + " (" + p.command + "): ";
        InputSystem::Event e;
        bool ok = true, tap = false;
        // count excludes the frame and the command. Once ok is false, the && chains below skip the
        // w[...] reads that would run past the end.
        auto need = [&](std::size_t count) { ok = ok && w.size() == count + 2; };
        using K = InputSystem::Kind;
        if (p.command == "touch-down" || p.command == "touch-move") {
            need(3);
            e.kind = p.command == "touch-down" ? K::TouchDown : K::TouchMove;
            ok = ok && number(w[2], e.id) && number(w[3], e.position.x) && number(w[4], e.position.y);
        } else if (p.command == "touch-up" || p.command == "touch-cancel") {
            need(1);
            e.kind = p.command == "touch-up" ? K::TouchUp : K::TouchCancel;
            ok = ok && number(w[2], e.id);
        } else if (p.command == "mouse-move") {
            need(2);
            e.kind = K::MouseMove;
            ok = ok && number(w[2], e.position.x) && number(w[3], e.position.y);
        } else if (p.command == "mouse-down" || p.command == "mouse-up") {
            need(1);
            e.kind = p.command == "mouse-down" ? K::MouseDown : K::MouseUp;
            ok = ok && number(w[2], e.id) && InputSystem::validButton(e.id);
        } else if (p.command == "scroll") {
            need(1);
            e.kind = K::Scroll;
            ok = ok && number(w[2], e.value);
        } else if (p.command == "key-down" || p.command == "key-up" || p.command == "key-tap") {
            // Key names may be several words, so there is only a lower bound: "7 key-down left
            // shift" has four words, and rest(2) gives "left shift".
            ok = w.size() >= 3;
            e.kind = p.command == "key-up" ? K::KeyUp : K::KeyDown;
            tap = p.command == "key-tap";
            e.key = ok ? keyFromName(w.rest(2)) : Key::None;
            if (ok && e.key == Key::None) {
                error = where + "no key named \"" + w.rest(2) + "\"";
                return false;
            }
        } else if (p.command == "back") {
            need(0);
            e.kind = K::KeyDown;
            e.key = Key::Escape;
            tap = true;
        } else if (p.command == "axis") {
            // The last word is the value and everything between command and value is the name, so
            // four words is the minimum.
            ok = w.size() >= 4 && number(w[w.size() - 1], e.value);
            e.kind = K::Axis;
            e.id = ok ? InputSystem::axisId(w.rest(2, 1)) : -1;
            if (ok && e.id < 0) {
                error = where + "no axis named \"" + w.rest(2, 1) + "\"";
                return false;
            }
        } else {
            error = where +
                    "unknown command; expected touch-down, touch-move, touch-up, touch-cancel, "
                    "mouse-move, mouse-down, mouse-up, scroll, key-down, key-up, key-tap, back or axis";
            return false;
        }
        if (!ok) {
            error = where + "wrong arguments";
            return false;
        }
        parsed.push_back({e, p.frame, tap});
    }
    // Every line has passed, so queueing starts now. Lines with the same frame keep their script
    // order, as queue inserts behind equals. A tap becomes a KeyDown plus a copy of it as KeyUp
    // one frame later.
    for (const Parsed& p : parsed) {
        system_.queue(p.e, p.frame);
        if (p.tap) {
            InputSystem::Event up = p.e;
            up.kind = InputSystem::Kind::KeyUp;
            system_.queue(up, p.frame + 1);
        }
    }
    return true;
}

// ---- Latching ---------------------------------------------------------------------

Touch* InputSystem::findTouch(int fingerId) {
    // A finger lifted this frame is still found, as Ended or Canceled, until the next beginFrame
    // removes it; applyTouch relies on that to put off a new touch-down with the same id.
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Returns false to have the event tried again next frame. Down, move and up of one finger due in
// the same frame thus take two: the first shows Began while the move and the up wait; the second
// applies both and shows Ended with the move's delta.
bool InputSystem::applyTouch(const Event& e) {
    Touch* t = findTouch(e.id);
    bool settled = t && (t->phase == TouchPhase::Stationary || t->phase == TouchPhase::Moved);
    switch (e.kind) {
        case Kind::TouchDown:
            if (t) {
                if (!settled) return false;  // lifted this frame: down again next frame
                Log::warning(Log::join("input script: finger ", e.id, " is already down"));
                return true;
            }
            if (touches_.size() >= static_cast<std::size_t>(Input::kMaxTouches)) {
                Log::warning(
                    Log::join("input script: more than ", Input::kMaxTouches, " fingers; finger ", e.id, " ignored"));
                return true;
            }
            touches_.push_back({e.id, TouchPhase::Began, e.position, {0, 0}});
            return true;
        case Kind::TouchMove:
            if (!t) break;
            if (!settled) return false;
            // Deltas add up against the latest position: from x = 100, moves to 120 and 160 give
            // 20 + 40 = 60.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->deltaPosition != Vec2(0, 0)) t->phase = TouchPhase::Moved;
            return true;
        default:  // up or cancel
            if (!t) break;
            if (t->phase == TouchPhase::Began) return false;
            if (!settled) return true;  // already lifted
            t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
    // Only a move, lift or cancel of a finger that is not in touches_ gets here; waiting would not
    // help, so the event is used up.
    Log::warning(Log::join("input script: finger ", e.id, " is not down"));
    return true;
}

bool InputSystem::apply(const Event& e) {
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel: return applyTouch(e);
        case Kind::MouseMove: mouse_ = e.position; return true;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            if (!validButton(e.id)) return true;
            auto b = static_cast<std::size_t>(e.id);
            bool down = e.kind == Kind::MouseDown;
            if (mouseDown_[b] || mouseUp_[b]) return false;  // one edge a frame
            if (mouseHeld_[b] == down) return true;
            mouseHeld_[b] = down;
            (down ? mouseDown_ : mouseUp_)[b] = true;
            return true;
        }
        case Kind::Scroll: scroll_ += e.value; return true;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            if (!validKey(e.key)) return true;
            std::size_t k = index(e.key);
            bool down = e.kind == Kind::KeyDown;
            // Same rule as for buttons: down, up and down of one key due in one frame spread over
            // three frames, in order.
            if (down_[k] || up_[k]) return false;
            if (held_[k] == down) return true;
            held_[k] = down;
            (down ? down_ : up_)[k] = true;
            return true;
        }
        case Kind::Text: typed_ += e.text; return true;
        case Kind::Axis:
            // No range check: setAxis and load queue only ids that axisId found.
            axisValue_[static_cast<std::size_t>(e.id)] = e.value;
            axisSet_[static_cast<std::size_t>(e.id)] = true;
            return true;
    }
    return true;
}

void InputSystem::beginFrame() {
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    down_.reset();
    up_.reset();
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    // Taken before any event applies, since axis subtracts it from mouse_ to get this frame's
    // movement. Unlike the edges and sums reset around it, mouse_ and the held states carry over.
    mouseBefore_ = mouse_;
    scroll_ = 0;
    typed_.clear();
    axisSet_.fill(false);

    const std::uint64_t now = frame_;
    carry_.clear();
    while (!queue_.empty() && queue_.front().frame <= now) {
        Event e = queue_.front();
        queue_.pop_front();
        // Refused events are set aside rather than pushed back at once, which would block the due
        // events behind them.
        if (!apply(e)) carry_.push_back(e);
    }
    // Put off to the next frame, ahead of what was queued for it.
    for (auto it = carry_.rbegin(); it != carry_.rend(); ++it) {
        // Walking backwards while pushing to the front keeps their order: A, B goes in as B, then
        // A. What remains in the queue is for now + 1 or later, so it stays sorted, as the search
        // in queue needs.
        it->frame = now + 1;
        queue_.push_front(*it);
    }
    // Raised last, so an event queued with 0 during this frame falls due at the next beginFrame.
    ++frame_;
}

float InputSystem::axis(std::string_view name) const {
    int id = axisId(name);
    if (id < 0) {
        static bool warned = false;  // a typo in a per-frame read would flood the log
        if (!warned) Log::warning(Log::join("Input.axis: no axis named \"", name, "\""));
        warned = true;
        return 0;
    }
    auto i = static_cast<std::size_t>(id);
    // A scripted value wins over mouse and keys for its frame, even when it is 0; axisSet_
    // decides, since axisValue_ keeps old values.
    if (axisSet_[i]) return axisValue_[i];
    auto held = [&](Key a, Key b) { return key(a) || key(b); };
    switch (static_cast<AxisId>(id)) {
        case AxisId::MouseX: return (mouse_.x - mouseBefore_.x) * Input::kMouseAxisPerPixel;
        case AxisId::MouseY: return (mouse_.y - mouseBefore_.y) * Input::kMouseAxisPerPixel;
        case AxisId::ScrollWheel: return scroll_;
        case AxisId::Horizontal:
            // Opposite keys cancel to 0, and holding both D and the right arrow still counts as 1.
            return static_cast<float>(held(Key::D, Key::RightArrow)) - static_cast<float>(held(Key::A, Key::LeftArrow));
        case AxisId::Vertical:
            return static_cast<float>(held(Key::W, Key::UpArrow)) - static_cast<float>(held(Key::S, Key::DownArrow));
        case AxisId::Count: break;
    }
    return 0;
}

}  // namespace engine

#include "UiScript.h"
#include "Interrupt.h"
#include "LayoutPoint.h"
#include "game/LevelState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "LayoutCheck.h"
#include "LevelRig.h"
#include "ScriptedPlayer.h"
#include "WorldTally.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Device.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "modes/GameManagerR.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kScriptFinger = 7;         // clear of the fingers the scripted player uses
constexpr float kMaxLevelSeconds = 900;  // a level that runs longer is reported as stuck
constexpr float kLevelEndSeconds = 6;    // the level-end screen pays and opens its buttons
constexpr float kMaxStepSeconds = 3600;  // a longer wait or hold is a mistyped number, not a script
// What a whole script may take: a script is a few minutes of a person's
// play; hours of waits, or screens printed by the hundred megabytes, are a
// runaway, refused before they fill the machine's time or disk.
constexpr float kMaxScriptSeconds = 4 * 3600;        // game time in all
constexpr std::size_t kMaxScriptOutput = 16u << 20;  // bytes `dump` prints in all
constexpr std::size_t kMaxLineChars = 1000;          // a step's line; messages quote no more
constexpr float kTurnTolerance = 1;                  // degrees, for expect-turn
constexpr float kParticleTolerance = 0.01f;          // of the value, for expect-particles

struct StepError {
    std::string what;
};

// What the run watches while it steps the world: what the world objects did
// (the play log's world lines, for expect-log) and the rig the next level the
// screens start is played on (none: the one its scene has active).
struct Watch {
    WorldTally tally;
    std::string rig;          // "arm", "fps" or empty
    float seconds = 0;        // game time the script has run
    std::size_t printed = 0;  // bytes it has printed
};
Watch* watch = nullptr;

// The game has asked to end the application: no further frame runs.
struct GameQuit {};

// One frame of the world, and what the run watches of it.
void step(engine::World& world) {
    app::checkInterrupt();
    if (engine::Device::quitRequested()) throw GameQuit{};
    if (watch && (watch->seconds += kFrame) > kMaxScriptSeconds)
        throw StepError{"the script has run its " + std::to_string(int(kMaxScriptSeconds)) + " s of game time"};
    world.step(kFrame);
    if (!watch) return;
    watch->tally.look();
    // The screens have just opened a level: its rig is chosen before its first frame.
    if (!watch->rig.empty() && app::rigsUnbuilt(world)) app::chooseRig(world, watch->rig == "fps");
}

// The names of the buttons a finger could press now, for a failure's message.
std::string buttonsOnScreen(engine::World& world) {
    std::vector<std::string> names;
    for (engine::Object* o : world.allObjects(false)) {
        auto* b = o->getComponent<engine::UiButton>();
        if (!b || !b->isActiveAndEnabled() || !engine::UiLayout::shown(*o)) continue;
        if (std::find(names.begin(), names.end(), o->name()) == names.end()) names.push_back(o->name());
    }
    if (names.empty()) return "no buttons on screen";
    std::string s = "buttons on screen:";
    for (std::size_t i = 0; i < names.size(); ++i) s += (i ? ", " : " ") + names[i];
    return s;
}

void stepFrames(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) step(world);
}

// Where a finger lands on the button: its centre, which must not be covered
// (a finger lands on whatever is on top there).
// A button of the last immediate-mode GUI pass (the promotion rows drawn by
// code) by the file name of the picture drawn on it: its centre in screen
// pixels (origin bottom-left, as touches are), or nothing.
std::optional<engine::Vec2> guiButtonCentre(const engine::UiSystem& ui, const std::string& name) {
    const auto& items = ui.guiItems();
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        const engine::GuiItem& b = items[i];
        const engine::GuiItem& picture = items[i + 1];
        if (b.kind != engine::GuiItem::Kind::Button || picture.kind != engine::GuiItem::Kind::Texture) continue;
        if (picture.rect.x != b.rect.x || picture.rect.y != b.rect.y) continue;
        if (std::filesystem::path(engine::uiTextureName(picture.texture.get())).filename() != name) continue;
        const engine::Vec2 c = b.rect.center();
        return engine::Vec2{c.x, static_cast<float>(engine::Device::screenHeight()) - c.y};
    }
    return std::nullopt;
}

// The text field of that name a finger could tap, nullptr when there is none.
engine::UiTextInput* textField(engine::UiSystem& ui, const std::string& name) {
    try {
        engine::UiTextInput& field = ui.find<engine::UiTextInput>(name);
        return engine::UiLayout::shown(field.object()) ? &field : nullptr;
    } catch (const engine::UiError&) {
        return nullptr;
    }
}

engine::Vec2 buttonCentre(engine::World& world, const std::string& name) {
    auto& ui = world.system<engine::UiSystem>();
    const engine::Object* target = nullptr;
    try {
        target = &ui.button(name).object();
    } catch (const engine::UiError& e) {
        if (auto at = guiButtonCentre(ui, name)) return *at;
        if (engine::UiTextInput* field = textField(ui, name)) target = &field->object();
        else throw StepError{e.what()};
    }
    engine::Quad q;
    if (!engine::UiLayout::screenQuad(*target, q)) throw StepError{"button '" + name + "' has no place on the screen"};
    const engine::Vec2 at = q.center();
    engine::UiElement* top = ui.hitTest(at);
    if (!top || &top->object() != target)
        throw StepError{"button '" + name + "' is covered" + (top ? " by '" + top->object().name() + "'" : "")};
    return at;
}

// Text typed on the keyboard into the field that has the focus, as the
// window's text events bring it (the input back-end's typed text). In quotes
// the keys that type no character are written \b (Backspace), \n (Enter) and
// \e (Escape), a quote \" and a backslash \\.
void type(engine::World& world, const std::string& rest) {
    std::string text = rest;
    if (!text.empty() && text.front() == '"') {
        const auto unclosed = [] {
            return StepError{"type: the text's closing quote is missing (type \"25\" or type 25)"};
        };
        if (text.size() < 2 || text.back() != '"') throw unclosed();
        text.clear();
        for (std::size_t i = 1; i + 1 < rest.size(); ++i) {
            if (rest[i] != '\\') {
                text += rest[i];
                continue;
            }
            if (i + 2 >= rest.size()) throw unclosed();  // the last quote is an escaped one
            const char e = rest[++i];
            if (e == 'b') text += '\b';
            else if (e == 'n') text += '\n';
            else if (e == 'e') text += '\x1b';
            else if (e == '"' || e == '\\') text += e;
            else
                throw StepError{std::string("type: no key is written \\") + e +
                                " (in quotes: \\b Backspace, \\n Enter, \\e Escape, \\\" and \\\\)"};
        }
    }
    if (text.empty()) throw StepError{"type needs a text (e.g. type 25)"};
    if (!world.system<engine::UiSystem>().textFocus())
        throw StepError{"type: no text field has the focus (tap one first: click NAME)"};
    world.system<engine::InputSystem>().script().typeText(text, 0);
    stepFrames(world, 2);
}

// A finger tap at the button's centre, through the input back-end.
void click(engine::World& world, const std::string& name) {
    const engine::Vec2 at = buttonCentre(world, name);
    auto& input = world.system<engine::InputSystem>().script();
    input.touchDown(kScriptFinger, at, 0);
    input.touchUp(kScriptFinger, 1);
    stepFrames(world, 2);
}

// A finger held on the button's centre for `seconds` of game time, then lifted.
void hold(engine::World& world, const std::string& name, float seconds) {
    const engine::Vec2 at = buttonCentre(world, name);
    auto& input = world.system<engine::InputSystem>().script();
    input.touchDown(kScriptFinger, at, 0);
    stepFrames(world, std::max(1, static_cast<int>(std::lround(seconds / kFrame))));
    input.touchUp(kScriptFinger, 0);
    stepFrames(world, 2);
}

// A finger pressed on the slider at `value` of the way from its left edge to
// its right edge, at half its height, and lifted there.
void slide(engine::World& world, const std::string& name, float value) {
    auto& ui = world.system<engine::UiSystem>();
    engine::UiSlider* slider = nullptr;
    try {
        slider = &ui.find<engine::UiSlider>(name);
    } catch (const engine::UiError& e) {
        throw StepError{e.what()};
    }
    engine::Quad q;
    if (!engine::UiLayout::screenQuad(slider->object(), q))
        throw StepError{"slider '" + name + "' has no place on the screen"};
    const engine::Vec2 at = q.corners[0] + (q.corners[3] - q.corners[0]) * value + (q.corners[1] - q.corners[0]) * 0.5f;
    engine::UiElement* top = ui.hitTest(at);
    if (!top || &top->object() != &slider->object())
        throw StepError{"slider '" + name + "' is covered" + (top ? " by '" + top->object().name() + "'" : "")};
    auto& input = world.system<engine::InputSystem>().script();
    input.touchDown(kScriptFinger, at, 0);
    input.touchUp(kScriptFinger, 1);
    stepFrames(world, 2);
}

void wait(engine::World& world, float seconds) {
    stepFrames(world, static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)));
}

void expectText(engine::World& world, const std::string& name, const std::string& text) {
    auto& ui = world.system<engine::UiSystem>();
    const std::string* shows = nullptr;
    try {
        shows = &ui.find<engine::UiLabel>(name).text;
    } catch (const engine::UiError& e) {
        engine::UiTextInput* field = textField(ui, name);
        if (!field) throw StepError{e.what()};
        shows = &field->value;
    }
    if (*shows != text) throw StepError{"'" + name + "' shows '" + *shows + "', not '" + text + "'"};
}

// The scripted player plays the running level to its end, then the level-end
// screen is given the time to pay and open its buttons.
void play(engine::World& world, const std::string& pathName) {
    ScriptedPlayer::Path path = ScriptedPlayer::Path::Arm;
    if (pathName == "fps") path = ScriptedPlayer::Path::Fps;
    else if (!pathName.empty() && pathName != "arm") throw StepError{"play takes arm or fps, not '" + pathName + "'"};
    if (!GameManagerR::instance) throw StepError{"play: no level is running"};
    // The level is played on the rig it started on (its scene's, or the one
    // the script's `rig` step chose); the scripted player cannot swap it.
    const bool fpsActive = app::firstPersonRigActive(world);
    if ((path == ScriptedPlayer::Path::Fps) != fpsActive)
        throw StepError{std::string("play ") + (fpsActive ? "arm" : "fps") + ": the level's player is the " +
                        (fpsActive ? "first-person" : "arm-model") + " rig"};
    ScriptedPlayer bot(world, path);
    bool started = false;
    for (float t = 0;; t += kFrame) {
        if (GameR::gameState == GameState::GAMEPLAY) started = true;
        if (started && LevelState::over) break;
        if (t >= kMaxLevelSeconds) {
            bot.letGo();
            throw StepError{"play: the level had no result after " + std::to_string(int(kMaxLevelSeconds)) + " s"};
        }
        bot.think();
        step(world);
    }
    bot.letGo();
    wait(world, kLevelEndSeconds);
}

// The floating joystick takes a finger put down on its side of the screen;
// the view turns with a finger dragged on the other side.
// Where the fingers go down is in layout units (app::layoutPoint); how far they move, in pixels.
constexpr engine::Vec2 kStickAt{140, 120};
constexpr float kStickReach = 100;                      // pixels of full deflection
constexpr engine::Vec2 kLookAt{560, 400};               // strokes from here stay on the 800 x 480 screen
constexpr float kLookStrokeX = 200, kLookStrokeY = 60;  // the longest stroke, pixels
constexpr float kLookPixelsPerFrame = 8;

// A finger on the joystick pushed to (x, y) of full deflection (y forward),
// held for `seconds` of game time, then lifted.
void stick(engine::World& world, float x, float y, float seconds) {
    auto& input = world.system<engine::InputSystem>().script();
    const engine::Vec2 at = app::layoutPoint(kStickAt);
    input.touchDown(kScriptFinger, at, 0);
    step(world);
    input.touchMove(kScriptFinger, at + engine::Vec2{x, y} * kStickReach, 0);
    stepFrames(world, std::max(1, static_cast<int>(std::lround(seconds / kFrame))));
    input.touchUp(kScriptFinger, 0);
    stepFrames(world, 2);
}

// A finger dragged on the view's side of the screen by (dx, dy) pixels at an
// even pace: the view turns by what the look makes of the drag. A long drag
// is made in strokes that stay on the screen, the finger lifted between them.
void look(engine::World& world, float dx, float dy) {
    auto& input = world.system<engine::InputSystem>().script();
    const int strokes =
        std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx) / kLookStrokeX, std::fabs(dy) / kLookStrokeY))));
    const engine::Vec2 stroke = engine::Vec2{dx, dy} / static_cast<float>(strokes);
    const int frames = std::max(
        1, static_cast<int>(std::ceil(std::max(std::fabs(stroke.x), std::fabs(stroke.y)) / kLookPixelsPerFrame)));
    const engine::Vec2 from = app::layoutPoint(kLookAt);
    for (int k = 0; k < strokes; ++k) {
        input.touchDown(kScriptFinger, from, 0);
        step(world);
        for (int i = 1; i <= frames; ++i) {
            input.touchMove(kScriptFinger, from + stroke * (static_cast<float>(i) / frames), 0);
            step(world);
        }
        input.touchUp(kScriptFinger, 0);
        stepFrames(world, 2);
    }
}

// The classic screens carry no mode select: the script makes the choice the
// mode screens make.
bool parseNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Whether a widget of that name is on the screen (active, shown).
bool widgetShown(engine::World& world, const std::string& name) {
    try {
        return engine::UiLayout::shown(world.system<engine::UiSystem>().find<engine::UiElement>(name).object());
    } catch (const engine::UiError&) {
        return false;
    }
}

// What the level's view shows: the main camera's field of view (degrees), or
// its height above the ground under it (metres; the player's own body, on
// layer 8, is no ground). `value` is a number, or "> N" for more than N.
// Where the view was at the last mark-view step: what moved and turned measure from.
struct ViewMark {
    bool set = false;
    engine::Vec3 at{0, 0, 0}, forward{0, 0, 1};
};
ViewMark viewMark;

void markView() {
    const engine::Camera* cam = engine::Camera::mainCamera();
    if (!cam) throw StepError{"mark-view: no camera shows the level"};
    viewMark = {true, cam->transform().position(), cam->transform().forward()};
}

void expectView(const std::string& what, std::string value) {
    const bool above = value.rfind("> ", 0) == 0;
    if (above) value = value.substr(2);
    float want = 0;
    if (!parseNumber(value, want)) throw StepError{"expect-view takes fov or height and a number (or > number)"};
    const engine::Camera* cam = engine::Camera::mainCamera();
    if (!cam) throw StepError{"expect-view: no camera shows the level"};
    float got = 0, tolerance = 0;
    if (what == "fov") {
        got = cam->fieldOfView;
        tolerance = 0.1f;
    } else if (what == "height") {
        constexpr int kPlayerLayer = 8;
        engine::RaycastHit ground;
        if (!engine::Physics::raycast(cam->transform().position(), {0, -1, 0}, ground, engine::kInfinity,
                                      ~(1 << kPlayerLayer)))
            throw StepError{"expect-view height: no ground under the view"};
        got = ground.distance;
        tolerance = 0.05f;
    } else if (what == "moved" || what == "turned") {
        if (!viewMark.set) throw StepError{"expect-view " + what + ": no mark-view step before it"};
        const engine::Vec3 d = cam->transform().position() - viewMark.at;
        got = what == "moved" ? std::sqrt(d.x * d.x + d.z * d.z)
                              : glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(cam->transform().forward()),
                                                                           glm::normalize(viewMark.forward)),
                                                                  -1.0f, 1.0f)));
        tolerance = 0.05f;
    } else {
        throw StepError{"expect-view takes fov, height, moved or turned, not '" + what + "'"};
    }
    if (above ? got <= want : std::fabs(got - want) > tolerance)
        throw StepError{"the view's " + what + " is " + std::to_string(got) + ", not " + (above ? "> " : "") + value};
}

// How far the widget is drawn turned from upright on the screen: the angle
// of its left edge, bottom to top, counter-clockwise in degrees (-180 to 180).
void expectTurn(engine::World& world, const std::string& rest) {
    std::istringstream words(rest);
    std::string name, degrees, extra;
    words >> name >> degrees >> extra;
    float want = 0;
    if (name.empty() || !parseNumber(degrees, want) || !extra.empty())
        throw StepError{"expect-turn takes a widget name and degrees (e.g. expect-turn Menu/Rays 45)"};
    engine::Quad q;
    try {
        const engine::Object& o = world.system<engine::UiSystem>().find<engine::UiElement>(name).object();
        if (!engine::UiLayout::screenQuad(o, q)) throw StepError{"'" + name + "' has no place on the screen"};
    } catch (const engine::UiError& e) {
        throw StepError{e.what()};
    }
    const engine::Vec2 up = q.corners[1] - q.corners[0];
    if (glm::length(up) < 1e-3f) throw StepError{"'" + name + "' is drawn edge-on"};
    const float got = glm::degrees(std::atan2(-up.x, up.y));
    const float off = std::remainder(got - want, 360.0f);
    if (std::fabs(off) > kTurnTolerance)
        throw StepError{"'" + name + "' is drawn turned " + std::to_string(got) + " degrees, not " + degrees};
}

// What the particle system on an object starts its particles with: SIZE
// across, moving at SPEED a second (its start size and speed).
void expectParticles(engine::World& world, const std::string& rest) {
    std::istringstream words(rest);
    std::string name, a, b, extra;
    words >> name >> a >> b >> extra;
    float size = 0, speed = 0;
    if (name.empty() || !parseNumber(a, size) || !parseNumber(b, speed) || !extra.empty())
        throw StepError{
            "expect-particles takes an object name, a start size and a start speed "
            "(e.g. expect-particles Sparks 12 40)"};
    const engine::Object* o = world.find(name);
    const engine::ParticleSystem* ps = o ? o->getComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) throw StepError{"no active object '" + name + "' with a particle system"};
    auto near = [](float got, float want) { return std::fabs(got - want) <= kParticleTolerance * std::fabs(want); };
    if (!near(ps->startSize, size) || !near(ps->startSpeed, speed))
        throw StepError{"'" + name + "' starts its particles " + std::to_string(ps->startSize) + " across at " +
                        std::to_string(ps->startSpeed) + " a second, not " + a + " at " + b};
}

// What the channels on one object played: exactly `rest`'s clips since the
// last look, which forgets them (the log is the headless back-end's record).
void expectSound(engine::World& world, const std::string& rest) {
    std::istringstream words(rest);
    std::string object, clip;
    words >> object;
    std::vector<std::string> want;
    while (words >> clip) want.push_back(clip);
    if (want.empty())
        throw StepError{"expect-sound takes an object name and the clips it played (e.g. expect-sound v_acr m4shoot)"};
    auto& audio = world.system<engine::AudioSystem>();
    std::vector<std::string> got;
    for (const engine::AudioPlay& p : audio.plays())
        if (p.source == object) got.push_back(p.clip);
    audio.clearPlays();
    if (got == want) return;
    auto list = [](const std::vector<std::string>& clips) {
        std::string s;
        for (const std::string& c : clips) s += (s.empty() ? "" : " ") + c;
        return s.empty() ? std::string("nothing") : s;
    };
    throw StepError{"'" + object + "' played " + list(got) + ", not " + list(want)};
}

void runStep(engine::World& world, const std::string& verb, const std::string& rest, std::ostream& out) {
    auto needArgument = [&](const char* what) {
        if (rest.empty()) throw StepError{verb + " needs " + what};
    };
    if (verb == "click") {
        needArgument("a button name");
        click(world, rest);
    } else if (verb == "type") {
        type(world, rest);
    } else if (verb == "wait") {
        float s;
        if (!parseNumber(rest, s) || s < 0 || s > kMaxStepSeconds)
            throw StepError{"wait takes a number of seconds from 0 to " + std::to_string(int(kMaxStepSeconds)) +
                            ", not '" + rest + "'"};
        wait(world, s);
    } else if (verb == "back") {
        world.system<engine::InputSystem>().script().backKey(0);
        stepFrames(world, 2);
    } else if (verb == "check-layout") {
        const std::vector<std::string> faults = layoutFaults(world);
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        if (!faults.empty())
            throw StepError{"the screen (" + std::to_string(engine::Device::screenWidth()) + "x" +
                            std::to_string(engine::Device::screenHeight()) + ") reads badly:" + all};
    } else if (verb == "dump") {
        const std::string screen = world.system<engine::UiSystem>().dump();
        if (screen.size() > kMaxScriptOutput - watch->printed)
            throw StepError{"the script's dumps would print more than " + std::to_string(kMaxScriptOutput >> 20) +
                            " MiB in all"};
        watch->printed += screen.size();
        out << screen;
    } else if (verb == "expect-state") {
        float n;
        if (!parseNumber(rest, n) || n != std::floor(n))
            throw StepError{"expect-state takes a whole number (e.g. expect-state 1)"};
        if (GameR::gameState != int(n))
            throw StepError{"the game state is " + std::to_string(GameR::gameState) + ", not " + rest};
    } else if (verb == "expect-text") {
        needArgument("a label name and a text");
        const auto space = rest.find(' ');
        expectText(world, rest.substr(0, space), space == std::string::npos ? "" : rest.substr(space + 1));
    } else if (verb == "expect-shown" || verb == "expect-hidden") {
        needArgument("a widget name");
        const bool shown = widgetShown(world, rest);
        if (shown != (verb == "expect-shown"))
            throw StepError{"'" + rest + "' is " + (shown ? "on the screen" : "not on the screen")};
    } else if (verb == "mark-view") {
        markView();
    } else if (verb == "expect-view") {
        needArgument("fov, height, moved or turned and a number");
        const auto space = rest.find(' ');
        expectView(rest.substr(0, space), space == std::string::npos ? "" : rest.substr(space + 1));
    } else if (verb == "hold") {
        const auto space = rest.find(' ');
        float v;
        if (space == std::string::npos || !parseNumber(rest.substr(space + 1), v) || v <= 0 || v > kMaxStepSeconds)
            throw StepError{"hold takes a button name and a number of seconds above 0, at most " +
                            std::to_string(int(kMaxStepSeconds))};
        hold(world, rest.substr(0, space), v);
    } else if (verb == "slide") {
        const auto space = rest.find(' ');
        float v;
        if (space == std::string::npos || !parseNumber(rest.substr(space + 1), v) || v < 0 || v > 1)
            throw StepError{"slide takes a slider name and a value from 0 to 1 (e.g. slide NAME 0.5)"};
        slide(world, rest.substr(0, space), v);
    } else if (verb == "expect-sound") {
        expectSound(world, rest);
    } else if (verb == "expect-turn") {
        expectTurn(world, rest);
    } else if (verb == "expect-particles") {
        expectParticles(world, rest);
    } else if (verb == "play") {
        play(world, rest);
    } else if (verb == "rig") {
        if (rest != "arm" && rest != "fps") throw StepError{"rig takes arm or fps, not '" + rest + "'"};
        watch->rig = rest;
    } else if (verb == "stick") {
        std::istringstream in(rest);
        std::string a, b, c, extra;
        float x, y, seconds;
        in >> a >> b >> c >> extra;
        if (!parseNumber(a, x) || !parseNumber(b, y) || !parseNumber(c, seconds) || !extra.empty() ||
            std::fabs(x) > 1 || std::fabs(y) > 1 || seconds <= 0 || seconds > kMaxStepSeconds)
            throw StepError{"stick takes x and y from -1 to 1 and a number of seconds above 0 (e.g. stick 0 1 2)"};
        stick(world, x, y, seconds);
    } else if (verb == "look") {
        std::istringstream in(rest);
        std::string a, b, extra;
        float dx, dy;
        in >> a >> b >> extra;
        if (!parseNumber(a, dx) || !parseNumber(b, dy) || !extra.empty() || std::fabs(dx) > 2000 ||
            std::fabs(dy) > 2000)
            throw StepError{"look takes a drag of x and y pixels, each at most 2000 (e.g. look -120 0)"};
        look(world, dx, dy);
    } else if (verb == "expect-log") {
        needArgument("a text");
        const std::string log = watch->tally.logText();
        if (log.find(rest) == std::string::npos) throw StepError{"the play log does not hold '" + rest + "':\n" + log};
    } else if (verb == "expect-quit") {
        throw StepError{"the game has not quit"};
    } else {
        throw StepError{"unknown step '" + verb +
                        "'; the steps are click, type, hold, slide, stick, look, wait, back, dump, "
                        "check-layout, expect-state, expect-text, expect-shown, expect-hidden, mark-view, "
                        "expect-view, expect-sound, expect-turn, expect-particles, expect-log, expect-quit, "
                        "rig and play (app/UiScript.h)"};
    }
}

}  // namespace

namespace {

// A script's step: its line number and text, trimmed.
struct Line {
    int number;
    std::string text;
};

std::vector<Line> stepsOf(const std::string& script) {
    std::vector<Line> steps;
    std::istringstream in(script);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto last = line.find_last_not_of(" \t\r");
        steps.push_back({number, line.substr(first, last - first + 1)});
    }
    return steps;
}

// The game time a step asks for by its numbers (a wait, a hold, a stick); 0
// for the others, and for numbers the step itself refuses.
float secondsAskedFor(const std::string& verb, const std::string& rest) {
    std::istringstream in(rest);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    const std::string* number = nullptr;
    if (verb == "wait" && words.size() == 1) number = &words[0];
    else if (verb == "hold" && !words.empty()) number = &words.back();
    else if (verb == "stick" && words.size() == 3) number = &words[2];
    float s = 0;
    return number && parseNumber(*number, s) && s > 0 && s <= kMaxStepSeconds ? s : 0;
}

// A script's first step past its budgets, as its error; "" when there is none.
std::string overBudget(const std::vector<Line>& steps) {
    float asked = 0;
    for (const Line& l : steps) {
        const std::string where = "line " + std::to_string(l.number) + ": ";
        if (l.text.size() > kMaxLineChars)
            return where + l.text.substr(0, 40) + "...: a step is a line of at most " + std::to_string(kMaxLineChars) +
                   " characters, not " + std::to_string(l.text.size());
        const auto space = l.text.find(' ');
        const std::string rest = space == std::string::npos ? "" : l.text.substr(space + 1);
        asked += secondsAskedFor(l.text.substr(0, space), rest);
        if (asked > kMaxScriptSeconds)
            return where + l.text + ": the script's steps ask for more than " + std::to_string(int(kMaxScriptSeconds)) +
                   " s of game time in all";
    }
    return {};
}

}  // namespace

UiScriptResult runUiScript(engine::World& world, const std::string& script, std::ostream& out) {
    const std::vector<Line> steps = stepsOf(script);
    if (std::string why = overBudget(steps); !why.empty()) return {false, why};
    Watch run;
    watch = &run;
    struct Unwatch {
        ~Unwatch() { watch = nullptr; }
    } unwatch;
    // The step after which the game quit (0: it has not), and that step's text.
    int quitAt = 0;
    std::string quitLine;
    for (const Line& l : steps) {
        const std::string& line = l.text;
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', space));
        const std::string where = "line " + std::to_string(l.number) + ": " + line + ": ";
        if (quitAt) {
            if (verb != "expect-quit" || !rest.empty())
                return {false, where + "the game quit at line " + std::to_string(quitAt) + " (" + quitLine +
                                   "); a script that quits ends with expect-quit"};
            out << "zkgame: the game quit\n";
            // Nothing runs in a game that has ended: a further step is a script that goes on.
            if (&l != &steps.back()) {
                const Line& next = (&l)[1];
                return {false, "line " + std::to_string(next.number) + ": " + next.text + ": the game quit at line " +
                                   std::to_string(quitAt) + "; nothing runs after it"};
            }
            return {};
        }
        try {
            runStep(world, verb, rest, out);
            if (engine::Device::quitRequested()) throw GameQuit{};
        } catch (const GameQuit&) {
            quitAt = l.number;
            quitLine = line;
        } catch (const StepError& e) {
            return {false, where + e.what + "\n" + buttonsOnScreen(world)};
        } catch (const engine::UiError& e) {
            return {false, where + e.what() + "\n" + buttonsOnScreen(world)};
        }
    }
    if (quitAt)
        return {false, "line " + std::to_string(quitAt) + ": " + quitLine +
                           ": the game quit here; a script that quits ends with expect-quit"};
    return {};
}

}  // namespace app

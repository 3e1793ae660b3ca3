// The host's parts that need no display: its command-line options, the
// input it feeds the engine from window events, the pictures it draws for
// sprites without one, and where the UI's effects go on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"
#include "host/Host.h"
#include "host/InputFeed.h"
#include "host/Picture.h"
#include "host/UiDraw.h"

namespace {

using engine::Touch;
using engine::TouchPhase;

struct OptionCase {
    std::vector<std::string> args;
    int rc;
    bool window;
    std::string screenshot;
    float at;
    std::vector<std::string> rest;  // what the command's own parser gets
};

TEST(WindowOptions, TakenOutOfTheCommandLineOrRefusedWithAReason) {
    const OptionCase cases[] = {
        {{"play", "--mode", "knife"}, 0, false, "", 1, {"play", "--mode", "knife"}},
        {{"--window", "--scene", "Kor1"}, 0, true, "", 1, {"--scene", "Kor1"}},
        {{"play", "--screenshot", "a.png", "--map", "2"}, 0, true, "a.png", 1, {"play", "--map", "2"}},
        {{"--at", "2.5", "--screenshot", "b.png"}, 0, true, "b.png", 2.5f, {}},
        {{"--screenshot"}, 2, false, "", 1, {}},
        {{"--screenshot", ""}, 2, false, "", 1, {}},
        {{"--screenshot", "c.png", "--at", "soon"}, 2, true, "c.png", 1, {}},
        {{"--screenshot", "c.png", "--at", "-1"}, 2, true, "c.png", 1, {}},
        {{"--screenshot", "c.png", "--at", "inf"}, 2, true, "c.png", 1, {}},
        {{"--at", "3"}, 2, false, "", 3, {}},  // when to take a picture that was never asked for
        {{"--size", "2340x1080", "--show-fps", "play"}, 0, false, "", 1, {"play"}},
        {{"--screen", "2340x1080", "--show-fps", "play"}, 0, false, "", 1, {"play"}},  // the same option
        {{"--size", "1280"}, 2, false, "", 1, {}},
        {{"--size", "10x10"}, 2, false, "", 1, {}},  // too small to lay out the screens
        {{"--size", "800x480x2"}, 2, false, "", 1, {}},
        {{"--screen", "800"}, 2, false, "", 1, {}},
    };
    for (const OptionCase& c : cases) {
        host::windowOptions() = {};
        std::vector<std::string> words = c.args;
        words.insert(words.begin(), "zkgame");
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(words.size());
        std::string label = testing::PrintToString(c.args);
        ASSERT_EQ(host::takeWindowOptions(argc, argv.data()), c.rc) << label;
        if (c.rc != 0) continue;
        EXPECT_EQ(host::windowOptions().window, c.window) << label;
        EXPECT_EQ(host::windowOptions().screenshot, c.screenshot) << label;
        EXPECT_FLOAT_EQ(host::windowOptions().at, c.at) << label;
        EXPECT_EQ(host::windowOptions().sized, c.args[0] == "--size" || c.args[0] == "--screen") << label;
        if (host::windowOptions().sized) {
            EXPECT_EQ(host::windowOptions().width, 2340) << label;
            EXPECT_EQ(host::windowOptions().height, 1080) << label;
            EXPECT_TRUE(host::windowOptions().showFps) << label;
        }
        std::vector<std::string> rest(argv.begin() + 1, argv.begin() + argc);
        EXPECT_EQ(rest, c.rest) << label;
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr) << label;
    }
    host::windowOptions() = {};
}

// A world fed by window events on an 800 x 480 window.
class Fed : public ::testing::Test {
protected:
    static constexpr int W = 800, H = 480;
    engine::World world;
    host::InputFeed feed;

    void SetUp() override { engine::Device::setScreenSize(W, H); }

    void mouse(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = which;
            e.button.x = x, e.button.y = y;
        }
        feed.event(world, e, W, H);
    }
    void relative(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx, e.motion.yrel = dy;
        feed.event(world, e, W, H);
    }
    void wheel(int turns) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = turns;
        feed.event(world, e, W, H);
    }
    engine::UiButton& button(const char* name, engine::Vec3 at, int depth) {
        engine::Object& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& w = o.addComponent<engine::UiWidget>();
        w.width = 100, w.height = 60, w.depth = depth;
        return o.addComponent<engine::UiButton>();
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        feed.event(world, e, W, H);
    }
    void key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        feed.event(world, e, W, H);
    }
    // The next frame's touches: "finger:phase x,y" each.
    std::string frame() {
        world.step(1.0f / 60);
        static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
        std::string out;
        for (const Touch& t : engine::Input::touches())
            out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] +
                   " " + std::to_string(static_cast<int>(t.position.x)) + "," +
                   std::to_string(static_cast<int>(t.position.y));
        return out;
    }
};

TEST_F(Fed, LeftMouseButtonIsOneFingerWithTheWindowsYTurnedUp) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 80);
    EXPECT_EQ(frame(), "0:began 100,400");
    mouse(SDL_MOUSEMOTION, 140, 80);
    EXPECT_EQ(frame(), "0:moved 140,400");
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vec2(140, 400));
    mouse(SDL_MOUSEBUTTONUP, 140, 80);
    EXPECT_EQ(frame(), "0:ended 140,400");
    // Moving without the button held is the pointer only, no finger.
    mouse(SDL_MOUSEMOTION, 10, 10);
    EXPECT_EQ(frame(), "");
}

TEST_F(Fed, TouchFingersKeepTheirOwnIdsAndTheFifthIsNotFollowed) {
    for (SDL_FingerID id = 100; id < 105; ++id) finger(SDL_FINGERDOWN, id, 0.25f, 0.5f);
    EXPECT_EQ(frame(), "1:began 200,240 2:began 200,240 3:began 200,240 4:began 200,240");
    finger(SDL_FINGERMOTION, 102, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 104, 0.5f, 0.25f);  // never followed: nothing to lift
    EXPECT_EQ(frame(), "1:stationary 200,240 2:stationary 200,240 3:moved 400,360 4:stationary 200,240");
    finger(SDL_FINGERUP, 101, 0, 0);
    finger(SDL_FINGERDOWN, 200, 1, 1);  // takes the finger id let go
    EXPECT_EQ(frame(), "1:stationary 200,240 2:ended 200,240 3:stationary 400,360 4:stationary 200,240");
    EXPECT_EQ(frame(), "1:stationary 200,240 3:stationary 400,360 4:stationary 200,240 2:began 800,0");
}

TEST_F(Fed, EscapeIsTheBackKey) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(engine::Input::backKeyUp());
    key(SDL_KEYUP, SDLK_ESCAPE);
    frame();
    EXPECT_TRUE(engine::Input::backKeyUp());
    EXPECT_EQ(host::engineKey(SDLK_AC_BACK), engine::Key::Escape);
    EXPECT_EQ(host::engineKey(SDLK_w), engine::Key::W);
    EXPECT_EQ(host::engineKey(SDLK_7), engine::Key::Digit7);
    EXPECT_EQ(host::engineKey(SDLK_F12), engine::Key::F12);
    EXPECT_EQ(host::engineKey(SDLK_CAPSLOCK), engine::Key::None);
}

TEST_F(Fed, DirectionKeysHoldAFingerOnTheStickAndPushItTheirWay) {
    // No stick base on screen: the finger goes where the stick stands, low on the left.
    key(SDL_KEYDOWN, SDLK_d);
    EXPECT_EQ(frame(), "5:began 150,120");
    EXPECT_EQ(frame(), "5:moved 230,120");
    key(SDL_KEYDOWN, SDLK_w);
    frame();
    const Touch& t = engine::Input::touches()[0];
    EXPECT_NEAR(t.position.x, 150 + 80 / std::sqrt(2.0f), 0.5f);
    EXPECT_NEAR(t.position.y, 120 + 80 / std::sqrt(2.0f), 0.5f);
    key(SDL_KEYUP, SDLK_d);
    EXPECT_EQ(frame(), "5:moved 150,200");
    key(SDL_KEYUP, SDLK_w);
    EXPECT_EQ(frame(), "5:ended 150,200");
}

TEST_F(Fed, AButtonKeyPressesTheDisplaysButtonOnlyWhereAFingerCould) {
    engine::UiButton& jump = button("Jump", {200, -100, 0}, 0);
    engine::UiButton& pause = button("Pause", {-200, -100, 0}, 0);
    button("Cover", {-200, -100, 0}, 5);  // lies over the pause button
    world.step(1.0f / 60);
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_TAB);
    frame();
    EXPECT_TRUE(jump.pressed());
    EXPECT_FALSE(pause.pressed());
    key(SDL_KEYUP, SDLK_SPACE);
    frame();
    EXPECT_FALSE(jump.pressed());
}

// While the window holds the pointer (a level plays) the mouse's buttons and
// wheel press the display's buttons of their rows and its motion is the raw
// mouse axes; let go, the left button is a finger again and nothing stays pressed.
TEST_F(Fed, AHeldPointerFiresSightsSwitchesAndLooksByRawMotion) {
    engine::UiButton& armFire = button("ArmFire", {0, 100, 0}, 0);  // the arm-model rig's name for fire
    engine::UiButton& zoom = button("Zoom", {300, 100, 0}, 0);
    engine::UiButton& change = button("SwitchBtn", {-300, 100, 0}, 0);
    world.step(1.0f / 60);
    feed.setHeld(world, true);
    mouse(SDL_MOUSEBUTTONDOWN, 700, 50);
    mouse(SDL_MOUSEBUTTONDOWN, 700, 50, SDL_BUTTON_RIGHT);
    wheel(1);
    frame();
    EXPECT_TRUE(armFire.pressed());
    EXPECT_TRUE(zoom.pressed());
    EXPECT_TRUE(change.pressed());
    feed.beginFrame(world);  // a turn of the wheel is one tap
    frame();
    EXPECT_FALSE(change.pressed());
    EXPECT_TRUE(armFire.pressed()) << "held while its button is";

    relative(30, -20);  // right and up (SDL's y runs down)
    frame();
    EXPECT_FLOAT_EQ(engine::Input::axis("Mouse X"), 30 * engine::Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(engine::Input::axis("Mouse Y"), 20 * engine::Input::kMouseAxisPerPixel);
    EXPECT_EQ(engine::Input::touchCount(), 2) << "no finger of the mouse's own: only the two buttons' fingers";

    feed.setHeld(world, false);  // a pause: the pointer is free
    frame();
    EXPECT_FALSE(armFire.pressed());
    EXPECT_FALSE(zoom.pressed());
    mouse(SDL_MOUSEBUTTONDOWN, 100, 80);
    EXPECT_EQ(frame(), "0:began 100,400");
}

// A tapped text field takes the keys: the text events are its text, Backspace
// and Enter edit and end it, and meanwhile no key is a game key (W walks
// nothing, Esc is no back key, Space presses no button); what the keys held
// when the typing began is let go.
TEST_F(Fed, WhileATextFieldHasTheFocusTheKeysTypeIntoItAndNothingElse) {
    engine::Object& o = world.createObject("Input");
    o.transform().setPosition({0, 0, 0});
    auto& sprite = o.addComponent<engine::UiSprite>();
    sprite.width = 140, sprite.height = 40;
    auto& field = o.addComponent<engine::UiTextInput>();
    field.content = engine::UiTextInput::Content::Integer;
    engine::UiButton& jump = button("Jump", {200, -100, 0}, 0);
    auto text = [&](const char* t) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", t);
        feed.event(world, e, W, H);
    };
    auto tap = [&](int x, int y) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        frame();
        mouse(SDL_MOUSEBUTTONUP, x, y);
        frame();
        feed.beginFrame(world);
    };
    world.step(1.0f / 60);
    text("9");  // nothing has the focus: text events go nowhere
    key(SDL_KEYDOWN, SDLK_w);
    EXPECT_EQ(frame(), "5:began 150,120");
    tap(400, 240);  // the field, at the screen's centre
    ASSERT_TRUE(feed.typing());
    EXPECT_EQ(frame().rfind("5:ended ", 0), 0u) << "the held W is let go";
    EXPECT_FALSE(engine::Input::key(engine::Key::W));

    for (SDL_Keycode k : {SDLK_a, SDLK_SPACE}) key(SDL_KEYDOWN, k);
    text("2");
    text("a");  // a number field takes no letter
    text("5");
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    text("7");
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    frame();
    feed.beginFrame(world);
    EXPECT_EQ(field.value, "27");
    EXPECT_EQ(frame(), "") << "no finger on the stick";
    EXPECT_FALSE(jump.pressed());
    EXPECT_FALSE(engine::Input::anyKey());
    EXPECT_FALSE(feed.typing()) << "Esc ended the typing";
    for (SDL_Keycode k : {SDLK_a, SDLK_SPACE, SDLK_ESCAPE}) key(SDL_KEYUP, k);
    frame();
    EXPECT_FALSE(engine::Input::backKeyUp()) << "the Esc that ended the typing is not the back key";

    tap(400, 240);
    ASSERT_TRUE(feed.typing());
    text("1");
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYUP, SDLK_RETURN);
    text("3");  // after Enter
    frame();
    feed.beginFrame(world);
    EXPECT_EQ(field.value, "271");
    EXPECT_FALSE(feed.typing());
    key(SDL_KEYDOWN, SDLK_SPACE);  // the keys are the game's again
    frame();
    EXPECT_TRUE(jump.pressed());
    EXPECT_TRUE(engine::Input::key(engine::Key::Space));
}

TEST(SpritePictures, PlainShapesInTheColourTheNameSuggests) {
    struct Case {
        const char* sprite;
        engine::Color colour;
    };
    const Case cases[] = {
        {"btn_close", {0.80f, 0.22f, 0.18f, 1}}, {"CoinIcon", {0.95f, 0.76f, 0.20f, 1}},
        {"bloodBar", {0.30f, 0.75f, 0.30f, 1}},  {"dialog_bg", {0.16f, 0.19f, 0.24f, 1}},
        {"PlayBtn", {0.93f, 0.56f, 0.16f, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(host::spriteColor(c.sprite), c.colour) << c.sprite;
    // Any other name: a colour of its own, the same on every run, and names tell apart.
    EXPECT_EQ(host::spriteColor("ak47_gold2"), host::spriteColor("ak47_gold2"));
    EXPECT_NE(host::spriteColor("map_desert"), host::spriteColor("map_harbour"));

    host::Picture p = host::spritePicture("PlayBtn", 120, 40);
    ASSERT_EQ(p.width, 120);
    ASSERT_EQ(p.rgba.size(), 120u * 40 * 4);
    auto alpha = [&](int x, int y) { return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(60, 20), 255);  // solid inside
    EXPECT_LT(alpha(0, 0), 64);     // rounded corner
    host::Picture coin = host::spritePicture("coin", 64, 64);
    EXPECT_EQ(coin.rgba[(32 * 64 + 32) * 4 + 3], 255);
    EXPECT_EQ(coin.rgba[(4 * 64 + 4) * 4 + 3], 0);  // a round sprite leaves its corners empty
    // Light rays: white for a tint, brightest at the centre, gone at the rim, wedges round the centre.
    host::Picture rays = host::spritePicture("rays", 64, 64);
    auto raysAlpha = [&](int x, int y) { return rays.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3]; };
    EXPECT_EQ(host::spriteColor("rays"), (engine::Color{1, 1, 1, 1}));
    EXPECT_GT(raysAlpha(32, 32), 200);
    EXPECT_EQ(raysAlpha(0, 0), 0);
    EXPECT_GT(raysAlpha(44, 32), raysAlpha(32 + 11, 32 + 3) + 40) << "a ray along the axis, darker between rays";
    // Sizes stay within what a texture of the window may take.
    EXPECT_EQ(host::spritePicture("huge_bg", 4000, 1).width, 256);
    EXPECT_EQ(host::spritePicture("huge_bg", 4000, 1).height, 4);
}

// A particle emitted from a UI object lives at that object's world position:
// the window puts it where the UI puts the object, at the UI's scale.
TEST(UiParticles, PlacedAndSizedAsTheUiLaysOutTheirEmitter) {
    engine::World world;
    using engine::Vec2;
    using engine::Vec3;
    struct Case {
        const char* what;
        int width, height;  // the screen
        std::function<engine::Object&()> emitter;
        Vec2 pixel;           // where the emitter's point is drawn
        float pixelsPerUnit;  // how big a world unit is drawn
    };
    auto under = [&](engine::Object& parent, Vec3 at) -> engine::Object& {
        engine::Object& o = world.createObject("Sparks", &parent);
        o.transform().setLocalPosition(at);
        return o;
    };
    auto root = [&](Vec3 at, float scale) -> engine::Object& {
        engine::Object& r = world.createObject("UI Root");
        r.addComponent<engine::UiRoot>();
        r.transform().setLocalPosition(at);
        r.transform().setLocalScale({scale, scale, scale});
        return r;
    };
    const Case cases[] = {
        // The Kor1 title's sparks: 170 units up on the reference screen, then in the 1280 x 720 window.
        {"reference screen",
         800,
         480,
         [&]() -> engine::Object& {
             return under(root({0, 0, 0}, 1), {0, 170, 0});
         },
         {400, 410},
         1},
        {"larger window",
         1280,
         720,
         [&]() -> engine::Object& {
             return under(root({0, 0, 0}, 1), {0, 170, 0});
         },
         {640, 615},
         1.5f},
        // A root away from the origin and scaled: its units, not the world's, are the screen's.
        {"moved, scaled root",
         800,
         480,
         [&]() -> engine::Object& {
             return under(root({1000, -50, 0}, 2), {100, 0, 0});
         },
         {500, 240},
         0.5f},
        // A canvas lays its rects out by their anchors, whatever their transforms say.
        {"canvas corner",
         1600,
         960,
         [&]() -> engine::Object& {
             engine::Object& c = world.createObject("Canvas");
             c.addComponent<engine::Canvas>();
             c.addComponent<engine::CanvasScaler>();
             engine::Object& badge = world.createObject("Badge", &c);
             auto& r = badge.addComponent<engine::CanvasRect>();
             r.anchorMin = r.anchorMax = {1, 1};
             r.anchoredPosition = {-50, -50};
             badge.transform().setLocalPosition({7, 7, 0});
             return under(badge, {10, 0, 0});
         },
         {1520, 860},
         2},
    };
    for (const Case& c : cases) {
        engine::Device::setScreenSize(c.width, c.height);
        engine::Object& o = c.emitter();
        glm::mat4 m;
        ASSERT_TRUE(host::uiFrame(o, m)) << c.what;
        Vec2 p(m * glm::vec4(o.transform().position(), 1));
        EXPECT_NEAR(p.x, c.pixel.x, 0.01f) << c.what;
        EXPECT_NEAR(p.y, c.pixel.y, 0.01f) << c.what;
        EXPECT_NEAR(glm::length(Vec2(m * glm::vec4(1, 0, 0, 0))), c.pixelsPerUnit, 1e-4f) << c.what;
    }
    // The 3D world's effects are the scene's to draw.
    glm::mat4 m;
    EXPECT_FALSE(host::uiFrame(world.createObject("MuzzleFire"), m));
    engine::Device::setScreenSize(800, 480);
}

}  // namespace

/*
 * Drives buttons and a slider through raw pointer calls, the by-name driver and scripted device
 * input, and checks which receivers ran, in what order and with which current button. Each scene
 * starts with an empty journal; probes append to it as events fire, and the checks usually compare
 * the whole of it, so an extra event fails a test just as a lost one does. Tests with several
 * phases clear the journal between them. Table tests build a new scene for each case, so no case
 * inherits widgets or held pointers.
 */
#include <gmock/gmock.h>

#include <functional>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

using engine::Object;
using engine::UiButton;
using engine::UiError;
using engine::UiSystem;
using testing::ElementsAre;
using testing::HasSubstr;
using uitest::journal;
using uitest::px;
using uitest::UiScene;

namespace {

// Sets a button's click receivers the way a scene file does, before the button wakes.
void wireFromData(UiButton& b, const std::vector<std::pair<Object*, std::string>>& receivers) {
    // Goes through the class's field table, filling two parallel lists: entry i of clickTargets
    // pairs with entry i of clickMethods. Each setObject call appends one target, so every
    // receiver must add exactly one entry to both lists. The cast is unchecked and holds only
    // while clickMethods is a vector of strings.
    const auto& cls = UiButton::staticClass();
    for (auto& [target, method] : receivers) {
        cls.findField("clickTargets")->setObject(b, target);
        static_cast<std::vector<std::string>*>(cls.findField("clickMethods")->address(b))->push_back(method);
    }
}

// Puts the button on a canvas that has no parent, so it lies outside the scene's root. The canvas
// is handed back through the reference so that a case can switch it off after the button is built.
UiButton& canvasButton(UiScene& s, const std::string& name, engine::Canvas*& canvasOut) {
    Object& c = s.world.createObject("Canvas");
    canvasOut = &c.addComponent<engine::Canvas>();
    Object& o = s.world.createObject(name, &c);
    o.addComponent<engine::CanvasRect>().sizeDelta = {100, 40};
    auto& b = o.addComponent<UiButton>();
    s.probeFor(o, name);
    return b;
}

// The registration order below differs on purpose from the expected order: the code receiver is
// added before the wake that brings in the scene wiring, and the router is added last.
TEST(Buttons, ReceiversRunRouterFirstThenSceneWiringThenCodeInOrder) {
    UiScene s;
    Object& router = s.object("Router");
    s.probeFor(router, "router");
    Object& screen = s.object("Screen");
    s.probeFor(screen, "screen");
    Object& sound = s.object("Sound");
    s.probeFor(sound, "sound");

    // Built the way a loader builds: fields first, hooks when woken.
    Object& play = s.world.createObjectUnawake("Play", s.rootObj);
    // The sprite gives the button its 100 x 40 area; the tap at the root's centre needs it to
    // land.
    auto& sprite = play.addComponent<engine::UiSprite>();
    sprite.width = 100;
    sprite.height = 40;
    auto& b = play.addComponent<UiButton>();
    wireFromData(b, {{&screen, "Clicked"}, {&sound, "Clicked"}});
    b.onClick.add([] { journal().push_back("code:click@" + uitest::currentName()); });
    // addFirst comes last here and its receiver still runs first, so the place in the list doesn't
    // depend on when it was called.
    b.onClick.addFirst(&router, "Clicked");
    s.world.wake(play);

    // Only click receivers are wired on this button, so the tap leaves four lines and no press or
    // release entries.
    s.ui().tap(px(0, 0));
    EXPECT_THAT(journal(),
                ElementsAre("router:click@Play", "screen:click@Play", "sound:click@Play", "code:click@Play"));

    // Added later: after everything else; the router stays first.
    journal().clear();
    // "Pressed" is just the method to call here. It hangs on onClick, so a click writes
    // "screen:press".
    b.onClick.add(&screen, "Pressed");
    s.ui().click("Play");
    EXPECT_THAT(journal(), ElementsAre("router:click@Play", "screen:click@Play", "sound:click@Play", "code:click@Play",
                                       "screen:press@Play"));
}

TEST(Buttons, SceneWiringWithUnequalListsWiresNothingAndSaysWhere) {
    UiScene s;
    engine::LogCapture log;
    Object& screen = s.object("Screen");
    Object& o = s.world.createObjectUnawake("Play", s.rootObj);
    auto& b = o.addComponent<UiButton>();
    // Fills one list only, giving one target and no methods. The lengths are compared when the
    // object wakes, so the log capture has to exist before that.
    UiButton::staticClass().findField("clickTargets")->setObject(b, &screen);
    s.world.wake(o);
    EXPECT_TRUE(b.onClick.empty());
    EXPECT_TRUE(log.containsPart("UiButton on 'Play': 1 click targets but 0 click methods"));
}

TEST(Buttons, CurrentButtonIsTheClickedObjectWithItsParentAndSiblings) {
    UiScene s;
    Object& frame = s.object("Frame3");
    // The buttons are 100 wide and centred at -60 and 60, so they cover -110 to -10 and 10 to 110.
    // They don't overlap, and the tap at -60 can reach only this one.
    UiButton& buy = s.button("ButtonBuy", &frame, {-60, 0});
    s.button("ButtonEquip", &frame, {60, 0});
    s.object("Title", &frame, {0, 50});
    std::vector<std::string> seen;
    buy.onClick.add([&] {
        Object* cur = UiSystem::currentButton();
        // A fatal assertion in a lambda leaves only the lambda. The test would go on, and the
        // check on `seen` would then fail as well.
        ASSERT_NE(cur, nullptr);
        seen.push_back(cur->name());
        seen.push_back(cur->parent()->name());
        for (Object* sib : cur->parent()->children()) seen.push_back(sib->name());
    });

    s.ui().tap(px(-60, 0));
    EXPECT_THAT(seen, ElementsAre("ButtonBuy", "Frame3", "ButtonBuy", "ButtonEquip", "Title"));
    EXPECT_EQ(UiSystem::currentButton(), nullptr);
}

TEST(Buttons, ANestedClickRestoresTheOuterCurrentButton) {
    UiScene s;
    UiButton& outer = s.button("Outer", nullptr, {-200, 0});
    s.button("Inner", nullptr, {200, 0});
    // Runs ahead of the probe's Clicked, which s.button has already added. The whole inner click
    // therefore happens in the middle of the outer one, and the probe afterwards shows whether the
    // outer button was put back.
    outer.onClick.addFirst([&] { s.ui().click("Inner"); });

    s.ui().click("Outer");
    // The outer button's probe runs after the nested click and still sees the outer button.
    EXPECT_THAT(journal(), ElementsAre("Outer:press@Outer", "Outer:release@Outer", "Inner:press@Inner",
                                       "Inner:release@Inner", "Inner:click@Inner", "Outer:click@Outer"));
    EXPECT_EQ(UiSystem::currentButton(), nullptr);
}

// The button covers x from -50 to 50 and y from -20 to 20. Leaving it or losing the touch still
// gives a release, so a held state can't get stuck; a click also needs the finger to go up inside.
// Moving within the button, from (10, 5) to (-10, -5), keeps the click.
TEST(Buttons, PressReleaseAndClickFollowTheFinger) {
    UiScene s;
    s.button("Fire");
    s.ui().pointerDown(3, px(0, 0));
    EXPECT_THAT(journal(), ElementsAre("Fire:press@Fire"));
    s.ui().pointerMove(3, px(300, 0));  // slides off: going up there is no click
    s.ui().pointerUp(3, px(300, 0));
    EXPECT_THAT(journal(), ElementsAre("Fire:press@Fire", "Fire:release@Fire"));

    journal().clear();
    s.ui().pointerDown(1, px(10, 5));
    s.ui().pointerUp(1, px(-10, -5));
    EXPECT_THAT(journal(), ElementsAre("Fire:press@Fire", "Fire:release@Fire", "Fire:click@Fire"));

    journal().clear();
    s.ui().pointerDown(1, px(0, 0));
    s.ui().pointerCancel(1);
    EXPECT_THAT(journal(), ElementsAre("Fire:press@Fire", "Fire:release@Fire"));
}

TEST(Buttons, AButtonHiddenWhileHeldIsReleasedButNotClicked) {
    UiScene s;
    UiButton& b = s.button("Upgrade");
    s.ui().pointerDown(0, px(0, 0));
    // The press must still be closed by exactly one release, whether it comes at the hiding or at
    // the finger's lifting; the check accepts either moment.
    b.object().setActive(false);
    s.ui().pointerUp(0, px(0, 0));
    EXPECT_THAT(journal(), ElementsAre("Upgrade:press@Upgrade", "Upgrade:release@Upgrade"));
    EXPECT_FALSE(b.pressed());
}

TEST(Buttons, TwoFingersHoldTwoButtons) {
    UiScene s;
    s.button("Fire", nullptr, {-200, 0});
    s.button("Jump", nullptr, {200, 0});
    s.ui().pointerDown(0, px(-200, 0));
    s.ui().pointerDown(1, px(200, 0));
    // The second finger lifts first, which shows that each pointer id keeps its own held button.
    s.ui().pointerUp(1, px(200, 0));
    s.ui().pointerUp(0, px(-200, 0));
    EXPECT_THAT(journal(), ElementsAre("Fire:press@Fire", "Jump:press@Jump", "Jump:release@Jump", "Jump:click@Jump",
                                       "Fire:release@Fire", "Fire:click@Fire"));
}

TEST(Buttons, ADisabledOrHiddenButtonReceivesNothingAndLetsThePressThrough) {
    struct Case {
        const char* name;
        // Builds a button "Top" over the button "Under" at the root's centre, hidden or disabled.
        std::function<void(UiScene&)> build;
    };
    // Depth 5 over Under's 0 means Top would win the tap if it could receive it, so a click on
    // Under proves that Top was skipped.
    auto top = [](UiScene& s, Object* parent) -> UiButton& { return s.button("Top", parent, {0, 0}, {100, 40}, 5); };
    std::vector<Case> cases = {
        {"button component disabled", [&](UiScene& s) { top(s, nullptr).setEnabled(false); }},
        {"object inactive", [&](UiScene& s) { top(s, nullptr).object().setActive(false); }},
        {"parent inactive",
         [&](UiScene& s) {
             Object& p = s.object("Panel");
             top(s, &p);
             p.setActive(false);
         }},
        {"clipped away by its panel",
         [&](UiScene& s) {
             Object& p = s.object("List");
             auto& panel = p.addComponent<engine::UiPanel>();
             panel.clipping = true;
             // The range lies around y = 300 while the button spans y from -20 to 20, so none of
             // it is left to touch although the object is active.
             panel.clipRange = {0, 300, 200, 100};
             top(s, &p);
         }},
        {"on a canvas that is off",
         [&](UiScene& s) {
             engine::Canvas* canvas = nullptr;
             canvasButton(s, "Top", canvas);
             canvas->setEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        s.button("Under", nullptr, {0, 0}, {100, 40}, 0);
        c.build(s);
        // Drops whatever switching Top off may have written, so only the tap is compared.
        journal().clear();
        s.ui().tap(px(0, 0));
        EXPECT_THAT(journal(), ElementsAre("Under:press@Under", "Under:release@Under", "Under:click@Under"));
        journal().clear();
        // The driver refuses the same buttons that a touch passes by, and throws before any event
        // is sent.
        EXPECT_THROW(s.ui().click("Top"), UiError);
        EXPECT_TRUE(journal().empty());
    }
}

TEST(Buttons, TheTopmostButtonTakesThePress) {
    struct Case {
        const char* name;
        std::function<void(UiScene&)> build;  // "A" and "B" overlapping at the centre
        const char* expected;
    };
    std::vector<Case> cases = {
        {"higher widget depth",
         [](UiScene& s) {
             // A is created first, so hierarchy order alone would favour B; only the depth of 3
             // against 0 lets A win.
             s.button("A", nullptr, {0, 0}, {100, 40}, 3);
             s.button("B");
         },
         "A"},
        {"same depth: later in the hierarchy",
         [](UiScene& s) {
             s.button("A");
             s.button("B");
         },
         "B"},
        {"panel depth before widget depth",
         [](UiScene& s) {
             // Panel depths 2 and 1 decide before widget depths 0 and 9 are looked at. Adding the
             // two would give 2 against 10 and pick B.
             Object& pa = s.object("PA");
             pa.addComponent<engine::UiPanel>().depth = 2;
             Object& pb = s.object("PB");
             pb.addComponent<engine::UiPanel>().depth = 1;
             s.button("A", &pa, {0, 0}, {100, 40}, 0);
             s.button("B", &pb, {0, 0}, {100, 40}, 9);
         },
         "A"},
        {"a canvas over the retained toolkit",
         [](UiScene& s) {
             engine::Canvas* canvas = nullptr;
             canvasButton(s, "A", canvas);
             // Even a widget depth of 50 doesn't lift a retained button above the canvas.
             s.button("B", nullptr, {0, 0}, {100, 40}, 50);
         },
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        c.build(s);
        journal().clear();
        s.ui().tap(px(0, 0));
        std::string click = std::string(c.expected) + ":click@" + c.expected;
        // The first two entries are the press and the release, left open here; the match still
        // demands exactly three entries.
        EXPECT_THAT(journal(), ElementsAre(testing::_, testing::_, click));
    }
}

TEST(Buttons, TheDriverFailsLoudlyWhenNoActiveButtonHasTheName) {
    UiScene s;
    s.button("Play", nullptr, {-200, 0});
    s.button("Back", nullptr, {200, 0});
    // Hidden must be missing from the list of active buttons in the message, which names the
    // others in the order they were created.
    s.button("Hidden").object().setActive(false);
    try {
        s.ui().click("Hidden");
        ADD_FAILURE() << "no throw";
    } catch (const UiError& e) {
        EXPECT_THAT(e.what(), HasSubstr("no active button named 'Hidden'"));
        EXPECT_THAT(e.what(), HasSubstr("active buttons: Play, Back"));
    }
    EXPECT_THROW(s.ui().release("Play"), UiError);  // never pressed
    EXPECT_TRUE(journal().empty());
}

TEST(Buttons, TheDriverHoldsAndReleasesByNameAndPath) {
    UiScene s;
    Object& hud = s.object("HUD");
    s.button("Fire", &hud);
    s.ui().press("Fire");
    // A frame passes with the button held by name, and the hold must outlast it without a release.
    s.world.step(0.1f);
    EXPECT_THAT(journal(), ElementsAre("Fire:press@Fire"));
    s.ui().release("UI Root/HUD/Fire");
    EXPECT_THAT(journal(), ElementsAre("Fire:press@Fire", "Fire:release@Fire", "Fire:click@Fire"));
    journal().clear();
    s.ui().click("HUD/Fire");
    EXPECT_EQ(journal().size(), 3u);
}

TEST(Buttons, TouchesAndTheMouseOfEachFrameAreRouted) {
    UiScene s;
    s.button("Jump", nullptr, {-200, 0});
    s.button("Crouch", nullptr, {200, 0});
    // Delays count frames from the step that runs next: the touch goes down in the first, the
    // mouse moves and presses in the second, and both go up in the third. Within that third frame
    // the touch's events come before the mouse's.
    auto& input = s.world.system<engine::InputSystem>().script();
    input.touchDown(4, px(-200, 0));
    input.touchUp(4, 2);  // two frames later
    input.mouseMove(px(200, 10), 1);
    input.mouseDown(0, 1);
    input.mouseUp(0, 1);  // lands a frame after the press
    s.world.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("Jump:press@Jump"));
    s.world.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("Jump:press@Jump", "Crouch:press@Crouch"));
    s.world.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("Jump:press@Jump", "Crouch:press@Crouch", "Jump:release@Jump", "Jump:click@Jump",
                                       "Crouch:release@Crouch", "Crouch:click@Crouch"));
}

TEST(Sliders, PressingAndDraggingSetTheValueAndReportChanges) {
    UiScene s;
    Object& o = s.object("Zoom");
    auto& back = o.addComponent<engine::UiSprite>();
    back.width = 200;
    back.height = 20;
    auto& slider = o.addComponent<engine::UiSlider>();
    s.probeFor(o, "zoom");
    // probeFor wires button events only, so the slider's change event is connected by hand.
    slider.onChange.add(&o, "Changed");

    // The track runs from -100 to 100, so -50 gives (-50 + 100) / 200 = 0.25. The later moves
    // leave the sprite but still reach the slider, because the pointer that pressed it keeps it;
    // 500 and 400 both clamp to 1, and only the first is reported.
    s.ui().pointerDown(0, px(-50, 0));  // a quarter of the way along
    s.ui().pointerMove(0, px(500, 0));  // past the right end
    s.ui().pointerMove(0, px(400, 0));  // still past: no change
    s.ui().pointerUp(0, px(400, 0));
    // Clamps to 0 and reports once, as the value was 1. NaN then has to leave 0 in place silently;
    // it compares unequal to everything, so a plain "has it changed" test would report it.
    slider.setValue(-3);
    slider.setValue(std::numeric_limits<float>::quiet_NaN());  // already 0
    EXPECT_THAT(journal(), ElementsAre("zoom:change 0.25", "zoom:change 1", "zoom:change 0"));
    EXPECT_EQ(slider.value(), 0);
}

}  // namespace

/*
 * Tests the immediate-mode GUI, where components draw labels and buttons again in each frame's GUI
 * pass and a button call returns whether it was clicked. Taps are sent between frames, so a click
 * is seen by the button call of the next step. Most tests therefore step once to get the buttons
 * drawn, tap, and step again before they count clicks. Other tests cover the driver's clicks by
 * text, a modal blocker and calls made outside the pass.
 */
#include <gmock/gmock.h>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiBlocker.h"

using engine::Gui;
using engine::GuiItem;
using engine::Rect;
using testing::ElementsAre;
using uitest::journal;
using uitest::UiScene;

namespace {

// Logs its late-frame and GUI hooks; its GUI pass draws a label and a button.
class Overlay : public engine::Component {
    ZK_COMPONENT(Overlay, engine::Component)
public:
    std::string label;
    Rect buttonRect{10, 10, 100, 30};  // GUI coordinates: from the top-left
    int clicks = 0;
    void onLateFrame() override { journal().push_back(label + ":late"); }
    void onGui() override {
        journal().push_back(label + ":gui");
        Gui::label({0, 0, 200, 20}, label);
        // The return value is true in the one pass that receives the click, so the counter goes up
        // once per tap.
        if (Gui::button(buttonRect, "Close " + label)) ++clicks;
    }
};

// Same drawing as Overlay, but its negative execution order makes its hooks run first, even when
// its object was created later.
class EarlyOverlay : public Overlay {
    ZK_COMPONENT(EarlyOverlay, Overlay)
public:
    static void bind(engine::ClassBinder<EarlyOverlay>& b) { b.order(-5); }
};

std::vector<std::string> drawn(const engine::UiSystem& ui) {
    std::vector<std::string> out;
    for (const GuiItem& i : ui.guiItems()) out.push_back(i.text);
    return out;
}

TEST(GuiPass, RunsOncePerFrameAfterTheLateFrameInExecutionOrder) {
    UiScene s;
    s.object("B").addComponent<Overlay>().label = "b";
    s.object("A").addComponent<EarlyOverlay>().label = "a";
    s.world.step(0.02f);
    EXPECT_THAT(journal(), ElementsAre("a:late", "b:late", "a:gui", "b:gui"));
    EXPECT_THAT(drawn(s.ui()), ElementsAre("a", "Close a", "b", "Close b"));

    // Each pass draws afresh.
    s.world.step(0.02f);
    // Two overlays with a label and a button each make 4 items. Items kept from the first pass
    // would make it 8.
    EXPECT_EQ(s.ui().guiItems().size(), 4u);
}

TEST(GuiPass, AButtonIsClickedOnceByATapInsideItAndTheFirstDrawnTakesIt) {
    UiScene s;
    auto& a = s.object("A").addComponent<EarlyOverlay>();
    a.label = "a";
    auto& b = s.object("B").addComponent<Overlay>();
    b.label = "b";  // drawn over a's button, after it
    s.world.step(0.02f);

    // GUI (20, 20) from the top-left is pixel (20, 460) from the bottom-left.
    s.ui().tap({20, 460});
    s.world.step(0.02f);
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 0);
    // Item 0 is a's label and item 1 its button, in the order the calls were made.
    EXPECT_TRUE(s.ui().guiItems()[1].clicked);
    s.world.step(0.02f);
    // The extra step without a new tap shows that the click was used up by the pass before.
    EXPECT_EQ(a.clicks, 1);

    // Pressed inside, let go outside: nothing.
    s.ui().pointerDown(0, {20, 460});
    s.ui().pointerUp(0, {300, 100});
    s.world.step(0.02f);
    EXPECT_EQ(a.clicks + b.clicks, 1);
}

TEST(GuiPass, TheDriverClicksAButtonOfTheLastPassByItsText) {
    UiScene s;
    auto& o = s.object("A").addComponent<Overlay>();
    o.label = "x";
    o.buttonRect = {500, 300, 80, 40};
    s.world.step(0.02f);
    s.ui().clickGui("Close x");
    s.world.step(0.02f);
    EXPECT_EQ(o.clicks, 1);
    // A text that no button of the last pass carries raises an error, so a misspelt name in a test
    // cannot pass unnoticed.
    EXPECT_THROW(s.ui().clickGui("Open"), engine::UiError);
}

TEST(GuiPass, AModalBlockerKeepsTouchesAndTheDriverFromTheButtonsBeneath) {
    UiScene s;
    auto& o = s.object("A").addComponent<Overlay>();
    o.label = "x";
    engine::Object& modal = s.world.createObject("Modal");
    modal.addComponent<engine::Canvas>().sortOrder = 100;
    engine::Object& blocker = s.world.createObject("Blocker", &modal);
    blocker.addComponent<engine::CanvasRect>();
    blocker.addComponent<engine::UiBlocker>();
    // This pass puts the button on record, so the failures below come from the blocker and not
    // from a missing button.
    s.world.step(0.02f);

    s.ui().tap({20, 460});
    s.world.step(0.02f);
    EXPECT_EQ(o.clicks, 0) << "the blocker took the tap";
    EXPECT_THROW(s.ui().clickGui("Close x"), engine::UiError);

    // Pressed under the blocker, let go once it is gone: still no click.
    s.ui().pointerDown(0, {20, 460});
    // The blocker goes away between press and release. Where the press landed decides, so the
    // release over the now uncovered button does not count.
    modal.setActive(false);
    s.ui().pointerUp(0, {20, 460});
    s.world.step(0.02f);
    EXPECT_EQ(o.clicks, 0);

    s.ui().tap({20, 460});
    s.world.step(0.02f);
    EXPECT_EQ(o.clicks, 1) << "with the blocker gone the button has its touches back";
}

class Misplaced : public engine::Component {
    ZK_COMPONENT(Misplaced, engine::Component)
public:
    // Starts as true, so that finding it false proves the call ran and returned false.
    bool clicked = true;
    void onFrame() override { clicked = Gui::button({0, 0, 800, 480}, "Everywhere"); }
};

TEST(GuiPass, CallsOutsideThePassDrawNothing) {
    UiScene s;
    auto& m = s.object("M").addComponent<Misplaced>();
    engine::LogCapture log;
    // The button's rectangle covers the whole screen, so the tap would hit it if the call were
    // honoured.
    s.ui().tap({400, 240});
    s.world.step(0.02f);
    EXPECT_FALSE(m.clicked);
    EXPECT_TRUE(s.ui().guiItems().empty());
    EXPECT_TRUE(log.contains("Gui::button called outside the GUI pass; ignored"));
}

}  // namespace

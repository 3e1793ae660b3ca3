#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/UiBlocker.h"

using engine::Object;
using engine::UiBlocker;
using testing::ElementsAre;
using uitest::journal;
using uitest::px;
using uitest::UiScene;

namespace {

// A blocker on a canvas of its own, with a rectangle of no size: it covers the
// screen all the same.
UiBlocker& blocker(UiScene& s, int sortOrder) {
    Object& c = s.world.createObject("Modal");
    c.addComponent<engine::Canvas>().sortOrder = sortOrder;
    Object& o = s.world.createObject("Blocker", &c);
    o.addComponent<engine::CanvasRect>().sizeDelta = {0, 0};
    auto& b = o.addComponent<UiBlocker>();
    b.onClick.add(&s.probeFor(o, "Blocker").object(), "Clicked");
    return b;
}

// The clicks of the journal (buttons also note their presses and releases).
std::vector<std::string> clicks() {
    std::vector<std::string> out;
    for (const auto& line : journal())
        if (line.find(":click") != std::string::npos) out.push_back(line);
    return out;
}

// A canvas button at the screen's centre, on a canvas of the given sort order.
void canvasButton(UiScene& s, const std::string& name, int sortOrder) {
    Object& c = s.world.createObject(name + "Canvas");
    c.addComponent<engine::Canvas>().sortOrder = sortOrder;
    Object& o = s.world.createObject(name, &c);
    o.addComponent<engine::CanvasRect>().sizeDelta = {100, 40};
    o.addComponent<engine::UiButton>();
    s.probeFor(o, name);
}

TEST(Blocker, TakesEveryTouchOverWhatLiesBeneath) {
    struct Case {
        const char* what;
        int overlaySort;       // the canvas button's sort order
        bool blockerOn;        // active and enabled
        engine::Vec2 at;       // where the tap lands
        const char* expected;  // who got the click
    };
    const Case cases[] = {
        {"over a retained button", -1, true, px(0, 0), "Blocker:click@Blocker"},
        {"over a lower canvas", 0, true, px(0, 0), "Blocker:click@Blocker"},
        {"far from its own rectangle", -1, true, {3, 470}, "Blocker:click@Blocker"},
        {"a canvas drawn above it keeps its touches", 9, true, px(0, 0), "Top:click@Top"},
        {"switched off, touches pass", 0, false, px(0, 0), "Top:click@Top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene s;
        s.button("Under", nullptr, {0, 0});
        if (c.overlaySort >= 0) canvasButton(s, "Top", c.overlaySort);
        UiBlocker& b = blocker(s, 5);
        b.setEnabled(c.blockerOn);
        s.ui().tap(c.at);
        EXPECT_THAT(clicks(), ElementsAre(c.expected));
    }
}

TEST(Blocker, ATapClicksOnceAndALostTouchNotAtAll) {
    UiScene s;
    UiBlocker& b = blocker(s, 0);
    s.ui().pointerDown(1, px(10, 10));
    s.ui().pointerMove(1, px(300, -200));
    s.ui().pointerUp(1, px(300, -200));
    EXPECT_THAT(journal(), ElementsAre("Blocker:click@Blocker"));

    journal().clear();
    s.ui().pointerDown(1, px(0, 0));
    s.ui().pointerCancel(1);
    s.ui().pointerDown(2, px(0, 0));
    b.object().setActive(false);  // closed while the finger is down
    s.ui().pointerUp(2, px(0, 0));
    EXPECT_TRUE(journal().empty());
    b.object().setActive(true);
    EXPECT_NE(s.ui().dump().find("blocker"), std::string::npos);
}

TEST(Blocker, TheScriptedDriverCannotReachAButtonBeneathIt) {
    UiScene s;
    s.button("Under", nullptr, {0, 0});
    canvasButton(s, "Top", 9);
    UiBlocker& b = blocker(s, 5);
    EXPECT_THROW(s.ui().click("Under"), engine::UiError);
    s.ui().click("Top");
    EXPECT_THAT(clicks(), ElementsAre("Top:click@Top"));
    b.setEnabled(false);
    s.ui().click("Under");
    EXPECT_THAT(clicks(), ElementsAre("Top:click@Top", "Under:click@Under"));
}

}  // namespace

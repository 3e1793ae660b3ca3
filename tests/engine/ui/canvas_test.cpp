#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "UiTestKit.h"

using engine::Canvas;
using engine::CanvasRect;
using engine::Object;
using engine::Quad;
using engine::Rect;
using engine::Vec2;
using uitest::UiScene;

namespace {

// A canvas on the 800 x 480 test screen, a 400 x 200 parent rectangle at its
// centre, and a child rectangle to lay out in it.
struct CanvasScene : UiScene {
    Object* canvasObj;
    CanvasRect* parent;
    CanvasRect* child;
    CanvasScene() {
        canvasObj = &world.createObject("Canvas");
        canvasObj->addComponent<Canvas>();
        Object& p = world.createObject("Panel", canvasObj);
        parent = &p.addComponent<CanvasRect>();
        parent->sizeDelta = {400, 200};
        child = &world.createObject("Item", &p).addComponent<CanvasRect>();
    }
    // The child's rectangle in the parent's frame (origin at the parent's pivot).
    Rect childInParent() const {
        Rect r = child->rect();
        Vec2 at = child->pivotInParent();
        return {r.x + at.x, r.y + at.y, r.width, r.height};
    }
};

struct Anchors {
    Vec2 min, max;
};

struct PresetCase {
    int preset;
    const char* name;
    std::optional<Anchors> anchors;  // none: the preset leaves the anchors alone
    Rect expected;                   // in the parent's frame
};

// Sets anchors the way the game's screens set a preset: the anchored position
// first, then the anchors.
void setPreset(CanvasRect& r, const PresetCase& c, Vec2 offset) {
    r.anchoredPosition = offset;
    if (c.anchors) {
        r.anchorMin = c.anchors->min;
        r.anchorMax = c.anchors->max;
    }
}

TEST(CanvasRects, TheSeventeenAnchorPresetsLayOutAgainstTheParent) {
    // The child: 40 x 20 (size delta), pivot at its centre, moved (10, 5);
    // before the preset its anchors span the middle half of the parent.
    const std::vector<PresetCase> cases = {
        {0, "TopLeft", Anchors{{0, 1}, {0, 1}}, {-210, 95, 40, 20}},
        {1, "TopCenter", Anchors{{0.5f, 1}, {0.5f, 1}}, {-10, 95, 40, 20}},
        {2, "TopRight", Anchors{{1, 1}, {1, 1}}, {190, 95, 40, 20}},
        {3, "MiddleLeft", Anchors{{0, 0.5f}, {0, 0.5f}}, {-210, -5, 40, 20}},
        {4, "MiddleCenter", Anchors{{0.5f, 0.5f}, {0.5f, 0.5f}}, {-10, -5, 40, 20}},
        {5, "MiddleRight", Anchors{{1, 0.5f}, {1, 0.5f}}, {190, -5, 40, 20}},
        {6, "BottomLeft", Anchors{{0, 0}, {0, 0}}, {-210, -105, 40, 20}},
        {7, "BottonCenter", Anchors{{0.5f, 0}, {0.5f, 0}}, {-10, -105, 40, 20}},
        {8, "BottomRight", Anchors{{1, 0}, {1, 0}}, {190, -105, 40, 20}},
        {9, "BottomStretch", std::nullopt, {-110, -55, 240, 120}},
        {10, "VertStretchLeft", Anchors{{0, 0}, {0, 1}}, {-210, -105, 40, 220}},
        {11, "VertStretchRight", Anchors{{1, 0}, {1, 1}}, {190, -105, 40, 220}},
        {12, "VertStretchCenter", Anchors{{0.5f, 0}, {0.5f, 1}}, {-10, -105, 40, 220}},
        {13, "HorStretchTop", Anchors{{0, 1}, {1, 1}}, {-210, 95, 440, 20}},
        {14, "HorStretchMiddle", Anchors{{0, 0.5f}, {1, 0.5f}}, {-210, -5, 440, 20}},
        {15, "HorStretchBottom", Anchors{{0, 0}, {1, 0}}, {-210, -105, 440, 20}},
        {16, "StretchAll", Anchors{{0, 0}, {1, 1}}, {-210, -105, 440, 220}},
    };
    ASSERT_EQ(cases.size(), 17u);
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.preset) + " " + c.name);
        CanvasScene s;
        s.child->anchorMin = {0.25f, 0.25f};
        s.child->anchorMax = {0.75f, 0.75f};
        s.child->sizeDelta = {40, 20};
        setPreset(*s.child, c, {10, 5});
        EXPECT_EQ(s.childInParent(), c.expected);

        // On screen: the parent's centre is the screen's (400, 240).
        Quad q;
        ASSERT_TRUE(s.child->screenCorners(q));
        EXPECT_EQ(q.corners[0], Vec2(c.expected.x + 400, c.expected.y + 240));
        EXPECT_EQ(q.corners[2], Vec2(c.expected.xMax() + 400, c.expected.yMax() + 240));
    }
}

TEST(CanvasRects, APivotAtTheTopLeftMovesTheRectangleAroundIt) {
    const std::vector<PresetCase> cases = {
        {0, "TopLeft", Anchors{{0, 1}, {0, 1}}, {-190, 85, 40, 20}},
        {15, "HorStretchBottom", Anchors{{0, 0}, {1, 0}}, {-190, -115, 440, 20}},
        {16, "StretchAll", Anchors{{0, 0}, {1, 1}}, {-190, -115, 440, 220}},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScene s;
        s.child->pivot = {0, 1};
        s.child->sizeDelta = {40, 20};
        setPreset(*s.child, c, {10, 5});
        EXPECT_EQ(s.childInParent(), c.expected);
    }
}

TEST(CanvasRects, OffsetsMoveOneCornerAndKeepTheOther) {
    CanvasScene s;
    CanvasRect& r = *s.child;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    r.setOffsetMin({5, 10});
    r.setOffsetMax({-15, -20});
    EXPECT_EQ(s.childInParent(), (Rect{-195, -90, 380, 170}));
    EXPECT_EQ(r.offsetMin(), Vec2(5, 10));
    EXPECT_EQ(r.offsetMax(), Vec2(-15, -20));

    // A pinned rectangle: the lower offset is its lower-left corner from the anchor.
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.25f, 0.5f};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {0, 0};
    r.setOffsetMax({64, 64});
    r.setOffsetMin({16, 30});
    EXPECT_EQ(s.childInParent(), (Rect{-200 + 16, -100 + 30, 48, 34}));
    EXPECT_THAT(r.localCorners(), testing::ElementsAre(Vec2(-12, -17), Vec2(-12, 17), Vec2(36, 17), Vec2(36, -17)));
}

TEST(CanvasRects, RotationTurnsTheCornersAboutThePivot) {
    CanvasScene s;
    s.child->sizeDelta = {40, 20};
    s.child->setRotation(90);
    EXPECT_FLOAT_EQ(s.child->rotation(), 90);
    Quad q;
    ASSERT_TRUE(s.child->screenCorners(q));
    Rect b = q.bounds();
    EXPECT_NEAR(b.width, 20, 1e-3);
    EXPECT_NEAR(b.height, 40, 1e-3);
    EXPECT_NEAR(b.center().x, 400, 1e-3);
    // Its local corners do not turn.
    EXPECT_EQ(s.child->localCorners()[2], Vec2(20, 10));
}

TEST(CanvasScalers, MatchBlendsWidthAndHeightOnALogScale) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    for (const Case& c : std::vector<Case>{
             {1600, 960, 0, 2},
             {1600, 960, 1, 2},
             {1280, 720, 0, 1.6f},
             {1280, 720, 1, 1.5f},
             {1280, 720, 0.5f, std::sqrt(1.6f * 1.5f)},
             {1280, 720, 7, 1.5f},  // match is clamped to 1
         }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        UiScene s;
        engine::Device::setScreenSize(c.width, c.height);
        Object& o = s.world.createObject("Canvas");
        auto& canvas = o.addComponent<Canvas>();
        auto& scaler = o.addComponent<engine::CanvasScaler>();
        scaler.setMatch(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(canvas.size().x, c.width / c.scale, 1e-3);
        // A full-width bar at the bottom covers the screen's width in pixels.
        auto& bar = s.world.createObject("Bar", &o).addComponent<CanvasRect>();
        bar.anchorMin = {0, 0};
        bar.anchorMax = {1, 0};
        bar.pivot = {0.5f, 0};
        bar.sizeDelta = {0, 50};
        Quad q;
        ASSERT_TRUE(bar.screenCorners(q));
        EXPECT_NEAR(q.corners[0].x, 0, 1e-3);
        EXPECT_NEAR(q.corners[3].x, c.width, 1e-2);
        EXPECT_NEAR(q.corners[1].y, 50 * c.scale, 1e-3);
    }
}

TEST(CanvasRects, ARectWhoseParentsLeadToNoCanvasIsNotOnScreen) {
    UiScene s;
    Object& loose = s.world.createObject("Loose");
    auto& r = s.world.createObject("Item", &loose).addComponent<CanvasRect>();
    Quad q;
    EXPECT_FALSE(r.screenCorners(q));
    EXPECT_EQ(r.canvas(), nullptr);
}

// A canvas is drawn and hit over the retained toolkit, unless it stands among
// its panels: then it is over the panels below its sort order and under those
// above it (a level's crosshair under the level's dialogs).
TEST(Canvases, ACanvasAmongPanelsLiesBetweenThePanelsByItsSortOrder) {
    struct Case {
        bool amongPanels;
        int panelDepth;
        bool canvasOnTop;
    };
    for (const Case c : {Case{false, 40, true}, Case{true, 40, false}, Case{true, 0, true}}) {
        UiScene s;
        Object& canvasObj = s.world.createObject("Canvas");
        auto& canvas = canvasObj.addComponent<Canvas>();
        canvas.sortOrder = 1;
        canvas.amongPanels = c.amongPanels;
        Object& onCanvas = s.world.createObject("OnCanvas", &canvasObj);
        onCanvas.addComponent<CanvasRect>().sizeDelta = {100, 100};
        onCanvas.addComponent<engine::UiButton>();
        Object& panel = s.object("Dialog");
        panel.addComponent<engine::UiPanel>().depth = c.panelDepth;
        s.button("InDialog", &panel, {0, 0}, {200, 200});
        const engine::UiElement* top = s.ui().hitTest(uitest::px(0, 0));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->object().name(), c.canvasOnTop ? "OnCanvas" : "InDialog")
            << "among panels " << c.amongPanels << ", dialog depth " << c.panelDepth;
    }
}

}  // namespace

/*
 * Checks that presets and plain rectangles translate into the right anchors, positions and corner
 * offsets. Each case takes a new rectangle from makeRect, changes it through one static call and
 * reads the fields back directly, with no step in between.
 */
#include <gtest/gtest.h>

#include "ScreensTest.h"
#include "engine/ui/AnchorExtensions.h"
#include "engine/ui/Canvas.h"
#include "screens/ChangeRect.h"

namespace {

using engine::Vec2;
using screentest::ScreensTest;

class AnchorTest : public ScreensTest {
protected:
    // The starting anchors equal no preset's, so anchors left alone can be told from anchors that
    // were set, and the starting position differs from the (12, -7) the test moves to. Each call
    // adds another canvas to the same world.
    engine::CanvasRect& makeRect() {
        engine::Object& canvas = w().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto& r = w().createObject("Promo", &canvas).addComponent<engine::CanvasRect>();
        r.anchorMin = {0.2f, 0.3f};
        r.anchorMax = {0.7f, 0.8f};
        r.anchoredPosition = {5, 5};
        return r;
    }
};

TEST_F(AnchorTest, SetAnchorMovesThenAnchorsByPreset) {
    struct Case {
        AnchorPresets preset;
        Vec2 min, max;
    };
    const Case cases[] = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
        {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::TopRight, {1, 1}, {1, 1}},
        {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
        {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},
        {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
        {AnchorPresets::BottomStretch, {0.2f, 0.3f}, {0.7f, 0.8f}},  // only moves
        {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
        {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
        {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
        {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
        {static_cast<AnchorPresets>(17), {0.2f, 0.3f}, {0.7f, 0.8f}},  // not a preset: only moves
        {static_cast<AnchorPresets>(-1), {0.2f, 0.3f}, {0.7f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        engine::CanvasRect& r = makeRect();
        // The position must change for every value, even one that names no preset; the anchors
        // change only for a preset that defines them.
        AnchorExtensions::SetAnchor(r, c.preset, 12, -7);
        EXPECT_EQ(r.anchoredPosition, Vec2(12, -7));
        EXPECT_EQ(r.anchorMin, c.min);
        EXPECT_EQ(r.anchorMax, c.max);
    }
}

TEST_F(AnchorTest, SetRectPlacesTheCornersByTheirOffsets) {
    engine::CanvasRect& r = makeRect();
    // The rectangle is x, y, width, height, so the far corner is (-10 + 30, 4 + 20) = (20, 24).
    // Offsets count from the anchors, so the canvas size plays no part.
    ChangeRect::SetRect(r, {-10, 4, 30, 20});
    EXPECT_EQ(r.offsetMin(), Vec2(-10, 4));
    EXPECT_EQ(r.offsetMax(), Vec2(20, 24));
}

}  // namespace

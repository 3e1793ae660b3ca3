/*
 * Checks components that fit panels to the screen, then a billboard, the lookup of the panel root
 * and the enemy count panel. The layout tests share one tree with round numbers: makePanel() gives
 * a panel of world scale (4, 2, 0.5) and clip range (10, 20, 300, 200), and measure() lets
 * AdjustGui work out the screen factors that some layouts multiply by. A test then either steps
 * past the layout's delay or calls the layout method directly, and compares scale, clip range and
 * offset with values worked out by hand. Where factors matter, measure() has to run before the
 * layout does.
 */
#include <gtest/gtest.h>

#include "ScreensTest.h"
#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "engine/ui/UiPanel.h"
#include "screens/AdjustGui.h"
#include "screens/BBFull.h"
#include "screens/GCountAndAiUI.h"
#include "screens/PanelAll.h"
#include "screens/ScrollViewPanel.h"
#include "screens/SubPanelPosition.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using screentest::ScreensTest;

// Compares with a tolerance because world positions and scales are products of several float
// transforms.
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class PanelsTest : public ScreensTest {
protected:
    // The size is set before the component is added, so that AdjustGui measures this one. 1280 x
    // 720 gives the factors (1.6, 1.5) and 1600 x 960 gives (2, 2), both relative to 800 x 480.
    void measure(int width, int height) {
        engine::Device::setScreenSize(width, height);
        w().createObject("Adjust").addComponent<AdjustGui>();
    }
    // Root -> "Panel" (scaled (4, 2, 0.5), a clipped panel) -> "Item".
    engine::UiPanel& makePanel() {
        engine::Object& root = w().createObject("Root");
        root.transform().setLocalScale({2, 2, 2});
        engine::Object& panelObj = w().createObject("Panel", &root);
        panelObj.transform().setLocalScale({2, 1, 0.25f});  // world (4, 2, 0.5)
        auto& panel = panelObj.addComponent<engine::UiPanel>();
        panel.clipping = true;
        panel.clipRange = {10, 20, 300, 200};
        engine::Object& item = w().createObject("Item", &panelObj);
        // Under the world scale (4, 2, 0.5) this puts the item at (4, 2, 0). If the panel were
        // rescaled to 0.5 with the item still attached, the item would slide to (0.5, 0.5, 0),
        // which the tests would notice.
        item.transform().setLocalPosition({1, 1, 0});
        return panel;
    }
};

TEST_F(PanelsTest, SubPanelsMakeTheirScaleUniformHalfASecondAfterTheFirstFrame) {
    enum Kind { One, Two, Three };
    struct Case {
        Kind kind;
        Vec3 worldScale;
        Vec4 clip;
    };
    // The x ratio or factor applies to the first and third clip values, the y one to the second
    // and fourth. One: 10 * 8 = 80, 20 * 4 = 80, 300 * 8 = 2400, 200 * 4 = 800. Two changes only
    // the scale. Three: 10 * 1.6 = 16, 20 * 1.5 = 30, 300 * 1.6 = 480, 200 * 1.5 = 300.
    const Case cases[] = {
        // Ratios to z: x 8, y 4; the clip range follows them.
        {One, {0.5f, 0.5f, 0.5f}, {80, 80, 2400, 800}},
        {Two, {0.5f, 0.5f, 0.5f}, {10, 20, 300, 200}},
        // Scale kept; the clip range grows with the screen (1.6, 1.5).
        {Three, {4, 2, 0.5f}, {16, 30, 480, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new world for each case, so that find("Root") cannot return the tree of the case
        // before.
        world.emplace();
        measure(1280, 720);
        engine::UiPanel& panel = makePanel();
        engine::Object& item = *panel.object().findChild("Item");
        // Taken before the component is added, as the reference for the checks after the layout.
        Vec3 itemWorld = item.transform().position();
        Vec3 itemScale = item.transform().lossyScale();
        if (c.kind == One) panel.object().addComponent<SubPanelPosition>().PanelScript = &panel;
        if (c.kind == Two) panel.object().addComponent<SubPanelPosition2>().PanelScript = &panel;
        if (c.kind == Three) panel.object().addComponent<SubPanelPosition3>().PanelScript = &panel;

        // The delay counts from the first frame, so the fifth step is only 0.4 s in; the seventh
        // is 0.6 s in and past it.
        steps(5, 0.1f);  // not yet: the layout may still be settling
        EXPECT_EQ(panel.clipRange, Vec4(10, 20, 300, 200));
        steps(2, 0.1f);
        expectNear(panel.transform().lossyScale(), c.worldScale);
        EXPECT_EQ(panel.clipRange, c.clip);
        // The panel is back in place, and its content did not move or grow.
        EXPECT_EQ(panel.object().parent(), w().find("Root"));
        EXPECT_EQ(item.parent(), &panel.object());
        expectNear(item.transform().position(), itemWorld);
        expectNear(item.transform().lossyScale(), itemScale);
    }
}

// Calls SetPanel() directly, without a delay or a measured screen, because these ratios come from
// the panel's own world scale: 4 / 0.5 = 8 and 2 / 0.5 = 4, with z as the uniform size.
TEST_F(PanelsTest, SubPanelRemembersItsRatiosAndKeepsItsSiblingPlaces) {
    engine::UiPanel& panel = makePanel();
    engine::Object& root = *w().find("Root");
    // With a sibling behind it, a panel that was detached and simply appended again would end up
    // at index 1 instead of 0.
    w().createObject("After", &root);
    // A second child does the same for the content: Item has to return in front of it.
    w().createObject("Later", &panel.object());
    auto& sub = panel.object().addComponent<SubPanelPosition>();
    sub.SetPanel();
    EXPECT_FLOAT_EQ(sub.rateX, 8);
    EXPECT_FLOAT_EQ(sub.rateY, 4);
    EXPECT_FLOAT_EQ(sub.ScaleSize, 0.5f);
    EXPECT_EQ(sub.parent.get(), &root);
    EXPECT_EQ(sub.child.get(), panel.object().findChild("Item"));
    EXPECT_EQ(panel.transform().siblingIndex(), 0);
    EXPECT_EQ(panel.object().children().front()->name(), "Item");
}

TEST_F(PanelsTest, ScrollPanelFitsItsClipOneSecondAfterTheFirstFrame) {
    measure(1600, 960);
    engine::UiPanel& panel = makePanel();
    engine::Object& anchor = w().createObject("Anchor");
    anchor.transform().setPosition({40, 10, 0});
    auto& scroll = panel.object().addComponent<ScrollViewPanel>();
    scroll.tTran = &anchor;
    engine::LogCapture log;

    // The ninth step is 0.8 s after the first frame, still short of the one-second delay; three
    // more reach 1.1 s.
    steps(9, 0.1f);
    EXPECT_EQ(panel.clipRange, Vec4(10, 20, 300, 200));
    steps(3, 0.1f);
    // Only the size grows with the factors, 300 * 2 and 200 * 2; the centre stays at (10, 20),
    // whereas SubPanelPosition3 scales all four values.
    EXPECT_EQ(panel.clipRange, Vec4(10, 20, 600, 400));
    EXPECT_EQ(panel.clipOffset, engine::Vec2(10, 5));  // anchor / world scale (4, 2)
    EXPECT_TRUE(log.contains("AdjustGui.xScal:2"));
}

TEST_F(PanelsTest, ScrollPanelShrunkToNothingKeepsAFiniteOffset) {
    measure(1600, 960);
    engine::UiPanel& panel = makePanel();
    // A value other than zero, so that an offset that was kept can be told from one that was
    // reset.
    panel.clipOffset = {3, 4};
    // The offset is the anchor position divided by the world scale, so a scale of zero would give
    // a value that is not finite. The layout must then keep the old offset and still grow the clip
    // range.
    panel.transform().setLocalScale({0, 0, 0});
    auto& scroll = panel.object().addComponent<ScrollViewPanel>();
    scroll.tTran = &w().createObject("Anchor");
    scroll.AdjustSoftClip();
    EXPECT_EQ(panel.clipRange, Vec4(10, 20, 600, 400));
    EXPECT_EQ(panel.clipOffset, engine::Vec2(3, 4));
}

// Leaves out measure(), so the screen factors are still 0 when both layouts run.
TEST_F(PanelsTest, ClipRangesStayBeforeTheScreenIsMeasured) {
    engine::UiPanel& panel = makePanel();
    engine::Object& anchor = w().createObject("Anchor");
    anchor.transform().setPosition({40, 10, 0});
    auto& scroll = panel.object().addComponent<ScrollViewPanel>();
    scroll.tTran = &anchor;
    auto& sub = panel.object().addComponent<SubPanelPosition3>();
    sub.PanelScript = &panel;
    engine::LogCapture log;

    // Both layouts act on the same panel, so the one range check below covers the two of them.
    scroll.AdjustSoftClip();
    sub.SetPanel();
    EXPECT_EQ(panel.clipRange, Vec4(10, 20, 300, 200)) << "factors of 0 would clip everything away";
    EXPECT_EQ(panel.clipOffset, engine::Vec2(10, 5)) << "the offset does not depend on the factors";
    EXPECT_TRUE(log.containsPart("not measured"));
}

TEST_F(PanelsTest, BillboardFacesTheMainCameraAndRollsAboutTheLineOfSight) {
    engine::Object& camera = w().createObject("MainCamera");
    camera.transform().setPosition({0, 0, 10});
    engine::Object& board = w().createObject("Board");
    auto& bb = board.addComponent<BBFull>();
    bb.RotSpeed = 90;
    // The board is at the origin and the camera at z = 10, so facing it means a forward of (0, 0,
    // 1).
    w().step(0.02f);
    EXPECT_EQ(bb.Camera_.get(), &camera);
    expectNear(board.transform().forward(), {0, 0, 1});

    w().step(1.0f / 3.0f);
    // The angle adds up over both steps: 90 * 0.353 is about 31.8 degrees. The cosine of that is
    // about 0.85, which is why right.x has to be below 0.9.
    EXPECT_NEAR(bb.Rot, 90 * (0.02f + 1.0f / 3.0f), 1e-3f);
    expectNear(board.transform().forward(), {0, 0, 1});
    // The roll: after the turn about the line of sight, right is no longer x.
    EXPECT_LT(board.transform().right().x, 0.9f);
}

TEST_F(PanelsTest, PanelRootIsTheFirstActivePanelAll) {
    EXPECT_EQ(PanelAll::GetPanelAll(), nullptr);
    engine::Object& off = w().createObject("Off");
    off.addComponent<PanelAll>();
    // The inactive panel is created first, so a lookup that ignored the active flag would return
    // it.
    off.setActive(false);
    engine::Object& root = w().createObject("PanelAll");
    root.addComponent<PanelAll>();
    EXPECT_EQ(PanelAll::GetPanelAll(), &root.transform());
}

TEST_F(PanelsTest, EnemyCountPanelHidesOnItsFirstFrame) {
    engine::Object& panel = w().createObject("SettingPanel");
    engine::Object& o = w().createObjectUnawake("GCountAndAiUI");
    // As a scene file sets it.
    const auto* field = GCountAndAiUI::staticClass().findField("settingGCAIUI");
    ASSERT_NE(field, nullptr);
    auto& ui = o.addComponent<GCountAndAiUI>();
    // Set through the class's field table while the object is still unawake, so the component has
    // its panel before its first frame.
    field->setObject(ui, &panel);
    w().wake(o);
    EXPECT_TRUE(panel.activeSelf());
    w().step(0.02f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(GCountAndAiUI::gCountAndAiUI.get(), &ui);
    // The first frame closed the panel, so it is opened by hand to give the call with false
    // something to hide.
    panel.setActive(true);
    ui.ShowQAiCountSetting(true);  // nothing opens it
    EXPECT_TRUE(panel.activeSelf());
    ui.ShowQAiCountSetting(false);
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace

/*
 * Checks how canvas images and icons adapt when the screen differs from the 800x480 reference.
 * AdjustGui measures the screen into its static factors and rescales the images, and SFY later
 * reads that measurement to correct an object's scale. The order matters: set the screen size,
 * create the images, add AdjustGui, and only then step an SFY.
 */
#include <gtest/gtest.h>

#include "ScreensTest.h"
#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "engine/ui/Canvas.h"
#include "screens/AdjustGui.h"
#include "screens/SFY.h"

namespace {

using screentest::ScreensTest;

class AdjustTest : public ScreensTest {
protected:
    // A canvas image whose rectangle is `r` (relative to its pivot), pinned
    // at the canvas centre.
    engine::CanvasRect& makeImage(const std::string& name, engine::Rect r, bool tagged = true) {
        // The canvas is made on the first call and shared by later ones, so a test that replaces
        // the world must clear this pointer.
        if (!canvas) canvas = &w().createObject("Canvas").addComponent<engine::Canvas>();
        engine::Object& o = w().createObject(name, &canvas->object());
        auto& rect = o.addComponent<engine::CanvasRect>();
        rect.sizeDelta = {r.width, r.height};
        // Moves the pivot so that the rectangle's corner lands at r.x, r.y from the anchor: {10,
        // 20, 100, 40} gives a pivot of (-0.1, -0.5), and 0.1 * 100 = 10, 0.5 * 40 = 20. Width and
        // height must not be zero.
        rect.pivot = {-r.x / r.width, -r.y / r.height};
        o.addComponent<engine::CanvasImage>();
        if (tagged) o.setTag("GUI");
        return rect;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(AdjustTest, FactorsAndImagesFollowTheScreen) {
    struct Case {
        int width, height;
        float xScale, yScale;
        const char* image;
        engine::Rect before, after;
    };
    const Case cases[] = {
        {800, 480, 1, 1, "Button", {10, 20, 100, 40}, {10, 20, 100, 40}},
        {1600, 960, 2, 2, "Button", {10, 20, 100, 40}, {20, 40, 200, 80}},
        // Square images keep their shape: the height follows the width.
        {1280, 720, 1.6f, 1.5f, "Crosshair", {10, 20, 40, 40}, {16, 30, 64, 64}},
        {1280, 720, 1.6f, 1.5f, "Button", {10, 20, 100, 40}, {16, 30, 160, 60}},
        // So do the "Arm" images, square or not.
        {1280, 720, 1.6f, 1.5f, "ArmLeft", {0, 0, 100, 40}, {0, 0, 160, 64}},
        // Never smaller than one unit.
        {240, 144, 0.3f, 0.3f, "Dot", {0, 0, 2, 3}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.image);
        // Replacing the world destroys the last case's objects, the cached canvas among them.
        world.emplace();
        canvas = nullptr;
        engine::Device::setScreenSize(c.width, c.height);
        engine::CanvasRect& rect = makeImage(c.image, c.before);

        // The checks follow without a step, so adding the component must itself measure and
        // rescale.
        w().createObject("Adjust").addComponent<AdjustGui>();
        EXPECT_FLOAT_EQ(AdjustGui::xScale, c.xScale);
        EXPECT_FLOAT_EQ(AdjustGui::yScale, c.yScale);
        // The corners' offsets from the anchors are the rescaled rectangle.
        EXPECT_FLOAT_EQ(rect.offsetMin().x, c.after.x);
        // The offset keeps the height factor even where the size does not: the Crosshair's y is 20
        // * 1.5 = 30, while its height is 40 * 1.6 = 64.
        EXPECT_FLOAT_EQ(rect.offsetMin().y, c.after.y);
        EXPECT_FLOAT_EQ(rect.offsetMax().x, c.after.xMax());
        EXPECT_FLOAT_EQ(rect.offsetMax().y, c.after.yMax());
        EXPECT_FLOAT_EQ(rect.size().x, c.after.width);
        EXPECT_FLOAT_EQ(rect.size().y, c.after.height);
    }
}

TEST_F(AdjustTest, OnlyActiveImagesTaggedGuiAreRescaled) {
    engine::Device::setScreenSize(1600, 960);
    engine::CanvasRect& untagged = makeImage("Logo", {0, 0, 100, 40}, false);
    engine::CanvasRect& hidden = makeImage("Hidden", {0, 0, 100, 40});
    // Must be hidden before AdjustGui is added, because the rescaling happens at that moment.
    hidden.object().setActive(false);
    w().createObject("Adjust").addComponent<AdjustGui>();
    EXPECT_EQ(untagged.size(), engine::Vec2(100, 40));
    EXPECT_EQ(hidden.size(), engine::Vec2(100, 40));
}

TEST_F(AdjustTest, SfyUndoesTheStretchOfTheAxisThatGrewLess) {
    struct Case {
        int width, height;
        engine::Vec3 scale;
    };
    const Case cases[] = {
        {1280, 720, {0.9375f, 2, 3}},  // wider than the reference: x set to 1.5 / 1.6
        {800, 600, {1, 1.6f, 3}},      // taller: y multiplied by 1 / 1.25
        {1600, 960, {1, 2, 3}},        // the same shape: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        world.emplace();
        engine::Device::setScreenSize(c.width, c.height);
        w().createObject("Adjust").addComponent<AdjustGui>();
        engine::Object& o = w().createObject("Icon");
        // Three different values show which axis changed: at 800x600 the factors are 1 and 1.25,
        // so y goes from 2 to 1.6 while x and z stay.
        o.transform().setLocalScale({1, 2, 3});
        o.addComponent<SFY>();
        w().step(0.02f);
        EXPECT_FLOAT_EQ(o.transform().localScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(o.transform().localScale().y, c.scale.y);
        EXPECT_FLOAT_EQ(o.transform().localScale().z, c.scale.z);
    }
}

TEST_F(AdjustTest, SfyBeforeTheScreenIsMeasuredLeavesTheScale) {
    engine::Object& o = w().createObject("Icon");
    o.addComponent<SFY>();
    // Has to be alive during the step, which is when the message is logged.
    engine::LogCapture log;
    w().step(0.02f);
    EXPECT_EQ(o.transform().localScale(), engine::Vec3(1, 1, 1));
    EXPECT_TRUE(log.containsPart("not measured"));
}

}  // namespace

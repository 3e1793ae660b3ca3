/*
 * Checks how a panel with UItransform pops in when activated, and what UIManager publishes and
 * logs. A panel is moved off the origin while inactive, then activated, and its scale, alpha and
 * position are read after each stepped frame. The effect is drawn from engine::Random at
 * activation, so the tests script or seed the generator before calling setActive(true). Progress
 * depends on the elapsed time of the latest frame, so the number and length of steps before an
 * activation matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreensTest.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/UiPanel.h"
#include "screens/UIManager.h"
#include "screens/UItransform.h"

namespace {

using engine::Vec3;
using screentest::ScreensTest;

class TransitionTest : public ScreensTest {
protected:
    // An inactive panel away from the origin; its components are created at
    // its first activation.
    engine::Object& makePanel() {
        engine::Object& o = w().createObject("StorePanel");
        o.setActive(false);
        o.addComponent<engine::UiPanel>();
        o.addComponent<UItransform>();
        o.transform().setPosition({3, 4, 0});
        return o;
    }
    static float alpha(engine::Object& o) { return o.getComponent<engine::UiPanel>()->alpha(); }
};

void expectScale(engine::Object& o, Vec3 s) {
    Vec3 got = o.transform().localScale();
    EXPECT_NEAR(got.x, s.x, 1e-5f);
    EXPECT_NEAR(got.y, s.y, 1e-5f);
    EXPECT_NEAR(got.z, s.z, 1e-5f);
}

// With 0.1 s frames: steps at t = 0.3 (on activation), 0.6, 0.9 and 1.2, the
// last clamped to full size; the panel fades in with t.
TEST_F(TransitionTest, PopInGrowsByTheChosenEffect) {
    struct Case {
        int choice;
        std::vector<Vec3> scales;  // on activation, then after each frame
    };
    const Case cases[] = {
        {UItransform::Grow, {{0.3f, 0.3f, 0.3f}, {0.6f, 0.6f, 0.6f}, {0.9f, 0.9f, 0.9f}, {1, 1, 1}, {1, 1, 1}}},
        {UItransform::Widen, {{0.3f, 1, 1}, {0.6f, 1, 1}, {0.9f, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
        {UItransform::Heighten, {{1, 0.3f, 1}, {1, 0.6f, 1}, {1, 0.9f, 1}, {1, 1, 1}, {1, 1, 1}}},
    };
    const float alphas[] = {0.3f, 0.6f, 0.9f, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // A fresh world per case, so no panel or frame time carries over from the previous effect.
        world.emplace();
        engine::Object& panel = makePanel();
        // This frame gives the activation its elapsed time: the pop-in advances 3 per second, so
        // 0.1 s puts it at 0.3 at once. Without it the first step would be 0.
        w().step(0.1f);
        engine::Random::scriptInts({c.choice});

        panel.setActive(true);
        for (std::size_t i = 0; i < c.scales.size(); ++i) {
            SCOPED_TRACE(i);
            if (i > 0) w().step(0.1f);
            expectScale(panel, c.scales[i]);
            EXPECT_NEAR(alpha(panel), alphas[i], 1e-5f);
            // It comes to rest at the origin when the routine next sees it at full size.
            EXPECT_EQ(panel.transform().position() == Vec3(0, 0, 0), i >= 4);
        }
    }
}

TEST_F(TransitionTest, TheEffectIsChosenAtRandomAmongThree) {
    engine::Object& panel = makePanel();
    w().step(0.1f);
    engine::Random::seed(7);
    // Drawing the sequence first and seeding again with 7 lets the panel repeat it. This holds
    // only while an activation draws exactly one integer from the same range; another draw would
    // shift each later choice.
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(engine::Random::range(0, 3));
    engine::Random::seed(7);
    for (int choice : expected) {
        panel.setActive(true);
        // The scale is 0.3 of the way from the start to full size: Widen starts at (0, 1, 1) and
        // so shows (0.3, 1, 1).
        expectScale(panel, UItransform::startScale(choice) + (Vec3(1) - UItransform::startScale(choice)) * 0.3f);
        panel.setActive(false);
    }
}

TEST_F(TransitionTest, DeactivationResetsSoEveryActivationPopsInFromNothing) {
    engine::Object& panel = makePanel();
    panel.setActive(true);
    EXPECT_FLOAT_EQ(alpha(panel), 0) << "created transparent, and the first frame has no elapsed time";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::Random::scriptInts({UItransform::Grow});
        w().step(0.1f);
        // The first round interrupts the pop-in at 0.3, the second at 0.9, since it inherits the
        // 0.6 reached at the end of the first.
        panel.setActive(false);
        expectScale(panel, {0, 0, 0});
        EXPECT_FLOAT_EQ(alpha(panel), 0);
        EXPECT_EQ(panel.transform().position(), Vec3(0, 0, 0));
        // Moved away again so that the next round's origin check proves a new reset.
        panel.transform().setPosition({3, 4, 0});

        engine::Random::scriptInts({UItransform::Grow});
        panel.setActive(true);
        expectScale(panel, {0.3f, 0.3f, 0.3f});
        // Deactivated halfway, the pop-in stops; the next one starts over.
        w().step(0.1f);
        expectScale(panel, {0.6f, 0.6f, 0.6f});
    }
}

TEST_F(TransitionTest, ManagerPublishesItselfWithEveryPanelDoneAndReportsTheFlags) {
    auto& m = w().createObject("UIManager").addComponent<UIManager>();
    // Instance is already set when addComponent returns; no frame has been stepped.
    EXPECT_EQ(UIManager::Instance.get(), &m);
    for (bool done : {m.menuComplete, m.storeComplete, m.mapComplete, m.weaponComplete, m.setComplete, m.shopComplete,
                      m.defneseComplete, m.levelComplete})
        EXPECT_TRUE(done);
    m.storeComplete = false;
    // Capturing starts after the manager is created, so the line count below covers Cons() alone.
    engine::LogCapture log;
    m.Cons();
    EXPECT_TRUE(log.contains("menuComplete-----True"));
    EXPECT_TRUE(log.contains("storeComplete-----False"));
    EXPECT_TRUE(log.contains("defneseComplete-----True"));
    EXPECT_EQ(log.lines().size(), 7u);
    EXPECT_EQ(log.lines().front().level, engine::LogLevel::Error);
}

}  // namespace

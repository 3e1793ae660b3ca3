/*
 * Checks a crosshair of four bars: the smallest size of a bar, how far movement and held fire push
 * the bars out, and when the canvas is drawn. The fixture hangs the bars under one canvas, hands
 * them to an ArmR and runs one frame, so the tests start with the bars already set up. They then
 * change shared state (player speed, fire flag, time scale, level-over flag) and read the bar
 * positions or the canvas back.
 */
#include <gtest/gtest.h>

#include "PlayerTest.h"
#include "engine/ui/Canvas.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "modes/GameManagerR.h"
#include "player/ArmR.h"
#include "player/FireBtnClick.h"
#include "player/PlayerRManager.h"

namespace {

class CrosshairTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Object& arms = w().createObject("Arms");
        canvas = &arms.addComponent<engine::Canvas>();
        for (int i = 0; i < 4; ++i) {
            engine::Object& bar = w().createObject("Bar" + std::to_string(i), &arms);
            auto& r = bar.addComponent<engine::CanvasRect>();
            // Each thin side, 0.2 or 0.3, is below one pixel, so the one-pixel minimum has
            // something to raise.
            r.sizeDelta = i < 2 ? engine::Vec2{2, 0.2f} : engine::Vec2{0.3f, 2};
            bars[i] = &r;
        }
        arm = &arms.addComponent<ArmR>();
        for (auto* b : bars) arm->arms.emplace_back(b);
        frames(1);
    }
    float along(int i) const { return i < 2 ? bars[i]->anchoredPosition.y : bars[i]->anchoredPosition.x; }

    engine::Canvas* canvas = nullptr;
    engine::CanvasRect* bars[4] = {};
    ArmR* arm = nullptr;
};

TEST_F(CrosshairTest, StartAimsAtTheCentreAndKeepsEveryBarAtLeastAPixel) {
    EXPECT_EQ(arm->armVec3, engine::Vec3(400, 240, 0));
    EXPECT_FLOAT_EQ(ArmR::lSize, 30);
    // Bars 0 and 1 were 0.2 high, bars 2 and 3 0.3 wide.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(i < 2 ? bars[i]->size().y : bars[i]->size().x, 1.0f) << i;
    EXPECT_FLOAT_EQ(bars[0]->size().x, 2) << "the long side is left alone";
}

TEST_F(CrosshairTest, MovingOpensTheBarsStandingStillClosesThemAndLongFramesLandOnTarget) {
    PlayerRManager::player->moveSpeed = 6;
    w().step(0.1f);  // interpolation factor 20 x 0.1 is limited to 1
    arm->UpdateArm();
    const float expected[4] = {30, -30, -30, 30};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(along(i), expected[i]) << i;

    PlayerRManager::player->moveSpeed = 0;
    // At factor 20 each 1/60 s update closes about a third of the gap, so 120 of them bring 30
    // practically to 0.
    for (int i = 0; i < 120; ++i) {
        w().step(1.0f / 60);
        arm->UpdateArm();
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(along(i), 0, 1e-3) << i;
}

TEST_F(CrosshairTest, HeldFireOpensInPulses) {
    FireBtnClick::bPressedFireBtn = true;
    PlayerRManager::player->moveSpeed = 0;
    arm->UpdateArm();
    EXPECT_FLOAT_EQ(arm->fireTime, ArmR::kFirePulse);
    const float opened = along(0);
    EXPECT_GT(opened, 0);
    frames(1);
    arm->UpdateArm();  // inside the pulse: closing
    EXPECT_LT(along(0), opened);
    EXPECT_LT(arm->fireTime, ArmR::kFirePulse);
}

TEST_F(CrosshairTest, CanvasIsOffWhilePausedOrOnceTheLevelIsOver) {
    struct Case {
        float timeScale;
        bool over, on;
    };
    // Either condition alone turns the canvas off: time scale 0 with the level running, or normal
    // time with the level over.
    for (const Case c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}}) {
        engine::Time::setTimeScale(c.timeScale);
        LevelState::over = c.over;
        frames(1);
        EXPECT_EQ(canvas->enabled(), c.on) << c.timeScale << " " << c.over;
    }
}

}  // namespace

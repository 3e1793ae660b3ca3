// The pause screen on the authored layout: freezing, the look settings,
// resume and leaving for the menu.
#include <gtest/gtest.h>

#include "HudTest.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "screens/BtnClick.h"
#include "screens/PauseUI.h"
#include "screens/PlayUI.h"

namespace hudtest {
namespace {

using PauseTest = HudTest;

// The scale is linear, value = 0.2 + 2 * position, so position 0.15 gives 0.2 + 0.3 = 0.5. Each
// row is checked in both directions, so changing ValueOf or SliderOf alone fails here.
TEST_F(PauseTest, SliderPositionsMapOntoTheLookSettings) {
    struct Case {
        float position, value;
    } cases[] = {{0, 0.2f}, {1, 2.2f}, {0.15f, 0.5f}, {0.5f, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_NEAR(PauseUI::ValueOf(c.position), c.value, 1e-5);
        EXPECT_NEAR(PauseUI::SliderOf(c.value), c.position, 1e-5);
    }
}

TEST_F(PauseTest, PauseFreezesTheLevelAndResumeSavesTheSettings) {
    click("Pause");
    EXPECT_EQ(GameR::gameState, GameState::PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(pause->qPause->activeSelf());
    EXPECT_NEAR(pause->sensitivity->value(), 0.15f, 1e-5);  // the default 0.5
    EXPECT_EQ(text("HUD/Pause/QPause/Sensitivity/Value"), "0.50");

    // Position 0.4 is 0.2 + 2 * 0.4 = 1.0 and position 1 is the top, 2.2. setValue alone must
    // reach GameR and the label while the game is still paused; the stored keys wait for Resume.
    pause->sensitivity->setValue(0.4f);
    pause->smoothSpeedSlider->setValue(1);
    EXPECT_NEAR(GameR::sensitivityValue, 1.0f, 1e-5);
    EXPECT_NEAR(GameR::smoothSpeed, 2.2f, 1e-5);
    EXPECT_EQ(text("HUD/Pause/QPause/Smooth/Value"), "2.20");
    EXPECT_FALSE(engine::Prefs::hasKey("sensitivity")) << "saved on Resume only";

    click("Resume");
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(pause->qPause->activeSelf());
    EXPECT_NEAR(engine::Prefs::getFloat("sensitivity"), 1.0f, 1e-5);
    EXPECT_NEAR(engine::Prefs::getFloat("smoothSpeed"), 2.2f, 1e-5);
}

class PauseLeaveTest : public HudTest, public ::testing::WithParamInterface<bool> {};

// Both runs enter the pause by the back key; the parameter only picks how it is left.
TEST_P(PauseLeaveTest, ExitAndTheBackKeyLeaveForTheMenuWithoutSavingTheSettings) {
    const bool backKey = GetParam();
    {
        input().backKey();  // in play, the back key pauses
        steps(2);
        ASSERT_EQ(GameR::gameState, GameState::PAUSE);
        // Moves the setting off its default, so a save made on the way out would show up in the
        // hasKey check below.
        pause->sensitivity->setValue(1);
        if (backKey) {
            input().backKey();
            steps(2);
        } else {
            click("Exit");
        }
        EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(pause->load->activeSelf());
        // Fatal on failure, because the next line dereferences async.
        ASSERT_TRUE(GameR::async);
        EXPECT_EQ(GameR::async->sceneName(), "UI2");
        EXPECT_FALSE(engine::Prefs::hasKey("sensitivity"));
        // A click during the load changes nothing.
        BtnClick::btnname = "Resume";
        // Called directly with the name set by hand, so the handler itself has to ignore Resume in
        // state PROGRESS; otherwise play would restart with the menu load under way.
        pause->PauseBtnResponse();
        EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    }
}

INSTANTIATE_TEST_SUITE_P(ExitOrBackKey, PauseLeaveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BackKey" : "ExitButton"; });

}  // namespace
}  // namespace hudtest

/*
 * Plays scripted finger touches through the stick and checks what comes out: which finger is held,
 * where the base and knob are drawn, the deflection, and the direction tests. A touch passes from
 * the fake input to the stick when frames run, while the direction tests read the stick's position
 * the moment they are called. The area limits and the look-down flag are settled while the
 * controls are being built, so screen size, map and level have to be chosen before build().
 * Further tests cover the spawn point arithmetic behind the look-down check and the flags set by
 * the fire button and the zoom slider.
 */
#include <gtest/gtest.h>

#include "PlayerTest.h"
#include "enemies/GangsterManagerS.h"
#include "engine/io/Files.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/MapManagerR.h"
#include "modes/GameManagerR.h"
#include "player/FireBtnClick.h"
#include "player/Joystick.h"
#include "player/MoveR.h"

using engine::Vec2;

namespace {

// Holds the stick, its two pictures and the movement component. Nothing is built in SetUp, because
// several tests must change the screen or the level first.
class TouchControlsTest : public playertest::PlayerTest {
protected:
    // The stick (base "StickBg" beside the knob) and the controls on the rig.
    void build() {
        engine::Object& stickRoot = w().createObject("Stick");
        engine::Object& bg = w().createObject("StickBg", &stickRoot);
        bgImage = &bg.addComponent<engine::UiSprite>();
        engine::Object& knob = w().createObject("Knob", &stickRoot);
        knobImage = &knob.addComponent<engine::UiSprite>();
        stick = &knob.addComponent<Joystick>();
        // Creating MoveR already fixes the area: AreaScalesWithTheScreen reads its limits straight
        // after build() with no frame in between.
        move = &games().addComponent<MoveR>();
        move->leftJoystick = stick;
        move->joyStickBg = bgImage;
        move->joyStick = knobImage;
    }
    // Where on the screen a picture of the stick is drawn, in pixels.
    static Vec2 drawnAt(const engine::Object& o) {
        // The 1 in the fourth component makes the matrix's translation apply to the position; with
        // 0 the point would lose its offset.
        const glm::vec4 p = engine::UiLayout::worldToScreen(o) * glm::vec4(o.transform().position(), 1);
        return {p.x, p.y};
    }
    Vec2 knobAt() const { return drawnAt(stick->object()); }
    // build() does not assign stick->bg, so the tests call this after frames have run.
    Vec2 baseAt() const { return drawnAt(*stick->bg); }

    Joystick* stick = nullptr;
    MoveR* move = nullptr;
    engine::UiSprite* bgImage = nullptr;
    engine::UiSprite* knobImage = nullptr;
};

// The stick is drawn where the finger is, on every screen: the base where it
// went down, the knob under it up to 100 pixels away.
class StickOnScreen : public TouchControlsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Finger 1 lands at (100, 100) and is dragged 200 pixels right, twice the stick's reach. The knob
// stops 100 pixels out, at (200, 100), and the deflection is 1 instead of 2.
TEST_P(StickOnScreen, FingerInTheStickAreaCapturesAndDeflectionIsLimitedToOne) {
    // The size must be set before build(), since the area is worked out from it there.
    engine::Device::setScreenSize(GetParam().first, GetParam().second);
    build();
    input().touchDown(1, {100, 100});
    // The last argument is the delay in frames from now: the finger goes down in the first frame
    // and moves in the second, so the stick sees a capture and then a drag.
    input().touchMove(1, {300, 100}, 1);
    frames(3);
    EXPECT_EQ(stick->touchID, 1);
    EXPECT_LT(glm::distance(baseAt(), Vec2(100, 100)), 0.01f);
    EXPECT_LT(glm::distance(knobAt(), Vec2(200, 100)), 0.01f);  // pulled back to 100 pixels from the base
    EXPECT_FLOAT_EQ(stick->position.x, 1);
    EXPECT_NEAR(stick->position.y, 0, 1e-4f);
    EXPECT_TRUE(move->bRight());
    // A purely sideways drag must not count as forward as well; the direction tests pick one axis.
    EXPECT_FALSE(move->bForward());
    input().touchUp(1);
    frames(2);
    EXPECT_LT(glm::distance(knobAt(), baseAt()), 0.01f) << "the knob goes back to the base";
}

INSTANTIATE_TEST_SUITE_P(Screens, StickOnScreen,
                         ::testing::Values(std::pair{800, 480}, std::pair{1280, 720}, std::pair{2340, 1080}),
                         [](const auto& info) {
                             // Gives test names such as 800x480. GoogleTest takes no punctuation
                             // in a parameter name, so the two numbers are joined by a letter.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// The first two cases lie one pixel beyond the limits, 281 against 280 and 301 against 300;
// EdgeOfTheAreaStillCaptures covers the limits themselves. The other two land well inside the area
// and are refused because of the slider or the pause.
TEST_F(TouchControlsTest, TouchesOutsideTheAreaOrWhileTheSliderIsHeldNeverCapture) {
    struct Case {
        const char* name;
        Vec2 down;
        bool sliderHeld;
        int state;
    };
    const Case cases[] = {
        {"right of the stick area", {281, 100}, false, GameState::GAMEPLAY},
        {"above the stick area", {100, 301}, false, GameState::GAMEPLAY},
        {"zoom slider held", {100, 100}, true, GameState::GAMEPLAY},
        {"paused", {100, 100}, false, GameState::PAUSE},
    };
    build();
    // A new id per case keeps a touch from being taken for the previous case's finger.
    int finger = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slider flag and the game state are statics that outlive a loop turn, so both are
        // written for each case, including the ones that need the ordinary value.
        CameraSliderClick::bClickCameraSlider = c.sliderHeld;
        GameR::gameState = c.state;
        input().touchDown(finger, c.down);
        input().touchMove(finger, c.down + Vec2(50, 50), 1);
        input().touchUp(finger, 2);
        // Two frames play the press and the move but not yet the lift, so the checks run while the
        // finger is still down.
        frames(2);
        EXPECT_EQ(stick->touchID, -1);
        EXPECT_EQ(stick->position, Vec2(0, 0));
        // Plays the lift queued for the third frame, so that no finger is left down when the next
        // case starts.
        frames(2);
        ++finger;
    }
}

// Both limits belong to the area: a finger exactly on its corner, x 280 and y 300, is taken.
TEST_F(TouchControlsTest, EdgeOfTheAreaStillCaptures) {
    build();
    input().touchDown(4, {280, 300});
    frames(1);
    EXPECT_EQ(stick->touchID, 4);
}

TEST_F(TouchControlsTest, TwoFingersDownTogetherTheStickTakesTheOneInItsArea) {
    build();
    // The stick's finger is not the last touch of the frame.
    input().touchDown(2, {120, 80});
    // Lands to the right of the area. Its later move of 100 pixels sideways must not leak into the
    // stick, which is why position.x is expected to stay 0.
    input().touchDown(3, {600, 200});
    input().touchMove(2, {120, 130}, 1);
    input().touchMove(3, {700, 200}, 1);
    frames(3);
    EXPECT_EQ(stick->touchID, 2);
    // From y 80 to y 130 is 50 of the 100 pixels of reach, hence 0.5.
    EXPECT_FLOAT_EQ(stick->position.y, 0.5f);
    EXPECT_FLOAT_EQ(stick->position.x, 0);
    EXPECT_TRUE(move->bForward());
}

TEST_F(TouchControlsTest, LiftedFingerFreesTheStickEvenWhenItsIdComesBackElsewhere) {
    build();
    input().touchDown(1, {100, 100});
    input().touchMove(1, {100, 40}, 1);
    input().touchUp(1, 2);
    input().touchDown(1, {600, 300}, 3);  // the same id, on the look side
    input().touchMove(1, {650, 300}, 4);
    // Plays the press and the move only: 60 pixels down out of 100 gives -0.6. The lift and the
    // second press are still waiting.
    frames(2);
    EXPECT_FLOAT_EQ(stick->position.y, -0.6f);
    // Plays the lift, the return of id 1 at (600, 300) and its move. A stick that went on
    // following the number 1 would still be held and deflected here.
    frames(4);
    EXPECT_EQ(stick->touchID, -1);
    EXPECT_LT(glm::distance(knobAt(), baseAt()), 0.01f);
    EXPECT_EQ(stick->position, Vec2(0, 0));
    EXPECT_LT(glm::distance(baseAt(), Vec2(100, 100)), 0.01f);  // the base stays where the finger went down

    // The next finger in the area captures again.
    input().touchDown(5, {50, 60});
    frames(1);
    EXPECT_EQ(stick->touchID, 5);
    EXPECT_LT(glm::distance(baseAt(), Vec2(50, 60)), 0.01f);
}

// The table fixes two rules. An axis counts from 0.01 on, so 0.009 gives no direction at all. The
// longer axis wins, with equal lengths going to the vertical: (-0.6, 0.5) is left, but (0.5, 0.5)
// is forward.
TEST_F(TouchControlsTest, DirectionTestsPickOneAxisAndTheVerticalWinsOnTheDiagonal) {
    struct Case {
        Vec2 p;
        bool forward, back, left, right;
    };
    const Case cases[] = {
        {{0, 0}, false, false, false, false},        {{0.009f, 0.009f}, false, false, false, false},
        {{0, 0.01f}, true, false, false, false},     {{0.5f, 0.5f}, true, false, false, false},
        {{-0.5f, -0.5f}, false, true, false, false}, {{-0.6f, 0.5f}, false, false, true, false},
        {{0.6f, -0.5f}, false, false, false, true},  {{-0.01f, 0}, false, false, true, false},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        // Written directly and tested without a frame, so neither touches nor the stick's own
        // update can change the value under test.
        stick->position = c.p;
        EXPECT_EQ(move->bForward(), c.forward);
        EXPECT_EQ(move->bBack(), c.back);
        EXPECT_EQ(move->bLeft(), c.left);
        EXPECT_EQ(move->bRight(), c.right);
    }
}

// Twice 800 by 480 doubles the limits that the edge tests use: 280 becomes 560 and 300 becomes
// 600.
TEST_F(TouchControlsTest, AreaScalesWithTheScreen) {
    engine::Device::setScreenSize(1600, 960);
    build();
    EXPECT_FLOAT_EQ(move->xLeftJoyStick, 560);
    EXPECT_FLOAT_EQ(move->yBtn, 600);
    EXPECT_FLOAT_EQ(move->xSS, 0.5f);
}

TEST_F(TouchControlsTest, LookDownSpawnPointNarrowsTheAreaAndNeverShowsTheStick) {
    // Map 1, sniper level 1: spawn point 0 looks down on the map.
    GameR::mapManager->curMapIndex1 = 1;
    // Level 1 gives index (1 - 1) % 9 = 0. It has to be chosen before build(), because
    // bLookDownMap is read right after it.
    GangsterManagerS::curSelectLevel = 1;
    ASSERT_TRUE(GameManagerR::IsLookDownPosition());
    build();
    EXPECT_TRUE(move->bLookDownMap);
    EXPECT_FLOAT_EQ(move->xLeftJoyStick, 65);
    // Both the press at x 30 and the move to x 60 stay inside the narrowed width of 65, so it is
    // the look-down point that refuses the stick and not the place of the touch.
    input().touchDown(1, {30, 100});
    input().touchMove(1, {60, 160}, 1);
    frames(3);
    EXPECT_EQ(stick->touchID, -1);
    EXPECT_EQ(stick->position, Vec2(0, 0));
    EXPECT_FALSE(bgImage->enabled());
    EXPECT_FALSE(knobImage->enabled());
}

// Levels count from 1 and points from 0, so the index is (level - 1) % count: level 12 of 9 points
// gives 11 % 9 = 2, and level 10 wraps to 0. Level 0 would leave -1 in C++, and a count of 0 would
// divide by zero; both must give 0.
TEST(PlayerPosIndex, IsANonNegativeRemainderAndZeroForNoLevelOrNoPoints) {
    struct Case {
        int level, count, index;
    };
    const Case cases[] = {
        {12, 9, 2}, {1, 9, 0}, {9, 9, 8}, {10, 9, 0}, {-1, 9, 0}, {0, 9, 0}, {5, 0, 0}, {-1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManagerR::PlayerPosIndex(c.level, c.count), c.index) << c.level << " mod " << c.count;
}

TEST_F(TouchControlsTest, LevelNeverChosenIsNoLookDownPointAndMapsWithoutPointsAreNone) {
    GameR::mapManager->curMapIndex1 = 3;  // spawn point 0 of map 3 looks down
    GangsterManagerS::curSelectLevel = 1;
    EXPECT_TRUE(GameManagerR::IsLookDownPosition());
    // PlayerPosIndex turns -1 into 0, and point 0 of this map does look down. The answer is still
    // false, so the unset level has to be told apart before the index is used.
    GangsterManagerS::curSelectLevel = -1;
    EXPECT_FALSE(GameManagerR::IsLookDownPosition());
    GameR::mapManager->curMapIndex1 = 5;  // no spawn points
    GangsterManagerS::curSelectLevel = 3;
    EXPECT_FALSE(GameManagerR::IsLookDownPosition());
    GameR::mapManager->curMapIndex1 = 9;  // outside the catalogue
    EXPECT_FALSE(GameManagerR::IsLookDownPosition());
}

TEST_F(TouchControlsTest, PressFlagsFollowTheButtonsPressClickAndRelease) {
    engine::Object& fire = w().createObject("Fire");
    auto& fireBtn = fire.addComponent<engine::UiButton>();
    fire.addComponent<FireBtnClick>();
    engine::Object& slider = w().createObject("Slider");
    auto& sliderBtn = slider.addComponent<engine::UiButton>();
    slider.addComponent<CameraSliderClick>();
    // The buttons reach the handlers by method name on their own object, so without these
    // listeners a press would leave the flags untouched.
    for (auto* b : {&fireBtn, &sliderBtn}) {
        b->onPress.add(b->object(), "OnPress");
        b->onRelease.add(b->object(), "OnRelease");
        b->onClick.add(b->object(), "OnClick");
    }

    fireBtn.press();
    EXPECT_TRUE(FireBtnClick::bPressedFireBtn);
    EXPECT_FALSE(CameraSliderClick::bClickCameraSlider);
    fireBtn.release();
    EXPECT_FALSE(FireBtnClick::bPressedFireBtn);

    sliderBtn.press();
    EXPECT_TRUE(CameraSliderClick::bClickCameraSlider);
    // A click alone clears the slider's flag; no release is sent here.
    sliderBtn.click();
    EXPECT_FALSE(CameraSliderClick::bClickCameraSlider);

    // Any of the three ways of letting go clears the flag.
    FireBtnClick handler;
    // The flag is raised again in each round, so a cleared flag can be credited to the one way
    // tried in that round.
    for (int way = 0; way < 3; ++way) {
        handler.OnPress(true);
        if (way == 0) handler.OnPress(false);
        if (way == 1) handler.OnClick();
        if (way == 2) handler.OnRelease();
        EXPECT_FALSE(FireBtnClick::bPressedFireBtn) << way;
    }
}

}  // namespace

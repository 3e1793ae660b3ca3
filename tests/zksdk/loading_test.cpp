/*
 * Checks the loading overlay through its life: Show puts it up with a loading text, the caller's
 * tips replace that text after five seconds, and it closes itself after six. A tap or Hide can end
 * it sooner, and a caller may pass a function that is called when its wait ends. Tests move time
 * with world.step and read the state from the one current instance. That instance belongs to the
 * scene and is null until a Show succeeds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "SdkTest.h"
#include "engine/core/Math.h"
#include "engine/data/Resources.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "zksdk/SdkLoading.h"

using ZkSDK::SdkLoading;

namespace {

class Loading : public sdktest::SdkTest {
protected:
    // Dereferences Instance(), so call it only after a Show that succeeded and before the scene is
    // unloaded.
    SdkLoading& overlay() { return *SdkLoading::Instance(); }
};

TEST_F(Loading, ShowsLoadingForFiveSecondsThenTheTipsThenClosesItself) {
    engine::Time::setTimeScale(0);  // a paused game: the overlay runs on real time
    SdkLoading::Show("Network Error");
    ASSERT_NE(SdkLoading::Instance(), nullptr);
    // Exactly five seconds is still the loading phase; the tips come once that mark is passed,
    // here at 5.5.
    world.step(5.0f);
    EXPECT_EQ(overlay().text(), "Loading...");
    EXPECT_TRUE(overlay().isShown());
    world.step(0.5f);
    EXPECT_EQ(overlay().text(), "Network Error");
    engine::Object* label = overlay().object().findChild("ImgLoading/TxtLoading");
    ASSERT_TRUE(label && label->getComponent<engine::CanvasText>());
    EXPECT_EQ(label->getComponent<engine::CanvasText>()->text, "Network Error") << "the screen shows it";
    EXPECT_FALSE(overlay().IsTimeOut());
    world.step(0.5f);
    EXPECT_TRUE(overlay().isShown()) << "closes only once 6 seconds are over";
    // The steps add up to 6.01 seconds. At exactly 6.0 the overlay was still open.
    world.step(0.01f);
    EXPECT_FALSE(overlay().isShown());
    EXPECT_TRUE(overlay().IsTimeOut());
}

TEST_F(Loading, NoTipsEmptiesTheLabel) {
    SdkLoading::Show("");
    world.step(5.25f);
    EXPECT_EQ(overlay().text(), "");
}

TEST_F(Loading, ShowingAgainRestartsTheWait) {
    SdkLoading::Show("late");
    world.step(5.5f);
    SdkLoading::Hide();
    // Hide counts as a time-out, while a tap on the tips does not. The next Show sets the flag
    // back.
    EXPECT_TRUE(overlay().IsTimeOut());
    SdkLoading::Show("late");
    EXPECT_FALSE(overlay().IsTimeOut());
    EXPECT_TRUE(overlay().isShown());
    EXPECT_EQ(overlay().text(), "Loading...");
    // Ten seconds after the first Show but 4.5 after the second, so the old wait must not count.
    world.step(4.5f);
    EXPECT_EQ(overlay().text(), "Loading...");
}

TEST_F(Loading, ATapClosesOnlyOnceTheTipsShowAndIsNotATimeOut) {
    SdkLoading::Show("tips");
    world.step(1.0f);
    // At one second the tips are not up yet, so the tap is ignored; the same call at 5.5 seconds
    // closes the overlay.
    overlay().ClickHide();
    EXPECT_TRUE(overlay().isShown());
    world.step(4.5f);
    overlay().ClickHide();
    EXPECT_FALSE(overlay().isShown());
    EXPECT_FALSE(overlay().IsTimeOut());
}

// A caller waiting on the overlay goes on exactly once, whatever ends the
// wait: the overlay's own time-out, a tap, a Hide by anyone, or a newer Show.
TEST_F(Loading, ACallerWaitingOnTheOverlayGoesOnOnceWhateverEndsTheWait) {
    int first = 0, second = 0;
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"its own time-out",
         [&] {
             // 5.9 seconds is just short of the closing time, and the further 0.2 makes 6.1.
             world.step(5.9f);
             EXPECT_EQ(first, 0) << "not before the overlay closes";
             world.step(0.2f);
         }},
        {"a tap on the tips text",
         [&] {
             world.step(5.5f);
             overlay().ClickHide();
         }},
        {"a Hide", [] { SdkLoading::Hide(); }},
        {"a newer request", [&] { SdkLoading::Show("", [&] { ++second; }); }},
    };
    for (const auto& [what, end] : endings) {
        SCOPED_TRACE(what);
        // Both counters start again for each row, so the row with the newer request has to stay
        // last: the check of second after the loop reads what that row left.
        first = second = 0;
        ASSERT_TRUE(SdkLoading::Show("tips", [&] { ++first; }));
        end();
        EXPECT_EQ(first, 1);
        // Seven seconds is longer than a whole overlay, so a second call for the first caller
        // would show up here, and the newer request reaches its own time-out.
        for (int i = 0; i < 70; ++i) world.step(0.1f);
        // Hiding an overlay that has already closed must not call the waiting function again.
        SdkLoading::Hide();
        EXPECT_EQ(first, 1) << "once";
        EXPECT_FALSE(overlay().isShown());
    }
    EXPECT_EQ(second, 1) << "the newer caller went on at its own time-out";
}

TEST_F(Loading, TheSpinnerTurnsClockwiseHalfATurnPerSecond) {
    SdkLoading::Show("");
    engine::Object* spinner = overlay().object().findChild("ImgLoading/ImgLoadBg/ImgLoad");
    ASSERT_NE(spinner, nullptr);
    world.step(0.25f);
    // Half a turn per second is 180 degrees, so 0.25 seconds gives 45. Clockwise lowers z, and the
    // angle is read as 360 - 45 = 315.
    EXPECT_NEAR(spinner->transform().localEulerAngles().z, 360.0f - 45.0f, 0.01f);
}

TEST_F(Loading, HideWithoutAnOverlayDoesNothingAndASceneChangeDropsIt) {
    SdkLoading::Hide();
    EXPECT_EQ(SdkLoading::Instance(), nullptr);
    SdkLoading::Show("");
    // The overlay goes with its scene, and Instance() must then be null rather than point at a
    // destroyed object. The next Show builds a new one.
    world.unloadScene(world.activeScene());
    world.createScene("map1");
    EXPECT_EQ(SdkLoading::Instance(), nullptr);
    SdkLoading::Show("");
    ASSERT_NE(SdkLoading::Instance(), nullptr);
    EXPECT_TRUE(overlay().isShown());
}

TEST_F(Loading, TouchesStopAtTheOverlayAndATapReachesClickHide) {
    engine::Device::setScreenSize(800, 480);
    // A screen beneath: a canvas button over the whole middle of the screen.
    engine::Object& screen = world.createObject("Menu");
    screen.addComponent<engine::Canvas>().sortOrder = 10;
    engine::Object& play = world.createObject("Play", &screen);
    play.addComponent<engine::CanvasRect>().sizeDelta = {600, 400};
    int plays = 0;
    play.addComponent<engine::UiButton>().onClick.add([&] { ++plays; });
    engine::UiSystem& ui = world.system<engine::UiSystem>();
    const engine::Vec2 middle{400, 240};

    SdkLoading::Show("Network Error");
    ui.tap(middle);
    ui.tap({5, 5});
    EXPECT_EQ(plays, 0) << "the overlay takes every touch";
    EXPECT_TRUE(overlay().isShown()) << "before the tips show a tap changes nothing";

    world.step(5.5f);
    // Close to the corner and away from the button, so the overlay has to take touches right out
    // to the edge of the screen.
    ui.tap({790, 470});
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(overlay().isShown()) << "the tap reached ClickHide";
    EXPECT_FALSE(overlay().IsTimeOut());

    // The same point gave no play at the start of the test. That it gives one now shows the button
    // was live all along and the overlay had held the touch back.
    ui.tap(middle);
    EXPECT_EQ(plays, 1) << "with the overlay gone the screen beneath has its touches back";
}

TEST_F(Loading, WithoutItsTemplateShowSaysSoAndShowsNothing) {
    std::filesystem::remove(dir / "assets" / "resources" / "SdkLoading.template.json");
    // An earlier test may have left the template in the cache, and Show would then succeed
    // although the file is gone.
    engine::Resources::clearCache();
    // The false result is the caller's sign that there is no wait. The function passed in must not
    // be called, neither now nor in the seven seconds below.
    EXPECT_FALSE(SdkLoading::Show("tips", [] { ADD_FAILURE() << "no overlay, no wait to give up"; }));
    EXPECT_EQ(SdkLoading::Instance(), nullptr);
    EXPECT_TRUE(log.containsPart("SdkLoading: cannot load the UI template \"SdkLoading\""));
    SdkLoading::Hide();
    world.step(7.0f);
    engine::Resources::clearCache();
}

}  // namespace

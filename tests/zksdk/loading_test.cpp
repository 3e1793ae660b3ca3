#include <gtest/gtest.h>

#include "SdkTest.h"
#include "engine/core/Math.h"
#include "engine/ui/UiWidget.h"
#include "zksdk/SdkLoading.h"

using ZkSDK::SdkLoading;

namespace {

class Loading : public sdktest::SdkTest {
protected:
    SdkLoading& overlay() { return *SdkLoading::Instance(); }
};

TEST_F(Loading, ShowsLoadingForFiveSecondsThenTheTipsThenClosesItself) {
    engine::Time::setTimeScale(0);  // a paused game: the overlay runs on real time
    SdkLoading::Show("Network Error");
    ASSERT_NE(SdkLoading::Instance(), nullptr);
    world.step(5.0f);
    EXPECT_EQ(overlay().text(), "Loading...");
    EXPECT_TRUE(overlay().isShown());
    world.step(0.5f);
    EXPECT_EQ(overlay().text(), "Network Error");
    engine::Object* label = overlay().object().findChild("ImgLoading/TxtLoading");
    ASSERT_TRUE(label && label->getComponent<engine::UiLabel>());
    EXPECT_EQ(label->getComponent<engine::UiLabel>()->text, "Network Error") << "the screen shows it";
    EXPECT_FALSE(overlay().IsTimeOut());
    world.step(0.5f);
    EXPECT_TRUE(overlay().isShown()) << "closes only once 6 seconds are over";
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
    EXPECT_TRUE(overlay().IsTimeOut());
    SdkLoading::Show("late");
    EXPECT_FALSE(overlay().IsTimeOut());
    EXPECT_TRUE(overlay().isShown());
    EXPECT_EQ(overlay().text(), "Loading...");
    world.step(4.5f);
    EXPECT_EQ(overlay().text(), "Loading...");
}

TEST_F(Loading, ATapClosesOnlyOnceTheTipsShowAndIsNotATimeOut) {
    SdkLoading::Show("tips");
    world.step(1.0f);
    overlay().ClickHide();
    EXPECT_TRUE(overlay().isShown());
    world.step(4.5f);
    overlay().ClickHide();
    EXPECT_FALSE(overlay().isShown());
    EXPECT_FALSE(overlay().IsTimeOut());
}

TEST_F(Loading, TheSpinnerTurnsClockwiseHalfATurnPerSecond) {
    SdkLoading::Show("");
    engine::Object* spinner = overlay().object().findChild("ImgLoading/ImgLoadBg/ImgLoad");
    ASSERT_NE(spinner, nullptr);
    world.step(0.25f);
    EXPECT_NEAR(spinner->transform().localEulerAngles().z, 360.0f - 45.0f, 0.01f);
}

TEST_F(Loading, HideWithoutAnOverlayDoesNothingAndASceneChangeDropsIt) {
    SdkLoading::Hide();
    EXPECT_EQ(SdkLoading::Instance(), nullptr);
    SdkLoading::Show("");
    world.unloadScene(world.activeScene());
    world.createScene("map1");
    EXPECT_EQ(SdkLoading::Instance(), nullptr);
    SdkLoading::Show("");
    ASSERT_NE(SdkLoading::Instance(), nullptr);
    EXPECT_TRUE(overlay().isShown());
}

}  // namespace

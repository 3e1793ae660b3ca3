/*
 * Checks the overlay's timed parts on a small hand-built object tree, with no level loaded. Each
 * test calls a QDT method, steps the world at 60 frames a second and reads the widgets back, so
 * frame counts stand for time: 60 frames are one second. The bars, the pop-up and the wave text
 * move on only through those steps, while some effects, such as a reset to zero, must show right
 * after the call. Several tests leave GAMEPLAY by writing the shared GameR::gameState, which is
 * why the fixture sets it again for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "screens/QDT.h"
#include "tests/game/GameTest.h"
#include "tests/player/Recorder.h"

using playertest::Recorder;

namespace {

constexpr float kFrame = 1.0f / 60;

class OverlayTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The reset comes before the game state is set, so it cannot undo that value.
        engine::ProcessState::resetAll();
        GameR::gameState = GameState::GAMEPLAY;
        // Created unawake so that QDT wakes only after its widget fields are filled; wake() at the
        // end of the set-up starts it.
        engine::Object& o = w().createObjectUnawake("QDT");
        qdt = &o.addComponent<QDT>();
        qdt->enemyBlood = &slider("EnemyBlood", o);
        qdt->enemyBloodS = &slider("EnemyBloodS", o);
        qdt->breakBombSlider = &slider("BreakBomb", o);
        qdt->rescueHostageSlider = &slider("Rescue", o);
        qdt->coinsLabel = &w().createObject("Coins", &o).addComponent<engine::UiLabel>();
        qdt->wave = &w().createObject("Wave", &o).addComponent<engine::UiLabel>();
        w().wake(o);
    }
    // The slider starts hidden, so a test that later finds it shown knows that QDT switched it on.
    engine::UiSlider& slider(const char* name, engine::Object& parent) {
        engine::Object& s = w().createObject(name, &parent);
        s.setActive(false);
        return s.addComponent<engine::UiSlider>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w().step(kFrame);
    }
    // Looks at the object's own flag and ignores whether a parent is hidden.
    static bool shown(const engine::Component* c) { return c->object().activeSelf(); }

    QDT* qdt = nullptr;
};

TEST_F(OverlayTest, DefuseAndRescueBarsFillInPlayAndTellTheirTargetOnce) {
    engine::Object& bomb = w().createObject("Bomb");
    auto& bombHeard = bomb.addComponent<Recorder>();
    engine::Object& hostage = w().createObject("Hostage");
    auto& hostageHeard = hostage.addComponent<Recorder>();
    // The recorder sits on the parent while the arm is what gets passed in, so the message is
    // heard only if it climbs from the arm to the hostage.
    engine::Object& hostagePart = w().createObject("Arm", &hostage);

    // Both bars run at the same time, so neither may stop or reset the other.
    qdt->ShowBreakBomb(true, bomb);
    qdt->ShowRescueHostage(true, hostagePart);
    EXPECT_TRUE(shown(qdt->breakBombSlider.get()));
    frames(60);
    // One second fills 0.3, so a full bar takes 1 / 0.3 = 3.33 s, or 200 frames. The 150 frames
    // that follow bring the total to 210, just past the end.
    EXPECT_NEAR(qdt->breakBombSlider->value(), 0.3f, 0.01f);
    frames(150);  // 3.5 s in all
    EXPECT_EQ(bombHeard.calls, std::vector<std::string>{"Breaked"});
    EXPECT_EQ(hostageHeard.calls, std::vector<std::string>{"Rescued"}) << "sent up the hostage's hierarchy";
    EXPECT_FALSE(shown(qdt->breakBombSlider.get()));
    // Two more seconds give a repeated message the time to show up.
    frames(120);
    EXPECT_EQ(bombHeard.calls.size(), 1u);
}

TEST_F(OverlayTest, BarStopsForGoodWhenTheLevelPausesAndARestartBeginsAtZero) {
    engine::Object& bomb = w().createObject("Bomb");
    auto& heard = bomb.addComponent<Recorder>();
    qdt->ShowBreakBomb(true, bomb);
    frames(120);
    GameR::gameState = GameState::PAUSE;
    // The value is read only after the run has had frames in which to notice the pause.
    frames(2);
    const float held = qdt->breakBombSlider->value();
    GameR::gameState = GameState::GAMEPLAY;
    // Four seconds are longer than a whole fill of 3.33 s, so a bar that resumed would have moved
    // and sent its message by now.
    frames(240);
    EXPECT_FLOAT_EQ(qdt->breakBombSlider->value(), held) << "it does not resume by itself";
    EXPECT_TRUE(heard.calls.empty());

    // A second start during a run restarts the bar; the bomb still hears once.
    qdt->ShowBreakBomb(true, bomb);
    frames(120);
    qdt->ShowBreakBomb(true, bomb);
    EXPECT_FLOAT_EQ(qdt->breakBombSlider->value(), 0);
    // The restarted bar needs about 200 frames. Had the earlier run survived, it would need only
    // about 80 more after its 120 and would send a second "Breaked" within these 300.
    frames(300);
    EXPECT_EQ(heard.calls, std::vector<std::string>{"Breaked"});
}

TEST_F(OverlayTest, EnemyHealthBarHidesTwoSecondsAfterTheLastShowAtZeroOrOutsidePlay) {
    qdt->showEnemyBlood(0.6f);
    EXPECT_TRUE(shown(qdt->enemyBlood.get()));
    EXPECT_FALSE(shown(qdt->enemyBloodS.get())) << "no scope on the registered controller";
    EXPECT_FLOAT_EQ(qdt->enemyBlood->value(), 0.6f);
    // The second show comes at 1.5 s. After 90 more frames the first show is 3 s old but the
    // second only 1.5 s, so the bar must still be up; 40 more make 2.17 s and it must be gone.
    frames(90);
    qdt->showEnemyBlood(0.4f);
    frames(90);
    EXPECT_TRUE(shown(qdt->enemyBlood.get())) << "2 s after the last call";
    frames(40);
    EXPECT_FALSE(shown(qdt->enemyBlood.get()));

    qdt->showEnemyBlood(0.5f);
    // Zero hides the bar within the call, as no frame is stepped before the check.
    qdt->showEnemyBlood(0);
    EXPECT_FALSE(shown(qdt->enemyBlood.get()));

    qdt->showEnemyBlood(0.5f);
    GameR::gameState = GameState::PAUSE;
    // One frame is far short of the two-second limit, so it is the pause that hides the bar.
    frames(1);
    EXPECT_FALSE(shown(qdt->enemyBlood.get()));
}

TEST_F(OverlayTest, CoinPopUpRestartsFromItsOriginAndHidesAtTheTop) {
    engine::UiLabel& label = *qdt->coinsLabel;
    qdt->ShowCoins(5);
    frames(60);
    EXPECT_GT(label.transform().localPosition().y, 90);
    qdt->ShowCoins(7);
    EXPECT_EQ(label.text, "+7 Coins");
    EXPECT_EQ(label.transform().localPosition().y, 0);
    frames(30);
    // The rise is about 100 units a second, so half a second gives 50. A first rise still running
    // beside the second would push the label off that height.
    EXPECT_NEAR(label.transform().localPosition().y, 50, 3) << "one rise, not two";
    frames(200);
    EXPECT_FALSE(shown(&label));
    // The same label serves both texts, so it has to come back after the coin pop-up hid it.
    qdt->ShowAddBlood();
    EXPECT_EQ(label.text, "+HP");
    EXPECT_TRUE(shown(&label));
}

TEST_F(OverlayTest, WaveTextBlinksUntilFinishedOrPlayStops) {
    engine::UiLabel& wave = *qdt->wave;
    qdt->showWave("Wave 2");
    EXPECT_EQ(wave.text, "Wave 2");
    EXPECT_TRUE(shown(&wave));
    const engine::Color first = wave.color;
    frames(20);  // 0.33 s
    const engine::Color second = wave.color;
    EXPECT_NE(second, first);
    // A change every 0.3 s, for example, falls on frames 18 and 36, so the checks at 20 and 38
    // each see a new colour. The next one, at 54, comes before frame 58, where the finished text
    // must be hidden.
    frames(18);
    EXPECT_NE(wave.color, second);
    qdt->showWaveFinish();
    frames(20);
    EXPECT_FALSE(shown(&wave)) << "the next change hides it";

    qdt->showWave("Wave 3");
    GameR::gameState = GameState::PAUSE;
    // Leaving play hides the text on the next frame and clears the flag, without a call to
    // showWaveFinish().
    frames(1);
    EXPECT_FALSE(shown(&wave));
    EXPECT_FALSE(qdt->bShowWave);
}

}  // namespace

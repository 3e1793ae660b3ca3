#pragma once
// The in-play overlay the rules and enemies use to tell the player what
// happens: wave banner, boss warning, head-shot banner, the enemy health bar,
// the rising coin and "+HP" pop-up, the defuse and rescue bars, and the win
// and lose pictures. Published in `qdt` when created; every operation is a
// direct call on that instance. Widgets come from the scene (screens/QDT
// layout); a missing widget is skipped.
//
// Units: seconds of game time; pop-up heights in the overlay's units (pixels
// scaled from a 480-high screen).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Tween;
class UiLabel;
class UiSlider;
}  // namespace engine

class QDT : public engine::Component {
    ZK_COMPONENT(QDT, engine::Component)
public:
    static constexpr float kHealthBarSeconds = 2;
    static constexpr float kBlinkSeconds = 0.3f;
    static constexpr float kRoundsSeconds = 5;
    static constexpr float kWarningSeconds = 4;
    static constexpr float kHeadShotSeconds = 3;
    static constexpr float kBarFillRate = 0.3f;    // per second: a bar fills in about 3.3 s
    static constexpr float kDefuseSoundEvery = 2;  // seconds between two defuse sounds

    static engine::Handle<QDT> qdt;
    static float defuseTime;  // game time of the last defuse sound

    engine::Handle<engine::UiSlider> enemyBlood, enemyBloodS;  // normal and scoped health bar
    float showBloodSTime = 0;
    bool bShowBlood = false;
    float showMsgSTime = 0;
    bool bShowMsg = false;
    engine::Handle<engine::UiLabel> wave;  // the blinking wave text
    bool bShowWave = false;
    float showWaveSTime = 0;
    engine::Vec3 moveVec3{0, 0, 0}, moveWave{0, 0, 0};
    engine::Vec3 preMsgPos{0, 0, 0}, preMsgSPos{0, 0, 0}, preWavePos{0, 0, 0};
    engine::Handle<engine::Tween> headShot;
    engine::Handle<engine::Tween> rounds;
    engine::Handle<engine::UiLabel> roundCount;
    engine::Handle<engine::UiSlider> breakBombSlider, rescueHostageSlider;
    engine::Handle<engine::Tween> warning;
    engine::Handle<engine::Object> win, lost;
    engine::Handle<engine::UiLabel> coinsLabel;  // the rising pop-up
    float maxY = 0;                              // the pop-up disappears at this height
    float moveSpeed = 0;                         // the pop-up's rising speed, per second
    engine::Handle<engine::Object> curBreakBomb, curRescueHostage;

    static void bind(engine::ClassBinder<QDT>& b);
    void onCreate() override;
    void onFrame() override;

    void ShowRounds(const std::string& str);
    void HideRounds();
    void ShowWarning();
    void HideWarning();
    void ShowHeadShot();
    void HideHeadShot();
    void showEnemyBlood(float val);
    void showWave(const std::string& str);
    void showWaveFinish();
    void changeColor();
    void ShowCoins(int coins);
    void ShowAddBlood();
    void ShowBreakBomb(bool bShow, engine::Handle<engine::Object> tran);
    void ShowRescueHostage(bool bShow, engine::Handle<engine::Object> tran);
    void ShowResult(bool bShow, bool bWin);

private:
    void showPopUp(const std::string& text);
    engine::Routine rise();
    // One run of a progress bar: fills while the level runs and, when full,
    // hides the bar and tells the remembered object once.
    engine::Routine fillBar(engine::Handle<engine::UiSlider> bar, bool defuse);
    void showBanner(const engine::Handle<engine::Tween>& banner, const char* hide, float seconds);
    void hideHealthBars();
};

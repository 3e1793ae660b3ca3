/*
 * Shows the short-lived messages of a level: banners, the blinking wave label, enemy health bars,
 * rising reward text, the bomb and hostage bars and the result picture. Three kinds of timing
 * drive them: delayed calls by method name hide banners and blink the wave label, routines move
 * the reward text and fill the two bars, and onFrame expires the health bars. onFrame also clears
 * the health bars and the wave label once the game leaves play. Widgets are reached through
 * handles that may be empty, in which case that widget is skipped.
 */
#include "screens/QDT.h"

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameState.h"
#include "game/LevelState.h"

using namespace engine::literals;

engine::Handle<QDT> QDT::qdt;
float QDT::defuseTime = 0;

ZK_PROCESS_STATE_VALUES(QDT, QDT::qdt, QDT::defuseTime);

namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr const char* kRise = "rise";
constexpr const char* kBreakBomb = "BreakBomb";
constexpr const char* kRescueHostage = "RescueHostage";

float now() { return static_cast<float>(engine::Time::time()); }

template <class T>
void show(const engine::Handle<T>& h, bool on) {
    if (T* c = h.get()) c->object().setActive(on);
}
// Overload for handles that hold an Object itself; the template above takes components and
// switches the object they sit on.
void show(const engine::Handle<engine::Object>& h, bool on) {
    if (engine::Object* o = h.get()) o->setActive(on);
}

bool scopeOn() { return LevelState::sightRaised; }

bool levelRunning() { return GameR::gameState == GameState::GAMEPLAY; }

}  // namespace

void QDT::bind(engine::ClassBinder<QDT>& b) {
    b.field("enemyBlood", &QDT::enemyBlood);
    b.field("enemyBloodS", &QDT::enemyBloodS);
    b.field("wave", &QDT::wave);
    b.field("headShot", &QDT::headShot);
    b.field("rounds", &QDT::rounds);
    b.field("roundCount", &QDT::roundCount);
    b.field("breakBombSlider", &QDT::breakBombSlider);
    b.field("rescueHostageSlider", &QDT::rescueHostageSlider);
    b.field("warning", &QDT::warning);
    b.field("win", &QDT::win);
    b.field("lost", &QDT::lost);
    b.field("coinsLabel", &QDT::coinsLabel);
    b.method("HideRounds", &QDT::HideRounds);
    b.method("HideWarning", &QDT::HideWarning);
    b.method("HideHeadShot", &QDT::HideHeadShot);
    b.method("changeColor", &QDT::changeColor);
    b.method("ShowRounds", &QDT::ShowRounds);
    b.method("ShowWarning", &QDT::ShowWarning);
    b.method("ShowHeadShot", &QDT::ShowHeadShot);
    b.method("showEnemyBlood", &QDT::showEnemyBlood);
    b.method("showWave", &QDT::showWave);
    b.method("showWaveFinish", &QDT::showWaveFinish);
    b.method("ShowCoins", &QDT::ShowCoins);
    b.method("ShowAddBlood", &QDT::ShowAddBlood);
}

void QDT::onCreate() {
    qdt = this;
    const auto w = static_cast<float>(engine::Device::screenWidth());
    const auto h = static_cast<float>(engine::Device::screenHeight());
    moveVec3 = {0, h * 100 / 480, 0};
    moveWave = {w * 480 / 800, 0, 0};
    // maxY and moveSpeed both scale with the screen height, so the reward text rises for about 3
    // seconds on any screen: a height of 960 gives a limit of 600 and a speed of 200 per second.
    maxY = h / 480 * 300;
    moveSpeed = h * 100 / 480;
}

void QDT::onFrame() {
    if (!levelRunning()) {
        if (bShowBlood) hideHealthBars();
        if (bShowWave) {
            bShowWave = false;
            // The pending blink must go together with the flag: showWave queues a new one whenever
            // bShowWave is false, and a leftover call would then run as a second blink chain.
            cancelInvoke("changeColor"_name);
            show(wave, false);
        }
        return;
    }
    // The time counts from the last showEnemyBlood call, so each further hit keeps the bar up
    // longer.
    if (bShowBlood && now() - showBloodSTime > kHealthBarSeconds) hideHealthBars();
}

void QDT::hideHealthBars() {
    bShowBlood = false;
    show(enemyBlood, false);
    show(enemyBloodS, false);
}

void QDT::showBanner(const engine::Handle<engine::Tween>& banner, const char* hide, float seconds) {
    if (engine::Tween* t = banner.get()) {
        t->object().setActive(true);
        // Rewinding first makes a banner that has already played run its animation from the start
        // again.
        t->resetToBeginning();
        t->playForward();
    }
    invoke(hide, seconds);
}

void QDT::ShowRounds(const std::string& str) {
    showBanner(rounds, "HideRounds", kRoundsSeconds);
    if (engine::UiLabel* l = roundCount.get()) l->text = str;
}
void QDT::HideRounds() { show(rounds, false); }

void QDT::ShowWarning() {
    showBanner(warning, "HideWarning", kWarningSeconds);
    if (GameSoundResPlayR* s = GameSoundResPlayR::gameSoundResPlayR.get()) s->PlayWarning();
}
void QDT::HideWarning() { show(warning, false); }

void QDT::ShowHeadShot() {
    if (engine::Tween* t = headShot.get()) {
        t->object().setActive(true);
        t->playForward();
    }
    invoke("HideHeadShot"_name, kHeadShotSeconds);
}
void QDT::HideHeadShot() { show(headShot, false); }

void QDT::showEnemyBlood(float val) {
    // A value of exactly 0 takes both bars down at once instead of waiting for the timeout in
    // onFrame.
    if (val == 0) {
        hideHealthBars();
        return;
    }
    const bool scoped = scopeOn();
    const engine::Handle<engine::UiSlider>& shown = scoped ? enemyBloodS : enemyBlood;
    // The bar of the other view is hidden on each call, so raising or lowering the scope between
    // two hits leaves one bar on screen.
    show(scoped ? enemyBlood : enemyBloodS, false);
    show(shown, true);
    if (engine::UiSlider* s = shown.get()) s->setValue(val);
    bShowBlood = true;
    showBloodSTime = now();
}

void QDT::showWave(const std::string& str) {
    engine::UiLabel* l = wave.get();
    if (l) l->text = str;
    // Tested before the flag is set: a new text during blinking joins the running chain, since a
    // second one would flip the colour twice per period.
    if (!bShowWave) invoke("changeColor"_name, kBlinkSeconds);
    bShowWave = true;
    show(wave, true);
    if (l)
        if (auto* t = l->getComponent<engine::Tween>()) {
            t->resetToBeginning();
            t->playForward();
        }
}

// Only drops the flag; the label stays until the pending changeColor sees it, at most
// kBlinkSeconds later.
void QDT::showWaveFinish() { bShowWave = false; }

void QDT::changeColor() {
    engine::UiLabel* l = wave.get();
    if (!bShowWave) {
        show(wave, false);
        return;
    }
    // Any colour other than green turns green, so a label that starts white goes green, red,
    // green.
    if (l) l->color = l->color == kGreen ? kRed : kGreen;
    invoke("changeColor"_name, kBlinkSeconds);
}

void QDT::ShowCoins(int coins) { showPopUp('+' + std::to_string(coins) + " Coins"); }
void QDT::ShowAddBlood() { showPopUp("+HP"); }

void QDT::showPopUp(const std::string& text) {
    engine::UiLabel* l = coinsLabel.get();
    if (!l) return;
    l->object().setActive(true);
    l->text = text;
    l->transform().setLocalPosition({0, 0, 0});
    // A second reward during a rise starts over from the origin; with the old routine still
    // running, both would move the label and double its speed.
    stopRoutine(kRise);
    startRoutine(kRise, rise());
}

engine::Routine QDT::rise() {
    for (;;) {
        co_await engine::NextFrame{};
        // The label is fetched again after each wait because it may be destroyed while the routine
        // is suspended.
        engine::UiLabel* l = coinsLabel.get();
        if (!l) co_return;
        engine::Vec3 p = l->transform().localPosition();
        if (p.y > maxY) {
            l->object().setActive(false);
            co_return;
        }
        p.y += moveSpeed * engine::Time::deltaTime();
        l->transform().setLocalPosition(p);
    }
}

void QDT::ShowBreakBomb(bool bShow, engine::Handle<engine::Object> tran) {
    // Stopping comes first in both cases, so hiding the bar also drops the progress made and the
    // bomb gets no message.
    stopRoutine(kBreakBomb);
    if (!bShow) {
        show(breakBombSlider, false);
        return;
    }
    curBreakBomb = tran;
    // One run at a time: a new run starts the bar from 0 and the bomb hears once.
    startRoutine(kBreakBomb, fillBar(breakBombSlider, true));
}

void QDT::ShowRescueHostage(bool bShow, engine::Handle<engine::Object> tran) {
    stopRoutine(kRescueHostage);
    if (!bShow) {
        show(rescueHostageSlider, false);
        return;
    }
    curRescueHostage = tran;
    startRoutine(kRescueHostage, fillBar(rescueHostageSlider, false));
}

// Fills a bar from 0 to 1 in game time, then messages the target. The handle is taken by value
// because the routine outlives the call that started it.
engine::Routine QDT::fillBar(engine::Handle<engine::UiSlider> bar, bool defuse) {
    show(bar, true);
    if (engine::UiSlider* s = bar.get()) s->setValue(0);
    float value = 0;
    for (;;) {
        co_await engine::NextFrame{};
        if (!levelRunning()) co_return;
        // A full run lasts 1 / kBarFillRate seconds whatever the frame rate; a rate of 0.25, for
        // example, would take 4 seconds.
        value += kBarFillRate * engine::Time::deltaTime();
        if (engine::UiSlider* s = bar.get()) s->setValue(value);
        if (value >= 1) {
            show(bar, false);
            if (defuse) {
                if (engine::Object* bomb = curBreakBomb.get()) bomb->sendMessage("Breaked"_name);
            } else if (engine::Object* hostage = curRescueHostage.get()) {
                // The hostage message also travels up through the parents, while the bomb's goes
                // to the given object alone.
                hostage->sendMessageUpwards("Rescued"_name);
            }
            co_return;
        }
        // defuseTime is static, so the spacing between sounds also holds across a stopped and
        // restarted run.
        if (defuse && now() - defuseTime > kDefuseSoundEvery) {
            if (GameSoundResPlayR* s = GameSoundResPlayR::gameSoundResPlayR.get()) s->PlayDefuse();
            defuseTime = now();
        }
    }
}

void QDT::ShowResult(bool bShow, bool bWin) {
    // One picture at most: a loss after a win shows no stale win.
    show(win, bShow && bWin);
    // With bShow false both pictures are hidden, whatever bWin says.
    show(lost, bShow && !bWin);
}

ZK_REGISTER_COMPONENT(QDT)

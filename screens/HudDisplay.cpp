/*
 * Passes a level's display calls on to whichever screen objects are published at that moment: play
 * data and weapon buttons to PlayUI, notices to QDT and ShowMessage, the result to OverUI. Targets
 * are looked up on every call and none is kept, so a call without its target does nothing, and a
 * newly started scene's objects are picked up without registering again.
 */
#include "screens/HudDisplay.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Tween.h"
#include "screens/OverUI.h"
#include "screens/PlayUI.h"
#include "screens/QDT.h"
#include "screens/ShowMessage.h"

namespace {
PlayUI* hud() { return PlayUI::playUIScript.get(); }
QDT* overlay() { return QDT::qdt.get(); }
}  // namespace

HudDisplay& HudDisplay::instance() {
    // Built on the first call and kept to the end of the process, so the pointer given to
    // LevelDisplay stays valid between levels.
    static HudDisplay display;
    return display;
}

void HudDisplay::Register(bool up) {
    // Going down withdraws only this display: one that another owner has set meanwhile stays in
    // place.
    if (up) LevelDisplay::set(&instance());
    else if (&LevelDisplay::current() == &instance()) LevelDisplay::set(nullptr);
}

void HudDisplay::ShowPlay() {
    if (PlayUI* p = hud()) p->ShowPlay(true);
}
void HudDisplay::RefreshPlayData() {
    if (PlayUI* p = hud()) p->updatePlayData();
}
void HudDisplay::StartCountdown() {
    if (PlayUI* p = hud()) p->StartShowTime();
}
void HudDisplay::ShowWeaponButtons() {
    if (PlayUI* p = hud()) p->ShowWp();
}
void HudDisplay::HideWeaponButtons() {
    if (PlayUI* p = hud()) p->HideWp();
}
void HudDisplay::ShowSniperButtons() {
    if (PlayUI* p = hud()) p->ShowWpFromSniper();
}

void HudDisplay::ShowHurt() {
    // The hit flash, turned at random and played from its start.
    PlayUI* p = hud();
    engine::Object* flash = p ? p->bloodTweenAlpha.get() : nullptr;
    if (!flash) return;
    flash->setActive(true);
    flash->transform().setLocalEulerAngles({0, 0, static_cast<float>(engine::Random::range(0, 360))});
    if (auto* tween = flash->getComponent<engine::Tween>()) {
        // A second hit may come while the tween is still running or at its end; the reset makes
        // the flash start over.
        tween->resetToBeginning();
        tween->playForward();
    }
}

void HudDisplay::ShowRounds(const std::string& wave) {
    if (QDT* q = overlay()) {
        q->showWaveFinish();  // the wave that was coming is here
        q->ShowRounds(wave);
    }
}
void HudDisplay::ShowWaveComing(const std::string& text) {
    if (QDT* q = overlay()) q->showWave(text);
}
void HudDisplay::ShowWarning() {
    if (QDT* q = overlay()) q->ShowWarning();
}
void HudDisplay::ShowHeadShot() {
    if (QDT* q = overlay()) q->ShowHeadShot();
}
void HudDisplay::ShowEnemyBlood(float share) {
    if (QDT* q = overlay()) q->showEnemyBlood(share);
}
void HudDisplay::ShowCoins(int coins) {
    if (QDT* q = overlay()) q->ShowCoins(coins);
}
void HudDisplay::ShowAddBlood() {
    if (QDT* q = overlay()) q->ShowAddBlood();
}
void HudDisplay::ShowBreakBomb(bool show, engine::Handle<engine::Object> bomb) {
    if (QDT* q = overlay()) q->ShowBreakBomb(show, bomb);
}
void HudDisplay::ShowRescueHostage(bool show, engine::Handle<engine::Object> hostage) {
    if (QDT* q = overlay()) q->ShowRescueHostage(show, hostage);
}

void HudDisplay::ShowMessage(const std::string& text) {
    // The leading :: names the class; inside this method ShowMessage alone would mean the method.
    if (::ShowMessage* m = ::ShowMessage::msg.get()) m->showMsg(text);
}

void HudDisplay::ShowResult(LevelEnd reason) {
    // TimeUp and CrystalLost share the time-up result; every other reason gives kReasonOther.
    if (OverUI* over = OverUI::overUIScript.get())
        over->ShowGameOver(reason == LevelEnd::TimeUp || reason == LevelEnd::CrystalLost ? OverUI::kReasonTimeUp
                                                                                         : OverUI::kReasonOther);
}

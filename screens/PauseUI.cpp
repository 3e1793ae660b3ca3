/*
 * Holds a level still while the player changes the look settings or leaves. ShowQPause opens the
 * panel through ShowPausedelay, which sets the state to PAUSE and stops game time; the sliders
 * then write straight into GameR, and PauseBtnResponse acts on the name in BtnClick::btnname.
 * Resume goes back through PlayUI::ShowPlay, while Exit waits for the continuation given to
 * GameManager::BackMenu, which starts the scene load and sets the state to PROGRESS. From then on
 * clicks are ignored and onGui drives the loading bar.
 */
#include "screens/PauseUI.h"

#include <cstdio>

#include "bridge/AdsManager.h"
#include "bridge/GameManager.h"
#include "bridge/GameZk.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "screens/BtnClick.h"
#include "screens/PlayUI.h"
#include "screens/SceneLoadBar.h"
#include "zksdk/selfads/SelfAdsMgr.h"

engine::Handle<PauseUI> PauseUI::pauseUIScript;
std::string PauseUI::LScene = "UI2";

ZK_PROCESS_STATE_VALUES(PauseUI, PauseUI::pauseUIScript, PauseUI::LScene);

namespace {

constexpr engine::Vec3 kPromoPosition{-560, -100, 0};
constexpr engine::Vec3 kPromoScale{1.5f, 1.5f, 1.5f};
constexpr float kPromoRefresh = 10;

// "0.00"
std::string twoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

void showSetting(const engine::Handle<engine::UiSlider>& slider, const engine::Handle<engine::UiLabel>& label,
                 float value) {
    // The inverse of readSetting: a setting of 1.0 puts the slider at 1.0 * 0.5 - 0.1 = 0.4 and
    // the label at "1.00".
    if (engine::UiSlider* s = slider.get()) s->setValue(PauseUI::SliderOf(value));
    if (engine::UiLabel* l = label.get()) l->text = twoDecimals(value);
}

// A setting from its slider's position, shown on its label.
void readSetting(const engine::Handle<engine::UiSlider>& slider, const engine::Handle<engine::UiLabel>& label,
                 float& value) {
    const engine::UiSlider* s = slider.get();
    // Without its slider a setting keeps its value. With one, position 0.4 gives (0.4 + 0.1) * 2 =
    // 1.0.
    if (!s) return;
    value = PauseUI::ValueOf(s->value());
    if (engine::UiLabel* l = label.get()) l->text = twoDecimals(value);
}

void setActiveWithChildren(engine::Object& o, bool on) {
    o.setActive(on);
    for (engine::Object* c : o.children()) setActiveWithChildren(*c, on);
}

}  // namespace

void PauseUI::bind(engine::ClassBinder<PauseUI>& b) {
    b.field("qPause", &PauseUI::qPause);
    b.field("sensitivity", &PauseUI::sensitivity);
    b.field("smoothSpeedSlider", &PauseUI::smoothSpeedSlider);
    b.field("sensitivityValue", &PauseUI::sensitivityValue);
    b.field("smoothSpeedLabel", &PauseUI::smoothSpeedLabel);
    b.field("ts", &PauseUI::ts);
    b.field("load", &PauseUI::load);
    b.field("slider", &PauseUI::slider);
    b.method("PauseBtnResponse", &PauseUI::PauseBtnResponse);
    b.method("SensitivityChange", &PauseUI::SensitivityChange);
    b.method("SmoothSpeedChange", &PauseUI::SmoothSpeedChange);
    b.method("CompleteSlider", &PauseUI::CompleteSlider);
}

void PauseUI::onCreate() {
    pauseUIScript = this;
    LScene = GameR::menuScene;  // back to the screen set the level was started from
}

void PauseUI::onStart() {
    if (engine::Object* o = qPause.get()) o->setActive(false);
}

void PauseUI::ShowQPause() {
    AdsManager::ShowBanner();
    ShowPausedelay();
    // Must follow ShowPausedelay, which switches on everything under qPause and so would show
    // `load` again if it sits there.
    if (engine::Object* o = load.get()) o->setActive(false);
    if (!hasAds) {
        engine::Object* panel = qPause.get();
        if (engine::Object* canvas = panel ? panel->findChild("Canvas") : nullptr)
            ZkSDK::SelfAds::SelfAdsMgr::Instance().ShowSelfAdIcon(kPromoPosition, canvas, kPromoScale, kPromoRefresh);
        // Set even when no Canvas was found, so the icon is tried for once per component.
        hasAds = true;
    }
}

void PauseUI::ShowPausedelay() {
    if (engine::Tween* t = ts.get()) {
        t->resetToBeginning();
        t->playForward();
    }
    preState = GameR::gameState;
    GameR::gameState = GameState::PAUSE;
    GameManager::SetGameState(GameStateZk::PAUSE);
    showSetting(sensitivity, sensitivityValue, GameR::sensitivityValue);
    showSetting(smoothSpeedSlider, smoothSpeedLabel, GameR::smoothSpeed);
    if (engine::Object* o = qPause.get()) setActiveWithChildren(*o, true);
    // After the panel's whole tree was switched on, for the same reason as `load`: the bar belongs
    // to leaving, and ShowProgressUI brings it back.
    if (engine::UiProgressBar* bar = slider.get()) bar->object().setActive(false);
    engine::Time::setTimeScale(0);
}

void PauseUI::SensitivityChange() { readSetting(sensitivity, sensitivityValue, GameR::sensitivityValue); }

void PauseUI::SmoothSpeedChange() { readSetting(smoothSpeedSlider, smoothSpeedLabel, GameR::smoothSpeed); }

void PauseUI::PauseBtnResponse() {
    if (GameR::gameState == GameState::PROGRESS) return;
    const std::string& name = BtnClick::btnname;
    if (name == "Resume") {
        AdsManager::HideBanner();
        engine::Time::setTimeScale(1);
        if (engine::Object* o = qPause.get()) o->setActive(false);
        GameR::SaveLookSettings();
        // ShowPlay, not this branch, puts the state back to GAMEPLAY.
        if (PlayUI* ui = PlayUI::playUIScript.get()) ui->ShowPlay(true);
    } else if (name == "Exit") {
        if (bExitAsked) return;
        bExitAsked = true;
        if (engine::Object* o = load.get()) o->setActive(true);
        engine::Handle<PauseUI> self(this);
        // The continuation may run when this component is gone, so it goes through a handle; the
        // load itself needs only the static LScene.
        GameManager::BackMenu([self] {
            AdsManager::ShowBanner();
            SceneLoadBar::StartLoad(LScene);
            if (PauseUI* p = self.get()) p->ShowProgressUI();
            // The time scale is global: left at 0 it would hold the next scene still too.
            engine::Time::setTimeScale(1);
        });
    } else if (name == "More") {
        AdsManager::ShowFullAds();
    } else if (name == "Game1") {
        GameManager::OpenDownload(kOtherGamePackage);
    }
}

void PauseUI::ShowProgressUI() {
    GameR::gameState = GameState::PROGRESS;
    if (engine::UiProgressBar* bar = slider.get()) bar->object().setActive(true);
}

void PauseUI::onGui() {
    if (GameR::gameState != GameState::PROGRESS) return;
    SceneLoadBar::Follow(*this, slider.get());
}

void PauseUI::CompleteSlider() { SceneLoadBar::CompleteSlider(); }

ZK_REGISTER_COMPONENT(PauseUI)

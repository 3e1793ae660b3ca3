/*
 * Opens the settings panel as a dialog over the current game state and applies what its buttons
 * ask for. ShowSetting loads the controls from GameR, and SettingBtnResponse writes back: the
 * sound switch at once, the sensitivity only on "OK", which also restores the state kept in
 * preState.
 */
#include "screens/SettingUI.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiProgressBar.h"
#include "game/GameR.h"
#include "screens/BtnClick.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"

engine::Handle<SettingUI> SettingUI::settingUIScript;

ZK_PROCESS_STATE_VALUES(SettingUI, SettingUI::settingUIScript);

void SettingUI::bind(engine::ClassBinder<SettingUI>& b) {
    b.field("settingUI", &SettingUI::settingUI);
    b.field("ts", &SettingUI::ts);
    b.field("soundOn", &SettingUI::soundOn);
    b.field("soundOff", &SettingUI::soundOff);
    b.field("sensitivity", &SettingUI::sensitivity);
    b.method("ShowSetting", &SettingUI::ShowSetting);
    b.method("SettingBtnResponse", &SettingUI::SettingBtnResponse);
}

void SettingUI::onStart() {
    settingUIScript = this;
    screenui::show(settingUI, false);
}

void SettingUI::showSound(bool on) {
    screenui::show(soundOn, on);
    screenui::show(soundOff, !on);
}

void SettingUI::ShowSetting() {
    ModeScreen::replay(ts);
    screenui::openDialog(preState, GameState::SETTING, settingUI);
    // A sensitivity of 0.6 puts the slider at 0.5, and "OK" adds the 0.1 back. The slider's 0 to 1
    // therefore stands for 0.1 to 1.1.
    if (engine::UiProgressBar* s = sensitivity.get()) s->setValue(GameR::sensitivityValue - kSliderOffset);
    showSound(GameR::bSound);
}

void SettingUI::SettingBtnResponse() {
    const std::string& name = BtnClick::btnname;
    // The names tell the state being left: "MOff" turns the sound on and "MOn" turns it off.
    if (name == "MOff") {
        showSound(true);
        GameR::bSound = true;
    } else if (name == "MOn") {
        showSound(false);
        GameR::bSound = false;
    } else if (name == "OK") {
        if (const engine::UiProgressBar* s = sensitivity.get()) GameR::SetSensitivityValue(s->value() + kSliderOffset);
        screenui::closeDialog(preState, settingUI);
    }
}

ZK_REGISTER_COMPONENT(SettingUI)

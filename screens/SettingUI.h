#pragma once
// The settings panel of the mode screen set (game state 8): the sound switch
// (for the running process only) and the look sensitivity (saved by "OK").
// Its handler is bound to its buttons behind the router.
#include "engine/core/Component.h"

namespace engine {
class Tween;
class UiProgressBar;
}  // namespace engine

class SettingUI : public engine::Component {
    ZK_COMPONENT(SettingUI, engine::Component)
public:
    // The slider stands this much below the sensitivity it edits.
    static constexpr float kSliderOffset = 0.1f;

    static engine::Handle<SettingUI> settingUIScript;  // published when it starts

    engine::Handle<engine::Object> settingUI;           // the panel's root
    engine::Handle<engine::Tween> ts;                   // the opening tween
    engine::Handle<engine::Object> soundOn, soundOff;   // one icon shown at a time
    engine::Handle<engine::UiProgressBar> sensitivity;  // a slider, 0 to 1
    int preState = 0;

    static void bind(engine::ClassBinder<SettingUI>& b);
    void onStart() override;

    void ShowSetting();
    // "MOff", "MOn", "OK"; reads BtnClick::btnname.
    void SettingBtnResponse();

private:
    void showSound(bool on);
};

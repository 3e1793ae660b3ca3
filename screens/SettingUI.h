#pragma once
// The settings panel of the mode screen set (game state 8).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class SettingUI : public engine::Component {
    ZK_COMPONENT(SettingUI, engine::Component)
public:
    static engine::Handle<SettingUI> settingUIScript;  // published when it starts

    void onStart() override { settingUIScript = this; }
    void ShowSetting() {}
};

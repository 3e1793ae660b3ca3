#include "screens/SettingUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<SettingUI> SettingUI::settingUIScript;

ZK_PROCESS_STATE(SettingUI) { SettingUI::settingUIScript = {}; }

ZK_REGISTER_COMPONENT(SettingUI)

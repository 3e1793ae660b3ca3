/*
 * Publishes the scene's panel through a static handle and hides it through that same handle at the
 * start.
 */
#include "screens/GCountAndAiUI.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

engine::Handle<GCountAndAiUI> GCountAndAiUI::gCountAndAiUI;
engine::Handle<engine::Object> GCountAndAiUI::settingGCAIUI;

ZK_PROCESS_STATE_VALUES(GCountAndAiUI, GCountAndAiUI::gCountAndAiUI, GCountAndAiUI::settingGCAIUI);

void GCountAndAiUI::bind(engine::ClassBinder<GCountAndAiUI>& b) {
    b.field("settingGCAIUI", &GCountAndAiUI::panel_);
    b.method("ShowQAiCountSetting", &GCountAndAiUI::ShowQAiCountSetting);
    b.method("ResponseShowQAiCountSettingBtn", &GCountAndAiUI::ResponseShowQAiCountSettingBtn);
}

void GCountAndAiUI::onStart() {
    // Has to come before the hiding call, which reads the static handle and would otherwise leave
    // this scene's panel as it was.
    settingGCAIUI = panel_;
    ShowQAiCountSetting(false);
    gCountAndAiUI = this;
}

void GCountAndAiUI::ShowQAiCountSetting(bool bShow) {
    if (!bShow && settingGCAIUI) settingGCAIUI->setActive(false);
}

ZK_REGISTER_COMPONENT(GCountAndAiUI)

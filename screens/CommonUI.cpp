#include "screens/CommonUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<CommonUI> CommonUI::commonUIScript;

ZK_PROCESS_STATE(CommonUI) { CommonUI::commonUIScript = {}; }

ZK_REGISTER_COMPONENT(CommonUI)

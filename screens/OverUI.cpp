#include "screens/OverUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<OverUI> OverUI::overUIScript;

ZK_PROCESS_STATE(OverUI) { OverUI::overUIScript = {}; }

ZK_REGISTER_COMPONENT(OverUI)

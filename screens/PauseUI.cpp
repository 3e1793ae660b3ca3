#include "screens/PauseUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<PauseUI> PauseUI::pauseUIScript;

ZK_PROCESS_STATE(PauseUI) { PauseUI::pauseUIScript = {}; }

ZK_REGISTER_COMPONENT(PauseUI)

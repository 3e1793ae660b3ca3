#include "screens/LevelUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<LevelUI> LevelUI::levelUIScript;

ZK_PROCESS_STATE(LevelUI) { LevelUI::levelUIScript = {}; }

ZK_REGISTER_COMPONENT(LevelUI)

#include "screens/LevelInfoUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<LevelInfoUI> LevelInfoUI::levelInfoUIScript;

ZK_PROCESS_STATE(LevelInfoUI) { LevelInfoUI::levelInfoUIScript = {}; }

ZK_REGISTER_COMPONENT(LevelInfoUI)

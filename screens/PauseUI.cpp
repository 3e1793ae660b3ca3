#include "screens/PauseUI.h"

engine::Handle<PauseUI> PauseUI::pauseUIScript;

ZK_REGISTER_COMPONENT(PauseUI)

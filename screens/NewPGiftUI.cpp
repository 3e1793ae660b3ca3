#include "screens/NewPGiftUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<NewPGiftUI> NewPGiftUI::newpGiftUI;

ZK_PROCESS_STATE(NewPGiftUI) { NewPGiftUI::newpGiftUI = {}; }

ZK_REGISTER_COMPONENT(NewPGiftUI)

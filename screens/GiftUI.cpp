#include "screens/GiftUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<GiftUI> GiftUI::giftUIScript;

ZK_PROCESS_STATE(GiftUI) { GiftUI::giftUIScript = {}; }

ZK_REGISTER_COMPONENT(GiftUI)

#include "screens/TJWpUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<TJWpUI> TJWpUI::tJWpUIScript;

ZK_PROCESS_STATE(TJWpUI) { TJWpUI::tJWpUIScript = {}; }

ZK_REGISTER_COMPONENT(TJWpUI)

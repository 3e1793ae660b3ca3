#include "screens/OverUI.h"

engine::Handle<OverUI> OverUI::overUIScript;

ZK_REGISTER_COMPONENT(OverUI)

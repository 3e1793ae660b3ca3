#include "screens/ShopCoinsUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<ShopCoinsUI> ShopCoinsUI::shopCoinsUIScript;

ZK_PROCESS_STATE(ShopCoinsUI) { ShopCoinsUI::shopCoinsUIScript = {}; }

ZK_REGISTER_COMPONENT(ShopCoinsUI)

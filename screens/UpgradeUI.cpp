#include "screens/UpgradeUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<UpgradeUI> UpgradeUI::upgradeUIScript;

ZK_PROCESS_STATE(UpgradeUI) { UpgradeUI::upgradeUIScript = {}; }

ZK_REGISTER_COMPONENT(UpgradeUI)

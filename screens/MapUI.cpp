#include "screens/MapUI.h"

#include "engine/core/ProcessState.h"

engine::Handle<MapUI> MapUI::mapScript;

ZK_PROCESS_STATE(MapUI) { MapUI::mapScript = {}; }

ZK_REGISTER_COMPONENT(MapUI)

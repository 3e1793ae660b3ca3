#include "screens/RecommandEquiped.h"

#include "engine/core/ProcessState.h"

engine::Handle<RecommandEquiped> RecommandEquiped::recommandEquipedScript;

ZK_PROCESS_STATE(RecommandEquiped) { RecommandEquiped::recommandEquipedScript = {}; }

ZK_REGISTER_COMPONENT(RecommandEquiped)

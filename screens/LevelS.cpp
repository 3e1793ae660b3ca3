#include "screens/LevelS.h"

#include "engine/core/ProcessState.h"

engine::Handle<LevelS> LevelS::levelScript;

ZK_PROCESS_STATE(LevelS) { LevelS::levelScript = {}; }

ZK_REGISTER_COMPONENT(LevelS)

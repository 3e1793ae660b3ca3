#include "screens/Exit.h"

#include "engine/core/ProcessState.h"

engine::Handle<Exit> Exit::exitScript;

ZK_PROCESS_STATE(Exit) { Exit::exitScript = {}; }

ZK_REGISTER_COMPONENT(Exit)

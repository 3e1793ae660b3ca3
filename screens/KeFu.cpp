#include "screens/KeFu.h"

#include "engine/core/ProcessState.h"

engine::Handle<KeFu> KeFu::keFuScript;

ZK_PROCESS_STATE(KeFu) { KeFu::keFuScript = {}; }

ZK_REGISTER_COMPONENT(KeFu)

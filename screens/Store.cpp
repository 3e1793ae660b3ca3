#include "screens/Store.h"

#include "engine/core/ProcessState.h"

engine::Handle<Store> Store::storeScript;

ZK_PROCESS_STATE(Store) { Store::storeScript = {}; }

ZK_REGISTER_COMPONENT(Store)

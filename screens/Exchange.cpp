#include "screens/Exchange.h"

#include "engine/core/ProcessState.h"

engine::Handle<Exchange> Exchange::exchangeScript;

ZK_PROCESS_STATE(Exchange) { Exchange::exchangeScript = {}; }

ZK_REGISTER_COMPONENT(Exchange)

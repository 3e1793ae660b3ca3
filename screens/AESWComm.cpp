#include "screens/AESWComm.h"

#include "engine/core/ProcessState.h"

engine::Handle<AESWComm> AESWComm::aeswComm;

ZK_PROCESS_STATE(AESWComm) { AESWComm::aeswComm = {}; }

ZK_REGISTER_COMPONENT(AESWComm)

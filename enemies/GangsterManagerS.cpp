#include "enemies/GangsterManagerS.h"

#include "engine/core/ProcessState.h"

int GangsterManagerS::curSelectLevel = -1;

ZK_PROCESS_STATE(GangsterManagerS) { GangsterManagerS::curSelectLevel = -1; }

ZK_REGISTER_COMPONENT(GangsterManagerS)

#include "enemies/GangsterS.h"

#include "enemies/GangsterNew.h"

ZK_REGISTER_COMPONENT(GangsterS)
ZK_REGISTER_COMPONENT(GangsterNew)

#include "enemies/Egg.h"

#include "engine/core/ProcessState.h"

bool Egg::bHasEgg = false;
float Egg::liveTime = 20;

ZK_PROCESS_STATE(Egg) {
    Egg::bHasEgg = false;
    Egg::liveTime = 20;
}

ZK_REGISTER_COMPONENT(Egg)

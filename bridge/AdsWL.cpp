#include "bridge/AdsWL.h"

#include "engine/core/ProcessState.h"

bool AdsWL::bUpdateImageToBtn = false;

ZK_PROCESS_STATE(AdsWL) { AdsWL::bUpdateImageToBtn = false; }

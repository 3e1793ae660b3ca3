#include "bridge/GameZk.h"

#include "engine/core/ProcessState.h"

std::string GameZk::packageName = "test";

ZK_PROCESS_STATE(GameZk) { GameZk::packageName = "test"; }

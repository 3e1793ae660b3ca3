#include "bridge/GameInterface.h"

#include "engine/core/ProcessState.h"

std::unique_ptr<GameInterface> GameInterface::gameInterface;

ZK_PROCESS_STATE(GameInterface) { GameInterface::gameInterface.reset(); }

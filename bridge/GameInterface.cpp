#include "bridge/GameInterface.h"

std::unique_ptr<GameInterface> GameInterface::gameInterface;

#pragma once
// The game's reward interface.
#include "bridge/GameInterface.h"

class GameImp : public GameInterface {};

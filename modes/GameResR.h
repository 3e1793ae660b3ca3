#pragma once
// The level's templates are data: game/GameResR.h.
#include "game/GameResR.h"

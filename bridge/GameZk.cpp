#include "bridge/GameZk.h"

std::string GameZk::packageName = "test";

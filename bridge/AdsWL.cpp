#include "bridge/AdsWL.h"

bool AdsWL::bUpdateImageToBtn = false;

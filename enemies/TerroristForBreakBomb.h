#pragma once
// The break-bomb mode's terrorist: a Terrorist whose death the level's rules
// count for that mode (the victim's class tells them apart).
#include "enemies/Terrorist.h"

class TerroristForBreakBomb : public Terrorist {
    ZK_COMPONENT(TerroristForBreakBomb, Terrorist)
};

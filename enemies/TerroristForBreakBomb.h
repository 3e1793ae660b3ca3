#pragma once
// The break-bomb mode's terrorist: counts its death for that mode.
#include "enemies/Terrorist.h"

class TerroristForBreakBomb : public Terrorist {
    ZK_COMPONENT(TerroristForBreakBomb, Terrorist)
protected:
    void countKill(bool bHitHead) override;
    void checkMode() override;
};

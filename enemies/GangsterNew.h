#pragma once
// The rifle-only variant of the sniper mode's gangster; only its state,
// which the minimap's markers read, stands so far.
#include "enemies/GangsterS.h"

class GangsterNew : public engine::Component {
    ZK_COMPONENT(GangsterNew, engine::Component)
public:
    int gState = GangsterStateS::Idle;  // GangsterStateS
};

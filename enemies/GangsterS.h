#pragma once
// The sniper mode's gangster; only its state, which the minimap's markers
// read, stands so far.
#include "engine/core/Component.h"

struct GangsterStateS {
    enum Value : int { Idle, ReadyFight, Hide, Fighting, FindingPlayer, Reload, Die };
};

class GangsterS : public engine::Component {
    ZK_COMPONENT(GangsterS, engine::Component)
public:
    int gState = GangsterStateS::Idle;  // GangsterStateS
};

#pragma once
// The rifle-only weapon sound receiver of an armed enemy: the rifle chains
// of EnemyRifleSounds and nothing else (sniper and knife messages are ignored).
#include "enemies/EnemyRifleSounds.h"

class GangsterSoundControllerNew : public EnemyRifleSounds {
    ZK_COMPONENT(GangsterSoundControllerNew, EnemyRifleSounds)
public:
    float dieVolume = 1;  // declared, not used
};

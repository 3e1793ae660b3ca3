#pragma once
// A terrorist's random animation choices, whole numbers held as floats.
#include "engine/core/Random.h"

class TAnimIndex {
public:
    float fDie = draw(0, 4);                        // which of four death clips plays
    float fRandowmWalk = draw(0, 2);                // 0 walks, 1 runs while walking about
    float fFindingPlayer = draw(0, 2);              // 0 walks, 1 runs while searching
    float fStandRunWalkOrCrouchShoot = draw(0, 4);  // 0 stand, 1 crouch, 2 walk, 3 run, shooting

    void RandomFindingPlayer() { fFindingPlayer = draw(0, 2); }
    void RandowmWalk() { fRandowmWalk = draw(0, 2); }
    // Standing or crouching with probability 7/10, walking or running with 3/10.
    void RandowmStandRunOrWalkShoot() {
        const int base = engine::Random::range(0, 10) > 6 ? 2 : 0;
        fStandRunWalkOrCrouchShoot = draw(base, base + 2);
    }

private:
    static float draw(int min, int max) { return static_cast<float>(engine::Random::range(min, max)); }
};

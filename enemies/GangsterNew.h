#pragma once
// The rifle-only variant of the sniper mode's gangster: the same states,
// rules and numbers as GangsterS, on a model that always carries the rifle,
// with no skin drawn and its own clip set. Nothing in the game spawns it.
//
// Its clips by state and sub-variant (the sub-variants, shot intervals and
// sounds still follow the gun type drawn when it is created):
//   Idle 1 "Rifle_WalkFwdLoop", 2 and 6 "Rifle_Idle", 3 "Rifle_CrouchLoop", 4 "Rifle_RunBwdLoop",
//        5 and 7 "Rifle_WalkBwdLoop", 8 "Rifle_RunFwdLoop";
//   ReadyFight 1 and 4 "Rifle_Idle", the others "Rifle_CrouchLoop";
//   Hide and FindingPlayer 1 "Rifle_WalkBwdLoop", 2 "Rifle_RunBwdLoop", 3 "Rifle_WalkFwdLoop", 4 "Rifle_RunFwdLoop";
//   Fighting: strafes for the moving variants, "Rifle_ShootBurst" / "Rifle_ShootBurstLong" standing;
//   Reload "Rifle_Reload_2"; Die 1 and 4 "Rifle_Death_3", 2 and 5 "Rifle_Death_L", 3 and 6 "Rifle_Death_R".
// Its shared fields (quota, crossfire, point lists, the player) are its own:
// the sniper manager neither resets nor reads them.
#include "enemies/GangsterS.h"

class GangsterNew : public GangsterS {
    ZK_COMPONENT(GangsterNew, GangsterS)
public:
    static Shared shared;
    static const char* ClipName(int state, int variant);

protected:
    Shared& sh() const override { return shared; }
    const char* clipFor(int state, int variant) const override { return ClipName(state, variant); }
    // Always the rifle, 20 rounds, whatever gun type was drawn.
    void mountGun() override;
    void drawSkin() override {}
};

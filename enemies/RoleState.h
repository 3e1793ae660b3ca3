#pragma once
// The states of an enemy role and the weapon sets of an armed enemy, stored
// and compared as plain integers.
struct RoleState {
    enum Value : int {
        None,
        Idle,
        Hide,
        RandomWalk,
        ReadyFight,
        Fighting,
        FightingDestroyObj,
        FightingEggObj,
        FindingPlayer,
        FindingDestroyObj,
        FindingEggObj,
        Reload,
        Die,
        Hited,
        NurseHostage,
        SeekHostage,
    };
};

struct GType {
    enum Value : int { GTAK47, GTM4, GTSNIPER, GTKNIFE };
};

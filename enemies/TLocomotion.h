#pragma once
// Drives a terrorist's animation state machine. Layer 0 ("Base Layer") holds
// run, walk, reload, crouch, the death clips (die, die1, die2, die3: "fDie"
// chooses), idle and shoot, entered by the integer
// "iBLState"; layer 1 ("New Layer") holds the upper-body shoot entered by
// "iNLState" = 0. Each operation writes its state's code while layer 0 is
// not yet in that state and -1 once it is, so a state is entered once.
// "fShoot" is the aim pitch, "fDie" the death clip.
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}
class RoleI;

class TLocomotion {
public:
    TLocomotion(engine::Animator* animator, RoleI* terrorist);

    void DoRun();
    void DoWalk();
    // Once the reload clip has played through, reports ReloadComplete to the role.
    void DoReload();
    void DoCrouchShoot(float f);
    void DoDie(float fdie);
    void DoIdle();
    void DoShoot(float f);
    void DoWalkShoot(float f);
    void DoRunShoot(float f);

    engine::Handle<engine::Animator> m_Animator;
    int m_iBLState;
    int m_iNLState;
    int m_fShoot;
    int m_fDie;
    engine::Handle<RoleI> terrorist;
    bool bReload = false;

private:
    // Layer 0 toward `state` with `code`.
    void base(const char* state, int code);
    // Layer 1 weight 1 and its shoot state, then the pitch.
    void upperShoot(float f);
    void upperOff();
};

#pragma once
// Drives a hostage's animation state machine. Layer 0 ("Base Layer") holds
// up (getting up, played once), down (kneeling), stand and walk, entered by
// the integer "iBLState" (0 up, 1 down, 2 stand, 3 walk). Each operation
// writes its state's code while layer 0 is not yet in that state and -1
// once it is, so a state is entered once.
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}
class Hostage;

class HLocomotion {
public:
    HLocomotion(engine::Animator* animator, Hostage* hostage);

    // Once the get-up clip has played through, reports StandComplete to the hostage.
    void DoUp();
    void DoDown();
    void DoStand();
    void DoWalk();

    engine::Handle<engine::Animator> m_Animator;
    int m_iBLState;
    engine::Handle<Hostage> hostage;
    bool bUp = false;  // a get-up was asked for and its end not yet reported

private:
    // Layer 0 toward `state` with `code`; true when it is already there.
    bool enter(const char* state, int code);
};

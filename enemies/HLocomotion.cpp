/*
 * Turns requests repeated frame after frame into a single state entry, through enter. DoUp alone
 * uses the result of enter: bUp is set while the layer is still on its way, so the end of the clip
 * can be matched to a get-up that was asked for.
 */
#include "enemies/HLocomotion.h"

#include "enemies/Hostage.h"
#include "engine/anim/Animator.h"

namespace {
constexpr int kBase = 0;
constexpr int kEntered = -1;
enum Code { Up, Down, Stand, Walk };
}  // namespace

HLocomotion::HLocomotion(engine::Animator* animator, Hostage* h)
    : m_Animator(animator), m_iBLState(engine::Animator::parameterId("iBLState")), hostage(h) {}

bool HLocomotion::enter(const char* state, int code) {
    engine::Animator* a = m_Animator.get();
    if (!a) return false;
    const bool there = a->isInState(kBase, state);
    a->setInteger(m_iBLState, there ? kEntered : code);
    return there;
}

void HLocomotion::DoUp() {
    if (!enter("Base Layer.up", Up)) {
        bUp = true;
        return;
    }
    // A normalizedTime of 1 marks the end of the first play; bUp is cleared before the call, so
    // later frames report nothing.
    if (!bUp || m_Animator->currentState(kBase).normalizedTime < 1) return;
    bUp = false;
    if (Hostage* h = hostage.get()) h->StandComplete();
}

void HLocomotion::DoDown() { enter("Base Layer.down", Down); }
void HLocomotion::DoStand() { enter("Base Layer.stand", Stand); }
void HLocomotion::DoWalk() { enter("Base Layer.walk", Walk); }

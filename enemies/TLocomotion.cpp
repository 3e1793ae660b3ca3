/*
 * Translates pose requests into animator parameters. A request is repeated for as long as the pose
 * lasts: early calls write the state's code to layer 0, later ones park the parameter at -1.
 * Walking, running and crouching fire by laying the layer 1 shoot pose over the base pose, while
 * the unarmed poses first set that layer's weight to 0. DoReload also reports back, so the role's
 * state can change during an animation call.
 */
#include "enemies/TLocomotion.h"

#include "enemies/RoleI.h"
#include "engine/anim/Animator.h"

namespace {
constexpr int kBase = 0;
constexpr int kUpper = 1;
// Lies outside the codes 0 to 6 used below, so the parameter asks for none of these states.
constexpr int kEntered = -1;
}  // namespace

TLocomotion::TLocomotion(engine::Animator* animator, RoleI* t)
    : m_Animator(animator),
      m_iBLState(engine::Animator::parameterId("iBLState")),
      m_iNLState(engine::Animator::parameterId("iNLState")),
      m_fShoot(engine::Animator::parameterId("fShoot")),
      m_fDie(engine::Animator::parameterId("fDie")),
      terrorist(t) {}

void TLocomotion::base(const char* state, int code) {
    engine::Animator* a = m_Animator.get();
    if (!a) return;
    a->setInteger(m_iBLState, a->isInState(kBase, state) ? kEntered : code);
}

void TLocomotion::upperOff() {
    if (engine::Animator* a = m_Animator.get()) a->setLayerWeight(kUpper, 0);
}

void TLocomotion::upperShoot(float f) {
    engine::Animator* a = m_Animator.get();
    if (!a) return;
    a->setLayerWeight(kUpper, 1);
    a->setInteger(m_iNLState, a->isInState(kUpper, "New Layer.shoot") ? kEntered : 0);
    a->setFloat(m_fShoot, f);
}

void TLocomotion::DoRun() {
    upperOff();
    base("Base Layer.run", 0);
}

void TLocomotion::DoWalk() {
    upperOff();
    base("Base Layer.walk", 1);
}

void TLocomotion::DoReload() {
    upperOff();
    engine::Animator* a = m_Animator.get();
    if (!a) return;
    if (a->isInState(kBase, "Base Layer.reload")) {
        // bReload limits the report to one per reload: the branch below arms it, and it is cleared
        // before the role is told.
        if (bReload && a->currentState(kBase).normalizedTime >= 1) {
            bReload = false;
            if (RoleI* t = terrorist.get()) t->ReloadComplete();
        }
        a->setInteger(m_iBLState, kEntered);
    } else {
        a->setInteger(m_iBLState, 2);
        bReload = true;
    }
}

void TLocomotion::DoCrouchShoot(float f) {
    base("Base Layer.crouch", 3);
    upperShoot(f);
}

void TLocomotion::DoDie(float fdie) {
    upperOff();
    engine::Animator* a = m_Animator.get();
    if (!a) return;
    // "fDie" chooses one of the death clips ("die", "die1", ...): any of them is the state entered.
    a->setInteger(m_iBLState, a->currentState(kBase).name.starts_with("die") ? kEntered : 4);
    a->setFloat(m_fDie, fdie);
}

void TLocomotion::DoIdle() {
    upperOff();
    base("Base Layer.idle", 5);
}

void TLocomotion::DoShoot(float f) {
    base("Base Layer.shoot", 6);
    if (engine::Animator* a = m_Animator.get()) a->setFloat(m_fShoot, f);
}

// Shares DoWalk's base request, so opening fire on the move does not restart the legs.
void TLocomotion::DoWalkShoot(float f) {
    base("Base Layer.walk", 1);
    upperShoot(f);
}

void TLocomotion::DoRunShoot(float f) {
    base("Base Layer.run", 0);
    upperShoot(f);
}

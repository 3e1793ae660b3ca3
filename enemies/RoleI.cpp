/*
 * Drives a terrorist's state handling on top of RoleBase. UpdateRole refreshes the shared targets
 * and then runs one handler, while a shot interrupts through onShot and switches to Fighting. The
 * target handles and tags are static, so one change reaches every RoleI.
 */
#include "enemies/RoleI.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using engine::Handle;
using engine::Object;

Handle<Object> RoleI::playerObj;
Handle<Object> RoleI::towardPlayer;
std::string RoleI::playerTag;
std::string RoleI::towardTag;

ZK_PROCESS_STATE_VALUES(RoleI, RoleI::playerObj, RoleI::towardPlayer, RoleI::playerTag, RoleI::towardTag);

namespace {
// Of ten draws, this many and fewer send a role that is not hiding to a hide point.
constexpr int kHideDraws = 4;
}  // namespace

void RoleI::bind(engine::ClassBinder<RoleI>&) {}

void RoleI::UpdateRole() {
    refreshTargets();
    switch (roleState) {
        case RoleState::NurseHostage: NurseHostage(); break;
        case RoleState::SeekHostage: SeekHostageAi(); break;
        // The two hostage states need their own cases, because dispatch ignores numbers above
        // Reload.
        default: dispatch(RoleState::Reload); break;
    }
}

void RoleI::ChangeRoleState(int rs) {
    preRoleState = roleState;
    roleState = rs;
    // This must follow the assignment, since RandomDestination reads roleState to decide on a hide
    // point.
    RandomDestination();
}

void RoleI::SetRoleState(int rs) {
    preRoleState = roleState;
    roleState = rs;
}

void RoleI::RandomDestination() {
    const bool hide = roleState == RoleState::Hide || engine::Random::range(0, 10) <= kHideDraws;
    if (const Object* p = pick(hide ? hidePoints : rolePoints)) destination = p->transform().position();
}

void RoleI::TowardTargetJustNow(const Handle<Object>& target) {
    if (!target) return;
    const engine::Vec3 to = target->transform().position() - transform().position();
    // With no distance there is no direction, so the rotation is kept.
    if (glm::length(to) > 1e-6f) transform().setRotation(engine::lookRotation(to, engine::kUp));
}

void RoleI::onShot() {
    if (!CanSeeTarget(towardPlayer)) TowardTargetJustNow(towardPlayer);
    ChangeRoleState(RoleState::Fighting);
}

ZK_REGISTER_COMPONENT(RoleI)

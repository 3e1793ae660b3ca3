/*
 * Turns trigger contacts with the player into climbing state on its FPSRigidBodyWalker, whose
 * flags the volumes share. While the player stays inside, each stay callback writes those flags
 * again; the exit callback clears them. Ledge triggers also push the body upward, and an activator
 * enables a ledge trigger's collider through its handle.
 */
#include "player/Ladder.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/LevelState.h"
#include "player/FPSRigidBodyWalker.h"

namespace {

// Null both for an object not tagged Player and for a player without a walker, so callers test one
// result.
FPSRigidBodyWalker* walkerOf(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return nullptr;
    return other.object().getComponent<FPSRigidBodyWalker>();
}

}  // namespace

void Ladder::bind(engine::ClassBinder<Ladder>& b) { b.field("playClimbingAudio", &Ladder::playClimbingAudio); }

void Ladder::onTriggerStay(engine::Collider& other) {
    FPSRigidBodyWalker* walker = walkerOf(other);
    if (!walker) return;
    playerObj = &other.object();
    walker->climbing = true;
    if (!playClimbingAudio) walker->noClimbingSfx = true;
    // With the input near rest (under 0.1 either way), holding crouch clears the crouch state; at
    // 0.5 it is left alone.
    if (std::abs(walker->inputY) < 0.1f && LevelState::controls.crouch) walker->crouchState = false;
}

void Ladder::onTriggerExit(engine::Collider& other) {
    FPSRigidBodyWalker* walker = walkerOf(other);
    if (!walker) return;
    walker->climbing = false;
    walker->jumpBtn = false;
    // Stepping off the top is no launch pad: the next jump waits a moment.
    walker->landStartTime = static_cast<float>(engine::Time::time()) + 0.25f;
    walker->noClimbingSfx = false;
}

void EdgeClimbTrigger::bind(engine::ClassBinder<EdgeClimbTrigger>& b) {
    b.field("upwardPullForce", &EdgeClimbTrigger::upwardPullForce);
}

void EdgeClimbTrigger::onTriggerStay(engine::Collider& other) {
    FPSRigidBodyWalker* walker = walkerOf(other);
    if (!walker) return;
    playerObj = &other.object();
    // VelocityChange ignores mass, and the pushes add up: 10 steps at 0.3 give 3 m/s before
    // gravity and contacts.
    if (auto* body = other.object().getComponent<engine::RigidBody>())
        body->addForce({0, upwardPullForce, 0}, engine::ForceMode::VelocityChange);
    walker->climbing = true;
    walker->noClimbingSfx = true;
    walker->inputY = 1;
    walker->jumpBtn = false;
}

void EdgeClimbTrigger::onTriggerExit(engine::Collider& other) {
    FPSRigidBodyWalker* walker = walkerOf(other);
    if (!walker) return;
    walker->climbing = false;
    walker->noClimbingSfx = false;
    // Reached only when the player leaves, so other bodies passing through do not use the trigger
    // up.
    if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void EdgeClimbTriggerActivate::bind(engine::ClassBinder<EdgeClimbTriggerActivate>& b) {
    b.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider&) {
    if (engine::Collider* c = triggerToActivate.get()) c->setEnabled(true);
}

ZK_REGISTER_COMPONENT(Ladder)
ZK_REGISTER_COMPONENT(EdgeClimbTrigger)
ZK_REGISTER_COMPONENT(EdgeClimbTriggerActivate)

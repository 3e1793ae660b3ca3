#include "player/ShellEjection.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/SoundChannels.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/PlayerWeapons.h"
#include "player/ViewMath.h"
#include "player/WeaponBehavior.h"

namespace {
float now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void ShellEjection::bind(engine::ClassBinder<ShellEjection>& b) {
    b.field("playerObj", &ShellEjection::playerObj);
    b.field("gunObj", &ShellEjection::gunObj);
    b.field("lerpShell", &ShellEjection::lerpShell);
    b.field("shellSounds", &ShellEjection::shellSounds);
}

// The spawner has handed over its references by the time the shell starts.
void ShellEjection::onStart() {
    myTransform = &transform();
    body_ = getComponent<engine::RigidBody>();
    if (engine::Object* p = playerObj.get()) {
        playerObjTransform = &p->transform();
        walker_ = p->getComponent<FPSRigidBodyWalker>();
        playerBody_ = p->getComponent<engine::RigidBody>();
    }
    engine::Object* gun = gunObj.get();
    if (const WeaponBehavior* w = gun ? gun->getComponent<WeaponBehavior>() : nullptr) {
        const float perStep = engine::Time::fixedDeltaTime() * 100;
        shellRotateUp = w->shellRotateUp / perStep;
        shellRotateSide = w->shellRotateSide / perStep;
        shellDuration = w->shellDuration;
        FPSMainTransform = w->mainCamTransform;
    }
    startTime = now();
    shellRemovalTime = startTime + static_cast<float>(shellDuration);
    if (gun) {
        transform().setParent(&gun->transform());
        if (engine::Object* v = lerpShell.get()) v->transform().setParent(&gun->transform());
    }
    if (auto* body = body_.get()) body->setMaxAngularVelocity(kMaxSpin);
    if (engine::Random::value() < 0.5f) shellRotateUp = -shellRotateUp;
    if (engine::Object* v = lerpShell.get()) v->transform().setPosition(transform().position());
    tempPos = transform().position();
    tempRot = transform().eulerAngles();
}

void ShellEjection::onFrame() {
    engine::Object* v = lerpShell.get();
    const engine::Transform& me = *myTransform;
    // A shell at rest, its visual already on it: nothing to follow.
    if (!v || (lerpReached_ && me.changeCount() == shellChanges_ && v->transform().changeCount() == lerpChanges_)) {
        parkIfIdle();
        return;
    }
    const float t = engine::Time::smoothDeltaTime() * 64;
    const engine::Vec3 to = me.position();
    if (t >= 1) {
        // The whole way in one frame (any frame rate up to 64 a second):
        // the visual takes the shell's placement as it is (beside it under
        // the gun, its local placement).
        tempPos = to;
        engine::Transform& vt = v->transform();
        if (vt.parent() == me.parent() && vt.parent()) {
            vt.setLocalPosition(me.localPosition());
            vt.setLocalRotation(me.localRotation());
        } else {
            vt.setPositionAndRotation(to, me.rotation());
        }
    } else {
        const engine::Vec3 from = v->transform().position();
        tempPos = from + (to - from) * std::max(t, 0.0f);
        const engine::Vec3 rotTo = me.eulerAngles();
        const engine::Vec3 rotFrom = v->transform().eulerAngles();
        tempRot = {view::lerpAngle(rotFrom.x, rotTo.x, t), view::lerpAngle(rotFrom.y, rotTo.y, t),
                   view::lerpAngle(rotFrom.z, rotTo.z, t)};
        v->transform().setPositionAndRotation(tempPos, engine::quatFromEuler(tempRot));
    }
    lerpReached_ = t >= 1;
    shellChanges_ = me.changeCount();
    lerpChanges_ = v->transform().changeCount();
}

void ShellEjection::onPhysicsStep() {
    const float t = now();
    if (t > shellRemovalTime) {
        removeBoth();
        return;
    }
    engine::RigidBody* body = body_.get();
    if (rotateAmt == 0 && t > startTime && body) {
        rotateAmt = 0.1f;
        body->addRelativeTorque(engine::kUp * engine::Random::range(0.1f, 0.175f) * shellRotateSide +
                                engine::kRight * engine::Random::range(0.4f, 0.6f) * shellRotateUp);
    }
    if (!parentState) {
        if (body) settle(*body);
        return;
    }
    FPSRigidBodyWalker* walker = walker_.get();
    engine::RigidBody* playerBody = playerBody_.get();
    if (!walker || !playerBody) {
        // A player that had no walker or body when the shell started may have one now.
        engine::Object* player = playerObj.get();
        walker_ = walker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
        playerBody_ = playerBody = player ? player->getComponent<engine::RigidBody>() : nullptr;
        if (!walker || !playerBody) return;
    }

    if (walker->parentState) {
        // Riding a platform the shell leaves the gun once, carrying the
        // body's velocity; kept attached it would gain that velocity again
        // every step.
        if (t - startTime > kPlatformSeconds) detach(playerBody->velocity());
        return;
    }
    engine::Object* root = walker->weaponObj.get();
    const auto* set = root ? root->getComponent<PlayerWeapons>() : nullptr;
    const bool switching = set && set->switching;
    const bool sprinting = walker->sprintActive && !walker->cancelSprint;
    if (!((walker->grounded && t - startTime > kRideSeconds) || switching || sprinting)) return;
    engine::Vec3 carry{0, 0, 0};
    if (!walker->sprintActive && !walker->canRun) {
        const engine::Vec3 v = playerBody->velocity();
        carry = {v.x, 0, v.z};
    }
    detach(carry);
}

void ShellEjection::detach(const engine::Vec3& velocityChange) {
    transform().setParent(nullptr);
    if (engine::Object* v = lerpShell.get()) v->transform().setParent(nullptr);
    if (auto* body = body_.get())
        if (velocityChange != engine::Vec3(0, 0, 0)) body->addForce(velocityChange, engine::ForceMode::VelocityChange);
    parentState = false;
}

// Bullet would wait two seconds below thresholds loose enough for a shell to
// slide visibly; a shell still on the ground for a few steps has stopped.
void ShellEjection::settle(engine::RigidBody& body) {
    if (soundState || body.isSleeping()) return;  // not yet landed, or already asleep
    if (!landed_) {
        landed_ = true;
        body.setDrag(std::max(body.drag(), kLandedDrag));
        body.setAngularDrag(std::max(body.angularDrag(), kLandedAngularDrag));
    }
    const bool still = glm::length(body.velocity()) < kRestSpeed && glm::length(body.angularVelocity()) < kRestSpin;
    restSteps = still ? restSteps + 1 : 0;
    if (restSteps < kRestSteps) return;
    body.sleep();
    restSteps = 0;
}

// Asleep on the ground, with nothing to follow, the shell has nothing to do
// until its body wakes or is moved, which resumes it, or its time is up.
void ShellEjection::parkIfIdle() {
    const engine::RigidBody* body = body_.get();
    if (parentState || rotateAmt == 0 || !body || !body->isDebris() || !body->isSleeping()) return;
    world().park(*this, shellRemovalTime);
}

void ShellEjection::onCollisionEnter(const engine::Collision& c) {
    if (soundState) {
        soundState = false;
        if (auto clip = SoundChannels::pick(shellSounds))
            engine::AudioSource::playClipAtPoint(clip, transform().position(), 0.75f);
    }
    engine::Object* player = playerObj.get();
    auto* walker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
    if (c.layer == kPlatformLayer || (walker && walker->parentState)) removeBoth();
}

void ShellEjection::removeBoth() {
    if (engine::Object* v = lerpShell.get()) world().destroy(*v);
    world().destroy(object());
}

void FadeOutDecals::bind(engine::ClassBinder<FadeOutDecals>& b) {
    b.field("markDuration", &FadeOutDecals::markDuration);
    b.field("hitMesh", &FadeOutDecals::hitMesh);
}

void FadeOutDecals::onStart() { startTime = now(); }

void FadeOutDecals::onFrame() {
    if (now() > startTime + static_cast<float>(markDuration))
        if (auto* r = getComponent<engine::Renderer>())
            if (engine::Material* m = r->material()) {
                engine::Color c = m->color();
                c.a = std::max(0.0f, c.a - engine::Time::deltaTime());
                m->setColor(c);
            }
    engine::Renderer* marked = hitMesh.get();
    if (marked && !marked->enabled())
        if (engine::Transform* parent = transform().parent()) world().destroy(parent->object());
}

ZK_REGISTER_COMPONENT(ShellEjection)
ZK_REGISTER_COMPONENT(FadeOutDecals)

/*
 * Holds a body's settings and passes game code's pushes on to Bullet. Settings live in this
 * component's own fields and reach the simulation through PhysicsWorld, so a setter called before
 * the body is registered just stores its value. Velocities and forces go straight to the Bullet
 * body: each such call first rejects a missing or kinematic body and non-finite input, then makes
 * its change, then calls wake. onEnable cleans the loaded numbers and registers the body;
 * onDisable and the destructor take it out again.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ZK_REGISTER_COMPONENT(RigidBody)

namespace {
// Above zero because Bullet takes a mass of zero to mean a body that cannot move.
constexpr float kMinMass = 1e-6f;

// The fallback replaces only NaN and infinities; a negative number becomes 0, so -3 gives 0
// whatever the fallback.
float nonNegative(float v, float fallback) { return std::isfinite(v) ? std::max(0.0f, v) : fallback; }
}  // namespace

void RigidBody::bind(ClassBinder<RigidBody>& b) {
    // Bound to the members themselves, not through the setters, so the setters' clamping does not
    // run here and onEnable repeats it.
    b.field("mass", &RigidBody::mass_, {0.0001, 1e6})
        .field("drag", &RigidBody::drag_, {0, 1e4})
        .field("angularDrag", &RigidBody::angularDrag_, {0, 1e4})
        .field("useGravity", &RigidBody::useGravity_)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("freezeRotation", &RigidBody::freezeRotation_)
        .field("maxAngularVelocity", &RigidBody::maxAngularVelocity_, {0, 1e4})
        .field("debris", &RigidBody::debris_);
}

// Defined here, as is the destructor, because the header only forward-declares the Bullet types
// and the unique_ptr members need them complete.
RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // Runs before the members are destroyed, so the physics world lets go of the Bullet body
    // before its unique_ptr frees it.
    if (physics_) physics_->removeBody(*this);
}

void RigidBody::onEnable() {
    // Scene data may hold anything; keep the numbers Bullet can live with.
    mass_ = std::isfinite(mass_) ? std::max(kMinMass, mass_) : 1.0f;
    drag_ = nonNegative(drag_, 0);
    angularDrag_ = nonNegative(angularDrag_, 0.05f);
    maxAngularVelocity_ = nonNegative(maxAngularVelocity_, 7);
    // Last, so that the physics world is handed only cleaned numbers.
    world().system<PhysicsWorld>().addBody(*this);
}

void RigidBody::onDisable() {
    if (physics_) physics_->removeBody(*this);
}

// Callers must have checked body_ and physics_. Bullet's activate also restarts the timer that
// leads to sleep; stir is needed only for a body on the resting list.
void RigidBody::wake() {
    body_->activate(true);
    if (resting_) physics_->stir(*this);
}

void RigidBody::settingsChanged() {
    if (physics_) physics_->applyBodySettings(*this);
}

void RigidBody::setMass(float kg) {
    if (!std::isfinite(kg)) return;
    mass_ = std::max(kMinMass, kg);
    settingsChanged();
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged();
}

void RigidBody::setKinematic(bool on) {
    // A change of kind needs the body rebuilt, not just its settings applied, so setting the same
    // value again returns early to avoid that work.
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (physics_) physics_->rebuildBody(*this);
}

void RigidBody::setDebris(bool on) {
    if (debris_ == on) return;
    debris_ = on;
    if (physics_) physics_->rebuildBody(*this);
}

void RigidBody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    settingsChanged();
}

void RigidBody::setDrag(float perSecond) {
    // A non-finite value keeps the current drag, while a negative one becomes 0.
    drag_ = nonNegative(perSecond, drag_);
    settingsChanged();
}

void RigidBody::setAngularDrag(float perSecond) {
    angularDrag_ = nonNegative(perSecond, angularDrag_);
    settingsChanged();
}

void RigidBody::setMaxAngularVelocity(float radiansPerSecond) {
    // Stored without settingsChanged: setAngularVelocity reads the field itself, and a spin
    // already above the new limit is not cut by this call.
    maxAngularVelocity_ = nonNegative(radiansPerSecond, maxAngularVelocity_);
}

// ---- State ---------------------------------------------------------------------

Vec3 RigidBody::velocity() const { return body_ && physics_ ? fromBt(body_->getLinearVelocity()) : Vec3(0); }

void RigidBody::setVelocity(const Vec3& v) {
    if (!body_ || !physics_ || isKinematic_ || !isFinite(v)) return;
    body_->setLinearVelocity(toBt(v));
    wake();
}

Vec3 RigidBody::angularVelocity() const { return body_ && physics_ ? fromBt(body_->getAngularVelocity()) : Vec3(0); }

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (!body_ || !physics_ || isKinematic_ || !isFinite(w)) return;
    // Bullet applies the angular factor to torques but not to a velocity written directly, so a
    // locked axis has to be zeroed here.
    btVector3 spin = toBt(w) * body_->getAngularFactor();
    float len = spin.length();
    // Scales the whole vector to keep the spin's axis: at a limit of 7, a spin of length 14 is
    // halved. len is above a limit of at least 0 here, so the division is never by zero.
    if (len > maxAngularVelocity_) spin *= maxAngularVelocity_ / len;
    body_->setAngularVelocity(spin);
    wake();
}

Vec3 RigidBody::worldCenterOfMass() const {
    if (body_ && physics_) return fromBt(body_->getCenterOfMassPosition());
    return transform().position();
}

bool RigidBody::isSleeping() const { return body_ && physics_ && !isKinematic_ && !body_->isActive(); }

void RigidBody::sleep() {
    // A light body is never in Bullet's world, so either flag shows that the body is being
    // simulated.
    if (!body_ || !physics_ || !(inWorld_ || light_) || isKinematic_) return;
    // Cleared before sleeping, or the body would take up its old motion again when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
    physics_->rest(*this);
}

// ---- Forces --------------------------------------------------------------------

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    if (!body_ || !physics_ || isKinematic_ || !isFinite(force)) return;
    btRigidBody& rb = *body_;
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        // Bullet divides by the mass again: 10 m/s² on 4 kg is applied as 40 N and comes out as 10
        // m/s².
        case ForceMode::Acceleration: rb.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        // setLinearVelocity ignores the linear factor that Bullet's force and impulse calls apply,
        // so it is multiplied in by hand.
        case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
    }
    // Bullet's force calls do not wake a sleeping body, so without this the push would have no
    // effect on one.
    wake();
}

void RigidBody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
    addForce(transform().rotation() * localForce, mode);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
    if (!body_ || !physics_ || isKinematic_ || !isFinite(force) || !isFinite(point)) return;
    btRigidBody& rb = *body_;
    // The light integrator turns the inertia to the body's pose only when a torque needs it.
    if (light_) rb.updateInertiaTensor();
    btVector3 f = toBt(force);
    // Bullet wants the point relative to the centre of mass and takes the torque as arm × force:
    // 10 N along z, applied 2 m out along x, turns the body with (0, -20, 0) N·m.
    btVector3 arm = toBt(point) - rb.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: rb.applyForce(f, arm); break;
        case ForceMode::Acceleration: rb.applyForce(f * mass_, arm); break;
        case ForceMode::Impulse: rb.applyImpulse(f, arm); break;
        // As the impulse that would give the centre this velocity change.
        case ForceMode::VelocityChange: rb.applyImpulse(f * mass_, arm); break;
    }
    wake();
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    if (!body_ || !physics_ || isKinematic_ || !isFinite(torque)) return;
    btRigidBody& rb = *body_;
    // The acceleration case reads the world inertia and the impulse case uses it at once, so it
    // must match the present pose.
    if (light_) rb.updateInertiaTensor();
    btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: I × α, in world space.
            const btMatrix3x3& invInertia = rb.getInvInertiaTensorWorld();
            // An axis with zero inverse inertia makes the matrix singular; the torque is then
            // skipped rather than computed from an inverse that does not exist.
            if (invInertia.determinant() > 0) rb.applyTorque(invInertia.inverse() * t);
            break;
        }
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    wake();
}

void RigidBody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    addTorque(transform().rotation() * localTorque, mode);
}

void RigidBody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body_ || !physics_ || isKinematic_ || !std::isfinite(force) || !isFinite(position)) return;
    Vec3 centre = worldCenterOfMass();
    float distance = glm::length(centre - position);
    float scale = 1;
    // A radius of zero, below zero or NaN skips the falloff and gives full force at any distance.
    if (radius > 0) {
        if (distance > radius) return;
        // Measured from the true position, not the lowered one: with radius 10 and distance 4 the
        // scale is 0.6, so a force of 500 pushes with 300.
        scale = 1 - distance / radius;
    }
    // Lowering the origin tilts the push upward: from (0, 0, 0) with modifier 4 and the centre at
    // (3, 0, 0), away is (3, 4, 0) and dir is (0.6, 0.8, 0).
    Vec3 from = position - Vec3(0, std::isfinite(upwardsModifier) ? upwardsModifier : 0, 0);
    Vec3 away = centre - from;
    float len = glm::length(away);
    // Dead centre: straight up, the only direction that favours nothing.
    Vec3 dir = len > 1e-6f ? away / len : Vec3(0, 1, 0);
    addForce(dir * (force * scale), mode);
}

}  // namespace engine

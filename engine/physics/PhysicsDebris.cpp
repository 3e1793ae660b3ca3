// The light integrator for debris bodies: gravity, drag, forces and spin as
// Bullet would apply them, and contact with the world by two rays a step:
// one along the step's motion, one toward the ground. The body counts as its
// colliders' box; on the ground it tips over onto its flattest side.
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

constexpr float kSkin = 0.001f;                  // metres kept between the box and what it rests on
constexpr float kProbe = 0.004f;                 // the ground within this of the box is touched
constexpr float kFriction = 0.5f;                // Coulomb, against the impulse into the surface
constexpr float kImpactGrip = 0.1f;              // of a landing's impact, for friction
constexpr float kContactSpin = 0.75f;            // the spin kept for each step in contact
constexpr float kTipShare = 0.5f;                // of the way to lying flat, each step on the ground
constexpr float kGroundSlope = 0.5f;             // a surface whose normal is this close to up holds the box
constexpr float kRisingSpeed = 0.5f;             // metres per second upward: off the ground
constexpr float kMaxTurn = SIMD_HALF_PI * 0.5f;  // radians a step at most, as in Bullet

// How far the box of half extents `half` reaches from its centre along the
// unit world direction `dir`, turned by `basis`.
float reach(const btMatrix3x3& basis, const btVector3& half, const btVector3& dir) {
    const btVector3 local = dir * basis;  // the direction in the body's frame
    return std::abs(local.x()) * half.x() + std::abs(local.y()) * half.y() + std::abs(local.z()) * half.z();
}

// A contact's effect on the velocities: the speed into the surface goes (no
// bounce, as with Bullet's bodies) and friction slows the slide: by the whole
// weight's share of the step (`pressed`, the speed gravity gave it into the
// surface), and by a part of a landing's impact beyond it, so that a case
// that lands skids on a little. The rubbing takes some spin.
void meet(const btVector3& n, float pressed, btVector3& v, btVector3& w) {
    w *= kContactSpin;
    const float into = -v.dot(n);
    if (into <= 0) return;
    const float impulse = std::min(into, pressed) + kImpactGrip * std::max(0.0f, into - pressed);
    const btVector3 slide = v + n * into;
    const float speed = slide.length();
    v = speed > 0 ? slide * std::max(0.0f, 1 - kFriction * impulse / speed) : btVector3(0, 0, 0);
}

// Turns `basis` part of the way to lying with its thinnest axis along `n`.
void tip(btMatrix3x3& basis, const btVector3& half, const btVector3& n) {
    const float thinnest = std::min({half.x(), half.y(), half.z()});
    int axis = -1;
    float best = -1;
    for (int i = 0; i < 3; ++i) {
        if (half[i] > thinnest * 1.05f) continue;
        const float along = std::abs(basis.getColumn(i).dot(n));
        if (along > best) {
            best = along;
            axis = i;
        }
    }
    btVector3 a = basis.getColumn(axis);
    if (a.dot(n) < 0) a = -a;
    const btVector3 turn = a.cross(n);
    const float sine = turn.length();
    if (sine < 1e-4f) return;
    const float angle = std::atan2(sine, a.dot(n));
    basis = btMatrix3x3(btQuaternion(turn / sine, angle < 0.02f ? angle : angle * kTipShare)) * basis;
}

}  // namespace

bool PhysicsWorld::debrisNear(const RigidBody& b, const btVector3& lo, const btVector3& hi, unsigned mask) const {
    const auto accepts = [&](const Collider& c) {
        return !c.isTrigger_ && c.body_ != &b && ((mask >> (static_cast<unsigned>(c.object().layer()) & 31u)) & 1u);
    };
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    const btDbvtNode* stack[64];
    for (const btDbvt& tree : static_cast<const btDbvtBroadphase&>(*broadphase_).m_sets) {
        if (!tree.m_root) continue;
        int top = 0;
        stack[top++] = tree.m_root;
        while (top > 0) {
            const btDbvtNode* n = stack[--top];
            if (!Intersect(n->volume, box)) continue;
            if (!n->isleaf()) {
                if (top + 2 > static_cast<int>(sizeof stack / sizeof stack[0])) return true;  // the rays will tell
                stack[top++] = n->childs[0];
                stack[top++] = n->childs[1];
                continue;
            }
            const auto* o =
                static_cast<const btCollisionObject*>(static_cast<btBroadphaseProxy*>(n->data)->m_clientObject);
            if (o->getUserIndex() == kBulletUserCollider) {
                if (accepts(*static_cast<const Collider*>(o->getUserPointer()))) return true;
            } else if (o->getUserIndex() == kBulletUserBody) {
                for (const Collider* c : static_cast<const RigidBody*>(o->getUserPointer())->children_)
                    if (accepts(*c)) return true;
            } else {
                return true;  // made by others: the rays will tell
            }
        }
    }
    return false;
}

void PhysicsWorld::measureDebris(RigidBody& b) {
    if (b.children_.empty()) {
        b.boxCenter_ = b.boxHalf_ = Vec3(0);
        return;
    }
    btVector3 lo, hi;
    b.compound_->getAabb(btTransform::getIdentity(), lo, hi);
    b.boxCenter_ = fromBt((lo + hi) * 0.5f);
    b.boxHalf_ = fromBt((hi - lo) * 0.5f);
}

void PhysicsWorld::wakeDebrisOn(const Collider& c) {
    if (!c.id_) return;
    const auto touches = [&](const RigidBody& b) {
        for (int i = 0; i < b.touchCount_; ++i)
            if (b.touching_[i].otherId == c.id_) return true;
        return false;
    };
    for (RigidBody* b : debris_)
        if (touches(*b)) b->body_->activate(true);
    for (std::size_t i = 0; i < resting_.size();) {
        if (touches(*resting_[i].body)) resting_[i].body->wake();  // another one takes its place in the list
        else ++i;
    }
}

bool PhysicsWorld::supportMoved(const RigidBody& b) const {
    for (int k = 0; k < b.touchCount_; ++k) {
        const RigidBody::Touch& t = b.touching_[k];
        if (!t.moving) continue;
        const Collider* other = t.other.get();
        if (!other || other->transform().changeCount() != t.otherChanges) return true;
    }
    return false;
}

void PhysicsWorld::stepDebris(float dt) {
    // Asleep a body costs nothing, unless what it lies on moves. Those that
    // wake take their places among the others, to step in order.
    for (std::size_t i = 0; i < resting_.size();) {
        const Resting& r = resting_[i];
        if (r.onMoving && supportMoved(*r.body)) r.body->wake();  // another one takes its place in the list
        else ++i;
    }
    for (std::size_t i = 0; i < debris_.size(); ++i) {
        RigidBody& b = *debris_[i];
        btRigidBody& rb = *b.body_;
        if (!rb.isActive()) {
            if (!supportMoved(b)) continue;
            rb.activate(true);
        }
        stepDebrisBody(b, dt);
    }
    restSleepers();
}

void PhysicsWorld::restSleepers() {
    for (std::size_t i = 0; i < debris_.size();) {
        if (debris_[i]->body_->isActive()) ++i;
        else rest(*debris_[i]);
    }
}

// One debris body's step as it goes: how it moves, where it is, what it touches.
struct PhysicsWorld::DebrisStep {
    RigidBody& b;
    btRigidBody& rb;
    btVector3 v, w;         // linear and angular velocity
    btQuaternion rotation;  // the pose after this step's turn
    btMatrix3x3 basis;
    btVector3 at;               // the centre of mass
    btVector3 half, boxCenter;  // its colliders' box
    btVector3 gravity;
    unsigned mask;            // the layers it may meet
    RigidBody::Touch now[2];  // what it touches after this step
    int touches = 0;

    DebrisStep(RigidBody& body, unsigned layers)
        : b(body),
          rb(*body.body_),
          v(rb.getLinearVelocity()),
          w(rb.getAngularVelocity()),
          half(toBt(body.boxHalf_)),
          boxCenter(toBt(body.boxCenter_)),
          gravity(rb.getGravity() * rb.getLinearFactor()),
          mask(layers) {}
    btVector3 boxAt() const { return at + basis * boxCenter; }
};

void PhysicsWorld::accelerateDebris(DebrisStep& s, float dt) {
    btRigidBody& rb = s.rb;
    s.v += (rb.getGravity() + rb.getTotalForce() * rb.getInvMass()) * rb.getLinearFactor() * dt;
    if (!rb.getTotalTorque().isZero()) {
        rb.updateInertiaTensor();  // to this pose: only a torque needs it
        s.w += rb.getInvInertiaTensorWorld() * rb.getTotalTorque() * rb.getAngularFactor() * dt;
    }
    rb.clearForces();
    s.v /= 1 + s.b.drag_ * dt;
    s.w /= 1 + s.b.angularDrag_ * dt;
    if (float spin = s.w.length(); spin > s.b.maxAngularVelocity_) s.w *= s.b.maxAngularVelocity_ / spin;
}

void PhysicsWorld::turnDebris(DebrisStep& s, float dt) {
    // Limited as Bullet limits it, from the rotation the transform holds (the
    // body's own), so a turn of the transform between steps is kept.
    s.rotation = toBt(s.b.syncedRot_);
    if (float spin = s.w.length(); spin > 0) {
        const float angle = std::min(spin * dt, kMaxTurn);
        s.rotation = btQuaternion(s.w / spin, angle) * s.rotation;
        s.rotation.normalize();
    }
    s.basis = btMatrix3x3(s.rotation);
    s.at = s.rb.getWorldTransform().getOrigin();
}

bool PhysicsWorld::debrisMayMeet(const DebrisStep& s, const btVector3& motion) const {
    // In the open, with nothing it may meet anywhere near this step's way
    // (and the ground probe's), no ray is needed.
    if (s.b.children_.empty()) return false;
    const btVector3 from = s.boxAt();
    const btVector3 margin(1, 1, 1);
    const float pad = s.half.length() + kSkin + kProbe;
    btVector3 lo = from, hi = from;
    lo.setMin(from + motion);
    hi.setMax(from + motion);
    return debrisNear(s.b, lo - margin * pad, hi + margin * pad, s.mask);
}

bool PhysicsWorld::castDebris(const DebrisStep& s, const btVector3& from, const btVector3& dir, float distance,
                              RaycastHit& hit) {
    // The nearest solid collider along the ray that this body may touch.
    if (!raycast(fromBt(from), fromBt(dir), &hit, distance, static_cast<int>(s.mask), QueryTriggers::Ignore))
        return false;
    Collider& c = *hit.collider;
    if (c.body_ == &s.b) return false;
    if (!ignoredPairs_.empty())
        for (const Collider* own : s.b.children_)
            if (getIgnoreCollision(*own, c)) return false;
    return true;
}

void PhysicsWorld::touchDebris(DebrisStep& s, const RaycastHit& hit, const btVector3& n, float separation) {
    Collider& other = *hit.collider;
    int k = 0;
    while (k < s.touches && s.now[k].other.get() != &other) ++k;
    if (k == s.touches) ++s.touches;
    RigidBody::Touch& t = s.now[k];
    t.other = Handle<Collider>(other);
    t.otherId = other.id_;
    t.self = s.b.children_.front();
    t.moving = other.body_ != nullptr || (other.standalone_ && !other.standalone_->isStaticObject());
    t.otherChanges = other.transform().changeCount();
    t.point = ContactPoint{hit.point, fromBt(n), separation, t.self, &other};
}

bool PhysicsWorld::stopDebrisAlong(DebrisStep& s, const btVector3& motion, float dt) {
    // The first surface the box would meet along the motion stops it there.
    const float length = motion.length();
    if (!(length > 1e-7f)) return false;
    const btVector3 dir = motion / length;
    RaycastHit hit;
    if (!castDebris(s, s.boxAt(), dir, length + s.half.length() + kSkin, hit)) return false;
    const btVector3 n = toBt(hit.normal);
    const float into = std::max(-dir.dot(n), 0.05f);
    const float travel = hit.distance - (reach(s.basis, s.half, n) + kSkin) / into;
    if (!(travel < length)) return false;
    s.at += dir * std::max(0.0f, travel);
    meet(n, std::max(0.0f, -s.gravity.dot(n)) * dt, s.v, s.w);
    touchDebris(s, hit, n, 0);
    return true;
}

void PhysicsWorld::holdDebrisOnGround(DebrisStep& s, bool stopped, float dt) {
    // Lying on the ground, or close enough to count, the box is held at its
    // surface, rubs on it and tips over. Rising fast it is on nothing.
    if (s.gravity.length2() <= 0 || !(s.v.dot(s.gravity.normalized()) > -kRisingSpeed)) return;
    const btVector3 down = s.gravity.normalized();
    RaycastHit hit;
    const float below = reach(s.basis, s.half, down);
    if (!castDebris(s, s.boxAt(), down, below + kProbe, hit)) return;
    const btVector3 n = toBt(hit.normal);
    if (!(n.dot(-down) > kGroundSlope)) return;
    if (!stopped) meet(n, std::max(0.0f, -s.gravity.dot(n)) * dt, s.v, s.w);
    tip(s.basis, s.half, n);
    const float gap = hit.distance - reach(s.basis, s.half, down);
    if (gap < kSkin) s.at -= down * (kSkin - gap);
    touchDebris(s, hit, n, std::max(gap, kSkin) - kSkin);
}

void PhysicsWorld::placeDebris(DebrisStep& s, float dt) {
    btRigidBody& rb = s.rb;
    btTransform pose(s.basis, s.at);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.setLinearVelocity(s.v);
    rb.setAngularVelocity(s.w);
    rb.updateDeactivation(dt);
    if (rb.wantsSleeping()) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setActivationState(ISLAND_SLEEPING);
    }
    // The transform follows, as for a body Bullet moves.
    s.basis.getRotation(s.rotation);
    const Quat rot = glm::normalize(fromBt(s.rotation));
    RigidBody& b = s.b;
    Transform& t = b.transform();
    t.setPositionAndRotation(fromBt(s.at) - rot * b.com_, rot);
    b.syncedPos_ = t.position();
    b.syncedRot_ = t.rotation();
    b.syncedChanges_ = t.changeCount();
    for (Collider* c : b.children_) c->syncedChanges_ = c->transform().changeCount();
}

void PhysicsWorld::reportDebrisTouches(DebrisStep& s) {
    // What it touches now against what it touched: Enter, Stay and Exit.
    RigidBody& b = s.b;
    auto record = [&](const RigidBody::Touch& t, Phase phase) {
        Collider* other = t.other.get();
        if (!other || other->id_ != t.otherId || !t.self->id_) return;  // gone: no exit
        DebrisEvent e;
        const bool selfFirst = t.self->id_ < other->id_;
        e.record.a = selfFirst ? t.self : other;
        e.record.b = selfFirst ? other : t.self;
        e.record.idA = e.record.a->id_;
        e.record.idB = e.record.b->id_;
        e.record.handleA = Handle<Collider>(e.record.a);
        e.record.handleB = Handle<Collider>(e.record.b);
        e.point = t.point;
        if (!selfFirst) {
            e.point.normal = -e.point.normal;
            std::swap(e.point.thisCollider, e.point.otherCollider);
        }
        e.phase = phase;
        debrisEvents_.push_back(std::move(e));
    };
    for (int k = 0; k < s.touches; ++k) {
        bool was = false;
        for (int j = 0; j < b.touchCount_ && !was; ++j)
            was = b.touching_[j].otherId == s.now[k].otherId && b.touching_[j].other.get() == s.now[k].other.get();
        record(s.now[k], was ? Phase::Stay : Phase::Enter);
    }
    for (int j = 0; j < b.touchCount_; ++j) {
        bool still = false;
        for (int k = 0; k < s.touches && !still; ++k) still = b.touching_[j].otherId == s.now[k].otherId;
        if (!still) record(b.touching_[j], Phase::Exit);
    }
    std::copy(s.now, s.now + s.touches, b.touching_);
    b.touchCount_ = s.touches;
}

void PhysicsWorld::stepDebrisBody(RigidBody& b, float dt) {
    DebrisStep s(b, layerMatrix_[static_cast<unsigned>(b.layer_) & 31u]);
    accelerateDebris(s, dt);
    turnDebris(s, dt);
    const btVector3 motion = s.v * dt;
    const bool solid = debrisMayMeet(s, motion);
    const bool stopped = solid && stopDebrisAlong(s, motion, dt);
    if (!stopped) s.at += motion;
    if (solid) holdDebrisOnGround(s, stopped, dt);
    placeDebris(s, dt);
    reportDebrisTouches(s);
}

void PhysicsWorld::deliverDebrisContacts() {
    // By index: a hook may end a body, whose events then find their colliders gone.
    for (std::size_t i = 0; i < debrisEvents_.size(); ++i) {
        PairRecord r = debrisEvents_[i].record;
        if (!recordValid(r)) continue;
        const Phase phase = debrisEvents_[i].phase;
        r.first = static_cast<std::uint32_t>(points_.size());
        r.count = phase == Phase::Exit ? 0 : 1;
        if (r.count) points_.push_back(debrisEvents_[i].point);
        deliver(r, phase);
    }
    debrisEvents_.clear();
}

}  // namespace engine

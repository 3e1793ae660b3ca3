#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// What a Bullet object's user index says its user pointer is.
constexpr int kUserCollider = kBulletUserCollider;
constexpr int kUserBody = kBulletUserBody;

int layerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kUserBody) return static_cast<const RigidBody*>(o->getUserPointer())->object().layer();
    return static_cast<const Collider*>(o->getUserPointer())->object().layer();
}

bool isTriggerObject(const btCollisionObject* o) {
    return o->getUserIndex() == kUserCollider && !o->hasContactResponse();
}

bool hasNoShape(const btCollisionObject* o) {
    return o->getCollisionShape() && o->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE;
}

// The layer matrix and the pair rules, asked whenever the broadphase finds a new pair.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world.pairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld& world;
};

// Wakes the dynamic bodies near a collider that is going away, so none is
// left asleep in mid-air.
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* p) override {
        if (auto* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(p->m_clientObject)))
            if (!rb->isStaticOrKinematicObject()) rb->activate(true);
        return true;
    }
};

Vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Poses recomputed from an unchanged hierarchy can differ in the last bit.
bool nearlySame(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f))); }
bool nearlySame(const Quat& a, const Quat& b) {
    return std::abs(a.x - b.x) < 1e-6f && std::abs(a.y - b.y) < 1e-6f && std::abs(a.z - b.z) < 1e-6f &&
           std::abs(a.w - b.w) < 1e-6f;
}

std::pair<const Collider*, const Collider*> pairKey(const Collider* a, const Collider* b) {
    return std::less<const Collider*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Bullet damps by (1 - d)^dt per step; our drag divides the velocity by
// 1 + drag × dt each step.
float bulletDamping(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0)) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Our bodies never use Bullet's swept (continuous) collision, and for a
// world without such a body the step's predictive-contact pass only
// integrates every awake body once more to find nothing to do: skipped then.
// Bodies at rest are passed over by the motion prediction.
class DiscreteWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() > 0) {
                btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
                return;
            }
        releasePredictiveContacts();
    }
    // Bullet damps and integrates every dynamic body here, asleep or not. A
    // sleeping body has no velocity (it stopped, and whatever moves it wakes
    // it), and its predicted pose is read only once it is awake, after this
    // pass has placed it again: only awake bodies are looked at.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<Broadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<DiscreteWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    dynamics_->setGravity(toBt(gravity_));
    // Static colliders are re-boxed when they move; only active bodies need it every step.
    dynamics_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    layerMatrix_.fill(0xffffffffu);
    querySphere_ = std::make_unique<btSphereShape>(1.0f);
    queryCapsule_ = std::make_unique<btCapsuleShape>(1.0f, 2.0f);
    queryObject_ = std::make_unique<btCollisionObject>();
    queryObject_->setCollisionShape(querySphere_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left by now (the world destroys objects
    // first); whatever is left loses its Bullet side before the world goes.
    for (const Resting& r : resting_) bodies_.push_back(r.body);
    resting_.clear();
    for (Collider* c : standalone_) dynamics_->removeCollisionObject(c->standalone_.get());
    for (RigidBody* b : bodies_)
        if (b->inWorld_) dynamics_->removeRigidBody(b->body_.get());
    for (Collider* c : standalone_) {
        c->standalone_.reset();
        c->physics_ = nullptr;
        c->id_ = 0;
    }
    for (RigidBody* b : bodies_) {
        for (Collider* c : b->children_) {
            c->physics_ = nullptr;
            c->id_ = 0;
        }
        b->physics_ = nullptr;
        b->inWorld_ = false;
    }
    dynamics_.reset();
}

PhysicsWorld& PhysicsWorld::current() { return World::current().system<PhysicsWorld>(); }

// ---- Settings ----------------------------------------------------------------

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    dynamics_->setGravity(toBt(g));
    const auto apply = [&](RigidBody& b) {
        if (!(b.inWorld_ || b.light_) || b.isKinematic_) return;
        // Bullet's world sets its own bodies' gravity; debris bodies are not among them.
        if (b.light_ && b.useGravity_) b.body_->setGravity(toBt(g));
        b.wake();
    };
    for (RigidBody* b : bodies_) apply(*b);
    std::vector<RigidBody*> resting;  // waking takes each off the list
    for (const Resting& r : resting_) resting.push_back(r.body);
    for (RigidBody* b : resting) apply(*b);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::error(Log::join("ignoreLayerCollision: layers must be 0 to 31, got ", a, " and ", b));
        return;
    }
    if (ignore == getIgnoreLayerCollision(a, b)) return;
    auto set = [&](int x, int y) {
        if (ignore) layerMatrix_[x] &= ~(1u << y);
        else layerMatrix_[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    refreshLayers(a, b);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !layersCollide(a, b);
}

void PhysicsWorld::refreshLayers(int a, int b) {
    for (Collider* c : standalone_)
        if (c->layer_ == a || c->layer_ == b) refreshProxy(*c->standalone_);
    for (RigidBody* body : bodies_)
        if (body->inWorld_ && (body->layer_ == a || body->layer_ == b)) refreshProxy(*body->body_);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (!a.id_ || !b.id_ || a.physics_ != this || b.physics_ != this) {
        Log::warning("ignoreCollision: both colliders must be enabled in this world");
        return;
    }
    if (&a == &b) return;
    auto key = pairKey(&a, &b);
    bool changed = ignore ? ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) > 0;
    if (!changed) return;
    for (Collider* c : {&a, &b}) {
        if (c->standalone_) refreshProxy(*c->standalone_);
        else if (c->body_ && c->body_->inWorld_) refreshProxy(*c->body_->body_);
    }
}

bool PhysicsWorld::getIgnoreCollision(const Collider& a, const Collider& b) const {
    return ignoredPairs_.count(pairKey(&a, &b)) > 0;
}

void PhysicsWorld::refreshProxy(btCollisionObject& o) {
    // A fresh proxy drops the pairs the old rules allowed; the broadphase finds
    // the allowed ones again in the next step, before contacts are computed.
    dynamics_->refreshBroadphaseProxy(&o);
    if (auto* rb = btRigidBody::upcast(&o); rb && !rb->isStaticOrKinematicObject()) rb->activate(true);
}

// ---- Pair rules ----------------------------------------------------------------

bool PhysicsWorld::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    // Objects made by others (benchmarks, tools) keep Bullet's own rules.
    if (a->getUserIndex() == 0 || b->getUserIndex() == 0) return true;
    if (hasNoShape(a) || hasNoShape(b)) return false;
    if (!layersCollide(layerOf(a), layerOf(b))) return false;
    bool trigger = isTriggerObject(a) || isTriggerObject(b);
    if (trigger ? (a->isStaticObject() && b->isStaticObject())
                : (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()))
        return false;
    return ignoredPairs_.empty() || !ignoredObjects(a, b);
}

bool PhysicsWorld::ignoredObjects(const btCollisionObject* a, const btCollisionObject* b) const {
    auto collidersOf = [](const btCollisionObject* o, const Collider*& single) -> const std::vector<Collider*>* {
        if (o->getUserIndex() == kUserBody) return &static_cast<const RigidBody*>(o->getUserPointer())->children_;
        single = static_cast<const Collider*>(o->getUserPointer());
        return nullptr;
    };
    const Collider* sa = nullptr;
    const Collider* sb = nullptr;
    const auto* la = collidersOf(a, sa);
    const auto* lb = collidersOf(b, sb);
    auto each = [](const std::vector<Collider*>* list, const Collider* single, auto&& fn) {
        if (!list) return fn(single);
        for (const Collider* c : *list)
            if (fn(c)) return true;
        return false;
    };
    return each(la, sa, [&](const Collider* ca) {
        return each(lb, sb, [&](const Collider* cb) { return getIgnoreCollision(*ca, *cb); });
    });
}

const std::vector<Collider*>& PhysicsWorld::solidChildren(const RigidBody& b) { return b.children_; }

bool PhysicsWorld::blocks(const CharacterController& mover, const Collider& c) const {
    if (&c == &mover || c.isTrigger_) return false;
    if (!layersCollide(mover.object().layer(), c.object().layer())) return false;
    // The controller's own object and what hangs below it never block it.
    for (const Object* o = &c.object(); o; o = o->parent())
        if (o == &mover.object()) return false;
    if (ignoredPairs_.empty()) return true;
    if (getIgnoreCollision(mover, c)) return false;
    if (c.body_ && c.childIndex_ >= 0)
        for (const Collider* sibling : c.body_->children_)
            if (getIgnoreCollision(mover, *sibling)) return false;
    return true;
}

Collider* PhysicsWorld::resolve(const btCollisionObject* o, int childIndex) const {
    switch (o->getUserIndex()) {
        case kUserCollider: return static_cast<Collider*>(o->getUserPointer());
        case kUserBody: {
            auto* b = static_cast<const RigidBody*>(o->getUserPointer());
            if (childIndex >= 0 && childIndex < static_cast<int>(b->children_.size())) return b->children_[childIndex];
            return nullptr;
        }
        default: return nullptr;
    }
}

// ---- Colliders -----------------------------------------------------------------

RigidBody* PhysicsWorld::findBody(const Collider& c, const RigidBody* excluding) const {
    for (Object* o = &c.object(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b != excluding && b->physics_ == this) return b;
    return nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.id_) return;
    c.physics_ = this;
    c.id_ = ++nextId_;
    c.layer_ = c.object().layer();
    c.scale_ = absScale(c.transform());
    c.shape_ = c.buildShape(c.scale_);
    c.shape_->setUserPointer(&c);
    bindCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (!c.id_ || c.physics_ != this) return;
    unbindCollider(c);
    std::erase_if(ignoredPairs_, [&](const auto& p) { return p.first == &c || p.second == &c; });
    wakeDebrisOn(c);
    c.shape_.reset();
    c.id_ = 0;
    c.physics_ = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (!c.id_) return;
    unbindCollider(c);
    bindCollider(c);
}

void PhysicsWorld::bindCollider(Collider& c, const RigidBody* excluding) {
    RigidBody* b = findBody(c, excluding);
    c.body_ = b;
    c.childIndex_ = -1;
    if (b && c.canJoinBody() && !c.isTrigger_) {
        b->children_.push_back(&c);
        rebuildBody(*b);
        return;
    }
    if (b) b->riders_.push_back(&c);
    makeStandalone(c);
}

void PhysicsWorld::unbindCollider(Collider& c) {
    if (c.standalone_) dropStandalone(c);
    RigidBody* b = std::exchange(c.body_, nullptr);
    bool wasChild = c.childIndex_ >= 0;
    c.childIndex_ = -1;
    if (!b) return;
    std::erase(b->riders_, &c);
    if (wasChild) {
        std::erase(b->children_, &c);
        rebuildBody(*b);
    }
}

void PhysicsWorld::makeStandalone(Collider& c) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(c.shape_.get());
    o->setUserPointer(&c);
    o->setUserIndex(kUserCollider);
    bool moving = c.body_ != nullptr || dynamic_cast<CharacterController*>(&c) != nullptr;
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.syncedPos_ = c.shapePosition();
    c.syncedRot_ = c.shapeRotation();
    c.syncedChanges_ = c.transform().changeCount();
    o->setWorldTransform(toBt(c.syncedPos_, c.syncedRot_));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    dynamics_->addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.standalone_ = std::move(o);
    standalone_.push_back(&c);
}

void PhysicsWorld::dropStandalone(Collider& c) {
    if (!c.isTrigger_) wakeAround(*c.standalone_);
    dynamics_->removeCollisionObject(c.standalone_.get());
    c.standalone_.reset();
    auto it = std::find(standalone_.begin(), standalone_.end(), &c);
    if (it != standalone_.end()) {
        *it = standalone_.back();
        standalone_.pop_back();
    }
}

void PhysicsWorld::wakeAround(btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    btVector3 margin(0.1f, 0.1f, 0.1f);
    Waker waker;
    broadphase_->aabbTest(lo - margin, hi + margin, waker);
}

void PhysicsWorld::placeStandalone(Collider& c) {
    btCollisionObject& o = *c.standalone_;
    c.syncedPos_ = c.shapePosition();
    c.syncedRot_ = c.shapeRotation();
    c.syncedChanges_ = c.transform().changeCount();
    o.setWorldTransform(toBt(c.syncedPos_, c.syncedRot_));
    dynamics_->updateSingleAabb(&o);
}

void PhysicsWorld::reshape(Collider& c) {
    if (!c.id_ || c.physics_ != this) return;
    c.scale_ = absScale(c.transform());
    bool inPlace = c.resizeShape(*c.shape_, c.scale_);
    std::unique_ptr<btCollisionShape> old;
    if (!inPlace) {
        old = std::move(c.shape_);
        c.shape_ = c.buildShape(c.scale_);
        c.shape_->setUserPointer(&c);
    }
    if (c.standalone_) {
        btCollisionObject& o = *c.standalone_;
        if (!inPlace) {
            // Pairs cache an algorithm per shape: drop them with the old shape.
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), dispatcher_.get());
            o.setCollisionShape(c.shape_.get());
        }
        if (!c.isTrigger_) wakeAround(o);
        placeStandalone(c);
        return;
    }
    RigidBody* b = c.body_;
    if (!b || c.childIndex_ < 0) return;
    if (!inPlace) {
        rebuildBody(*b);
        return;
    }
    // Resized in place: re-place the child and refresh the body's mass.
    const Transform& t = b->transform();
    Quat inv = glm::inverse(t.rotation());
    c.childPos_ = inv * (c.shapePosition() - t.position());
    c.childRot_ = inv * c.shapeRotation();
    c.syncedChanges_ = c.transform().changeCount();
    b->compound_->updateChildTransform(c.childIndex_, toBt(c.childPos_ - b->com_, c.childRot_), true);
    applyBodySettings(*b);
    if (b->light_) measureDebris(*b);
    else dynamics_->updateSingleAabb(b->body_.get());
}

// ---- Bodies --------------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& b) {
    if (b.physics_) return;
    b.physics_ = this;
    b.compound_ = std::make_unique<btCompoundShape>();
    b.empty_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.empty_.get(), btVector3(1, 1, 1));
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(kUserBody);
    bodies_.push_back(&b);
    // Adopt the colliders for which this is now the nearest body.
    for (Object* o : b.object().hierarchy())
        for (Collider* c : o->getComponents<Collider>()) {
            if (!c->id_ || c->physics_ != this || c->body_ == &b || findBody(*c) != &b) continue;
            unbindCollider(*c);
            c->body_ = &b;
            if (c->canJoinBody() && !c->isTrigger_) {
                b.children_.push_back(c);
            } else {
                b.riders_.push_back(c);
                makeStandalone(*c);
            }
        }
    rebuildBody(b);
}

void PhysicsWorld::removeBody(RigidBody& b) {
    if (b.physics_ != this) return;
    stir(b);
    // Colliders going with their object leave next; until then they belong to nothing.
    const auto staying = [](const Collider* c) { return !c->object().isDestroyed(); };
    if (b.inWorld_) {
        // Nothing is left asleep in mid-air on a body that goes with its colliders.
        if (!std::all_of(b.children_.begin(), b.children_.end(), staying)) wakeAround(*b.body_);
        dynamics_->removeRigidBody(b.body_.get());
        b.inWorld_ = false;
    }
    if (b.light_) {
        std::erase(debris_, &b);
        b.light_ = false;
        b.touchCount_ = 0;
    }
    std::vector<Collider*> members = std::move(b.children_);
    members.insert(members.end(), b.riders_.begin(), b.riders_.end());
    b.children_.clear();
    b.riders_.clear();
    for (Collider* c : members) {
        wakeDebrisOn(*c);
        if (c->standalone_) dropStandalone(*c);
        c->body_ = nullptr;
        c->childIndex_ = -1;
    }
    std::erase(bodies_, &b);
    b.physics_ = nullptr;
    for (Collider* c : members)
        if (staying(c)) bindCollider(*c, &b);
    b.body_.reset();
    b.compound_.reset();
    b.empty_.reset();
}

void PhysicsWorld::rebuildBody(RigidBody& b) {
    if (!b.body_) return;
    stir(b);
    btRigidBody& rb = *b.body_;
    if (b.inWorld_) {
        dynamics_->removeRigidBody(&rb);
        b.inWorld_ = false;
    }
    btCompoundShape& compound = *b.compound_;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    const Transform& t = b.transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Quat inv = glm::inverse(rot);
    Vec3 sum(0);
    for (Collider* c : b.children_) {
        c->childPos_ = inv * (c->shapePosition() - pos);
        c->childRot_ = inv * c->shapeRotation();
        c->syncedChanges_ = c->transform().changeCount();
        sum += c->childPos_;
    }
    b.com_ = b.children_.empty() ? Vec3(0) : sum / static_cast<float>(b.children_.size());
    b.ownChildren_ =
        std::all_of(b.children_.begin(), b.children_.end(), [&](const Collider* c) { return &c->transform() == &t; });
    for (std::size_t i = 0; i < b.children_.size(); ++i) {
        Collider* c = b.children_[i];
        compound.addChildShape(toBt(c->childPos_ - b.com_, c->childRot_), c->shape_.get());
        c->childIndex_ = static_cast<int>(i);
    }
    rb.setCollisionShape(b.children_.empty() ? static_cast<btCollisionShape*>(b.empty_.get()) : &compound);
    btTransform pose = toBt(pos + rot * b.com_, rot);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    b.syncedPos_ = pos;
    b.syncedRot_ = rot;
    b.syncedChanges_ = t.changeCount();
    b.layer_ = b.object().layer();
    // What it touched is found again by its next step.
    b.touchCount_ = 0;
    const bool light = b.debris_ && !b.isKinematic_;
    if (light != b.light_) {
        if (light) {
            b.lightOrder_ = ++lightOrder_;
            debris_.push_back(&b);
        } else {
            std::erase(debris_, &b);
        }
        b.light_ = light;
    }
    applyBodySettings(b);
    if (light) {
        measureDebris(b);
        return;
    }
    dynamics_->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld_ = true;
    // Adding resets a body's gravity to the world's.
    applyBodySettings(b);
}

void PhysicsWorld::applyBodySettings(RigidBody& b) {
    if (!b.body_) return;
    btRigidBody& rb = *b.body_;
    int flags =
        rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.isKinematic_) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks a massless body static; a kinematic one must not be.
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        float m = b.mass_;
        if (b.children_.empty()) {
            inertia = btVector3(0.1f, 0.1f, 0.1f) * m;
        } else if (b.children_.size() == 1 && b.children_[0]->childRot_ == Quat(1, 0, 0, 0)) {
            b.children_[0]->shape_->calculateLocalInertia(m, inertia);
        } else {
            b.compound_->calculateLocalInertia(m, inertia);
        }
        rb.setMassProps(m, inertia);
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        b.wake();
    }
    rb.updateInertiaTensor();
    float dt = world_.clock().fixedDeltaTime;
    rb.setDamping(bulletDamping(b.drag_, dt), bulletDamping(b.angularDrag_, dt));
    rb.setAngularFactor(b.freezeRotation_ ? 0.0f : 1.0f);
    if (b.freezeRotation_) rb.setAngularVelocity(btVector3(0, 0, 0));
    if (b.useGravity_) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(toBt(gravity_));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::rest(RigidBody& b) {
    if (b.resting_ || !b.light_) return;
    b.resting_ = true;
    b.restIndex_ = resting_.size();
    bool onMoving = false;
    for (int k = 0; k < b.touchCount_; ++k) onMoving |= b.touching_[k].moving;
    resting_.push_back({&b, &b.object(), b.syncedChanges_, b.layer_, b.ownChildren_, onMoving});
    std::erase(debris_, &b);
    std::erase(bodies_, &b);
}

void PhysicsWorld::stir(RigidBody& b) {
    if (!b.resting_) return;
    resting_[b.restIndex_] = resting_.back();
    resting_[b.restIndex_].body->restIndex_ = b.restIndex_;
    resting_.pop_back();
    b.resting_ = false;
    bodies_.push_back(&b);
    debris_.insert(
        std::upper_bound(debris_.begin(), debris_.end(), &b,
                         [](const RigidBody* x, const RigidBody* y) { return x->lightOrder_ < y->lightOrder_; }),
        &b);
    world_.resumeParked(b.object());
}

// ---- Keeping Bullet and the transforms in step --------------------------------

void PhysicsWorld::syncTransforms() {
    // By index: a re-shape may re-bind and reorder nothing here, but be safe
    // against the list changing size.
    for (std::size_t i = 0; i < standalone_.size(); ++i) syncStandalone(*standalone_[i]);
    for (std::size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
    syncResting();
}

void PhysicsWorld::syncResting() {
    // A resting body has nothing to sync until game code moves it (or one of
    // its colliders) or changes its layer.
    for (std::size_t i = 0; i < resting_.size();) {
        const Resting& r = resting_[i];
        if (r.object->layer() == r.layer && r.object->transform().changeCount() == r.changes &&
            (r.ownChildren || !movedSinceSync(*r.body))) {
            ++i;
            continue;
        }
        RigidBody& b = *r.body;
        stir(b);  // another one takes its place in the list
        syncBody(b);
        // Moved to where it was, it sleeps on (and comes round again unmoved).
        if (b.light_ && !b.body_->isActive()) rest(b);
    }
}

bool PhysicsWorld::movedSinceSync(const RigidBody& b) const {
    const Transform& t = b.transform();
    if (t.changeCount() != b.syncedChanges_) return true;
    if (b.ownChildren_) return false;
    for (const Collider* c : b.children_) {
        const Transform& ct = c->transform();
        // A collider on the body's own object moves only with it.
        if (&ct != &t && ct.changeCount() != c->syncedChanges_) return true;
    }
    return false;
}

void PhysicsWorld::syncStandalone(Collider& c) {
    const Transform& t = c.transform();
    if (int layer = c.object().layer(); layer != c.layer_) {
        c.layer_ = layer;
        refreshProxy(*c.standalone_);
    }
    // Only what moved since it was last placed is looked at again.
    const std::uint32_t changes = t.changeCount();
    if (changes == c.syncedChanges_) return;
    c.syncedChanges_ = changes;
    if (absScale(t) != c.scale_) {
        reshape(c);
        return;
    }
    Vec3 pos = c.shapePosition();
    Quat rot = c.shapeRotation();
    if (pos == c.syncedPos_ && rot == c.syncedRot_) return;
    c.syncedPos_ = pos;
    c.syncedRot_ = rot;
    btCollisionObject& o = *c.standalone_;
    o.setWorldTransform(toBt(pos, rot));
    dynamics_->updateSingleAabb(&o);
    if (o.isStaticObject()) wakeDebrisOn(c);
}

void PhysicsWorld::syncBody(RigidBody& b) {
    if (!b.inWorld_ && !b.light_) return;
    btRigidBody& rb = *b.body_;
    if (int layer = b.object().layer(); layer != b.layer_) {
        b.layer_ = layer;
        if (b.inWorld_) refreshProxy(rb);
        else rb.activate(true);
    }
    // Nothing to look at when neither the body's transform nor any of its
    // colliders' has changed since the last sync or write-back: a body at
    // rest, or one only Bullet moves, costs a few compares here.
    if (movedSinceSync(b) && !syncMoved(b)) return;
    if (!rb.isActive()) {
        // Asleep it has no velocity (whatever gives it one wakes it).
        b.preStepVelocity_ = b.light_ ? Vec3(0) : fromBt(rb.getLinearVelocity());
        return;
    }
    b.preStepVelocity_ = fromBt(rb.getLinearVelocity());
    btVector3 w = rb.getAngularVelocity();
    float len = w.length();
    if (len > b.maxAngularVelocity_) rb.setAngularVelocity(w * (b.maxAngularVelocity_ / len));
}

bool PhysicsWorld::syncMoved(RigidBody& b) {
    btRigidBody& rb = *b.body_;
    const Transform& t = b.transform();
    // Children that moved or scaled within the body.
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Quat inv = glm::inverse(rot);
    bool moved = pos != b.syncedPos_ || rot != b.syncedRot_;
    bool reshaped = false;
    for (std::size_t i = 0; i < b.children_.size(); ++i) {
        Collider& c = *b.children_[i];
        if (absScale(c.transform()) != c.scale_) {
            reshape(c);  // may rebuild the body, which re-places everything
            if (!b.inWorld_ && !b.light_) return false;
            continue;
        }
        c.syncedChanges_ = c.transform().changeCount();
        // On the body's own object, at the same scale, it keeps its place in the body.
        if (&c.transform() == &t) continue;
        Vec3 cp = inv * (c.shapePosition() - pos);
        Quat cr = inv * c.shapeRotation();
        if (nearlySame(cp, c.childPos_) && nearlySame(cr, c.childRot_)) continue;
        c.childPos_ = cp;
        c.childRot_ = cr;
        b.compound_->updateChildTransform(static_cast<int>(i), toBt(cp - b.com_, cr), true);
        reshaped = true;
    }
    if (moved) {
        btTransform pose = toBt(pos + rot * b.com_, rot);
        rb.setWorldTransform(pose);
        if (!b.isKinematic_) {
            // A dynamic body moved by game code is teleported there.
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
        }
        b.syncedPos_ = pos;
        b.syncedRot_ = rot;
    }
    b.syncedChanges_ = t.changeCount();
    if (b.light_) {
        if (reshaped) measureDebris(b);
    } else if (moved || reshaped) {
        dynamics_->updateSingleAabb(&rb);
    }
    return true;
}

void PhysicsWorld::writeBackBodies() {
    for (RigidBody* b : bodies_) {
        if (!b->inWorld_ || b->isKinematic_) continue;
        btRigidBody& rb = *b->body_;
        // A sleeping body did not move, and its spin is below Bullet's sleep threshold.
        if (!rb.isActive()) continue;
        btVector3 w = rb.getAngularVelocity();
        float len = w.length();
        if (len > b->maxAngularVelocity_) rb.setAngularVelocity(w * (b->maxAngularVelocity_ / len));
        const btTransform& pose = rb.getWorldTransform();
        Quat rot = glm::normalize(fromBt(pose.getRotation()));
        Vec3 pos = fromBt(pose.getOrigin()) - rot * b->com_;
        Transform& t = b->transform();
        t.setPosition(pos);
        t.setRotation(rot);
        // What the transform reads back, so the next sync sees no move.
        b->syncedPos_ = t.position();
        b->syncedRot_ = t.rotation();
        b->syncedChanges_ = t.changeCount();
        // Its colliders went with it and kept their places in the body.
        for (Collider* c : b->children_) c->syncedChanges_ = c->transform().changeCount();
    }
}

// ---- The frame -----------------------------------------------------------------

void PhysicsWorld::beginFrame() { syncTransforms(); }

void PhysicsWorld::physicsStep(float dt) {
    if (!(dt > 0)) return;
    syncTransforms();
    dynamics_->stepSimulation(dt, 0, dt);
    writeBackBodies();
    stepDebris(dt);
}

void PhysicsWorld::afterPhysicsStep() {
    gatherContacts();
    deliverContacts();
    deliverDebrisContacts();
}

}  // namespace engine

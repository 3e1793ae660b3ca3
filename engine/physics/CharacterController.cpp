/*
 * Moves an upright capsule by querying the Bullet world instead of letting the solver push it.
 * move() first pushes the capsule out of overlaps, then moveOnce() goes up, across and down, with
 * sweep() finding the next obstacle and slide() turning the motion along it. These helpers work on
 * a local position, and only move() writes the result to the transform and the collision object.
 * The grounded state from the previous move decides whether the next may climb a step or snap down
 * to the floor, so the order of calls matters.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ZK_REGISTER_COMPONENT(CharacterController)

namespace {

// Lower bound for the capsule radius in metres, used by both setRadius() and scaledRadius(), so
// neither a tiny radius nor a tiny scale can collapse the shape.
constexpr float kMinRadius = 1e-3f;
// A move shorter than this is no move.
constexpr float kMinMove = 1e-6f;
// A surface facing down at least this much is a ceiling.
constexpr float kCeilingY = -0.1f;

// The closest surface a swept capsule meets, among colliders that block the
// controller and face against the motion (a surface the capsule is leaving
// never stops it).
struct ControllerSweep : btCollisionWorld::ConvexResultCallback {
    ControllerSweep(const PhysicsWorld& w, const CharacterController& self, const btCollisionObject* own,
                    const btVector3& motion)
        : world(w), self(self), own(own), motion(motion) {}

    // Replaces Bullet's own group and mask test without calling it. An object that stands for one
    // collider is decided here. A body may carry several colliders, so it is let through whole and
    // addSingleResult() decides once the child that was hit is known.
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (o == own || !o->hasContactResponse()) return false;
        if (o->getUserIndex() == kBulletUserCollider)
            return world.blocks(self, *static_cast<const Collider*>(o->getUserPointer()));
        return o->getUserIndex() == kBulletUserBody;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Bullet reports the normal either in world space or in the hit object's space, and the
        // test against the motion needs world space.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A normal at right angles to the motion is dropped as well, so a capsule moving parallel
        // to a wall it touches is not held. Returning the unchanged fraction leaves farther
        // surfaces open to be found.
        if (n.dot(motion) >= 0) return m_closestHitFraction;
        // For a compound shape Bullet stores the child index in m_triangleIndex, which lets
        // resolve() find the collider behind that child.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* c = world.resolve(r.m_hitCollisionObject, child);
        if (!c || !world.blocks(self, *c)) return m_closestHitFraction;
        // Lowering the fraction makes Bullet ignore later hits beyond this one, so the last
        // accepted hit is the closest.
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        hit = true;
        return r.m_hitFraction;
    }

    const PhysicsWorld& world;
    const CharacterController& self;
    const btCollisionObject* own;
    btVector3 motion;
    btVector3 normal{0, 1, 0};
    bool hit = false;
};

// The deepest overlap of the capsule with anything that blocks it.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    DeepestContact(const PhysicsWorld& w, const CharacterController& self, const btCollisionObject* own)
        : world(w), self(self), own(own) {}

    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != own && o->hasContactResponse() && o->getUserIndex() != 0;
    }

    // Bullet may pass the capsule as either object of the pair, so the other side, its child index
    // and the sign of the normal all depend on ownFirst. The normal kept here points from the
    // obstacle toward the capsule, the way out.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        bool ownFirst = w0->getCollisionObject() == own;
        const Collider* c =
            world.resolve(ownFirst ? w1->getCollisionObject() : w0->getCollisionObject(), ownFirst ? index1 : index0);
        if (!c || !world.blocks(self, *c)) return 0;
        // Distance is negative while shapes overlap, so -0.05 becomes a depth of 0.05. Points that
        // are merely close give a negative depth and fail the next test.
        float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // Bullet's normal points from the second object toward the first.
        normal = ownFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }

    const PhysicsWorld& world;
    const CharacterController& self;
    const btCollisionObject* own;
    float deepest = 0;
    btVector3 normal{0, 1, 0};
};

btTransform upright(const Vec3& p) { return btTransform(btQuaternion::getIdentity(), toBt(p)); }

}  // namespace

void CharacterController::bind(ClassBinder<CharacterController>& b) {
    b.field("height", &CharacterController::height_, {0.01, 100})
        .field("radius", &CharacterController::radius_, {0.01, 50})
        .field("slopeLimit", &CharacterController::slopeLimit_, {0, 90})
        .field("stepOffset", &CharacterController::stepOffset_, {0, 10})
        .field("skinWidth", &CharacterController::skinWidth_, {0, 1});
}

// ---- Shape ---------------------------------------------------------------------

float CharacterController::scaledRadius() const { return std::max(kMinRadius, radius_ * std::max(scale_.x, scale_.z)); }

float CharacterController::scaledHalfLength() const {
    return std::max(0.0f, height_ * scale_.y * 0.5f - scaledRadius());
}

// The constructor sizes are placeholders: setCapsuleSize() sets the real ones, just as
// resizeShape() does, so a new and a resized capsule agree. Both ignore the parameter and read
// scale_, which must therefore be current before either is called.
std::unique_ptr<btCollisionShape> CharacterController::buildShape(const Vec3&) const {
    auto shape = std::make_unique<btCapsuleShape>(1.0f, 2.0f);
    setCapsuleSize(*shape, scaledRadius(), scaledHalfLength());
    return shape;
}

bool CharacterController::resizeShape(btCollisionShape& shape, const Vec3&) const {
    setCapsuleSize(static_cast<btCapsuleShape&>(shape), scaledRadius(), scaledHalfLength());
    return true;
}

// Uses the transform's present scale, not the scale_ baked into the shape. The matrix holds only a
// translation, so the triangles stay upright like the capsule.
void CharacterController::appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    glm::mat4 m(1);
    m[3] = glm::vec4(shapePosition(), 1);
    float r = radius_ * std::max(std::abs(transform().lossyScale().x), std::abs(transform().lossyScale().z));
    shapes::appendCapsule(m, r, std::max(0.0f, height_ * std::abs(transform().lossyScale().y) * 0.5f - r), vertices,
                          indices);
}

// A value that is not finite keeps the old height. A height below twice the radius is accepted and
// handled by scaledHalfLength().
void CharacterController::setHeight(float h) {
    height_ = std::isfinite(h) ? std::max(0.0f, h) : height_;
    shapeChanged();
}

void CharacterController::setRadius(float r) {
    radius_ = std::isfinite(r) ? std::max(kMinRadius, r) : radius_;
    shapeChanged();
}

// Slope limit, step offset and skin width are read afresh during each move and are not part of the
// shape, so these setters need no shapeChanged().
void CharacterController::setSlopeLimit(float degrees) {
    if (std::isfinite(degrees)) slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::setStepOffset(float metres) {
    if (std::isfinite(metres)) stepOffset_ = std::max(0.0f, metres);
}

void CharacterController::setSkinWidth(float metres) {
    if (std::isfinite(metres)) skinWidth_ = std::max(0.0f, metres);
}

// ---- Moving --------------------------------------------------------------------

bool CharacterController::walkable(const Vec3& n) const { return n.y >= std::cos(glm::radians(slopeLimit_)) - 1e-4f; }

// Sweeps the capsule along `motion` and returns the distance to contact, not yet reduced by the
// skin; callers subtract that. With a motion of 0.1 and a skin of 0.02 the sweep covers 0.12, so a
// hit at fraction 0.5 is 0.06 away and slide() travels 0.04. The distance can exceed the motion's
// length, which is why callers clamp it.
CharacterController::SweepResult CharacterController::sweep(const Vec3& from, const Vec3& motion) const {
    SweepResult r;
    float len = glm::length(motion);
    if (len < kMinMove) return r;
    // One skin further, so a move that ends just touching a surface still
    // sees it and keeps its distance.
    Vec3 reach = motion * ((len + skinWidth_) / len);
    ControllerSweep cb(*physics_, *this, standalone_.get(), toBt(reach));
    physics_->dynamicsWorld().convexSweepTest(static_cast<const btConvexShape*>(shape_.get()), upright(from),
                                              upright(from + reach), cb);
    if (!cb.hit) return r;
    r.hit = true;
    r.distance = cb.m_closestHitFraction * (len + skinWidth_);
    float n = cb.normal.length();
    // A normal too short to normalise is replaced by one straight against the motion, so slide()
    // stops instead of dividing by zero.
    r.normal = n > 1e-12f ? fromBt(cb.normal) / n : -motion / len;
    return r;
}

// Each round resolves only the deepest overlap, because pushing out of one surface can change the
// others, as in a corner. Four rounds bound the cost. The Bullet object itself is moved for the
// test and left at the last position tried; move() places it again afterwards.
void CharacterController::recoverFromPenetration(Vec3& position) const {
    btCollisionObject& own = *standalone_;
    for (int i = 0; i < 4; ++i) {
        own.setWorldTransform(upright(position));
        DeepestContact cb(*physics_, *this, &own);
        physics_->dynamicsWorld().contactTest(&own, cb);
        if (cb.deepest <= 1e-4f) break;
        position += fromBt(cb.normal.normalized()) * cb.deepest;
    }
}

// Each round travels to the next surface, then removes the part of the remaining motion that
// points into it. Motion (1, 0, 1) against a wall with normal (-1, 0, 0) leaves (0, 0, 1).
// Whatever remains after four rounds is dropped. Walkable surfaces set no flag here; moveOnce()
// decides about the ground.
int CharacterController::slide(Vec3& position, Vec3 motion) const {
    int flags = kCollidedNone;
    for (int i = 0; i < 4; ++i) {
        float len = glm::length(motion);
        if (len < kMinMove) break;
        SweepResult s = sweep(position, motion);
        if (!s.hit) {
            position += motion;
            break;
        }
        Vec3 dir = motion / len;
        float travel = std::clamp(s.distance - skinWidth_, 0.0f, len);
        position += dir * travel;
        motion -= dir * travel;
        Vec3 n = s.normal;
        // Ceilings are tested first because their normals would fail walkable() too and be counted
        // as sides.
        if (n.y < kCeilingY) {
            flags |= kCollidedAbove;
        } else if (!walkable(n)) {
            flags |= kCollidedSides;
            // A wall turns the motion along it, never up it; down it is fine.
            Vec3 flat(n.x, 0, n.z);
            // Try the projection first: pushing (1, 0, 0) into a steep slope with normal (-0.9,
            // 0.44, 0) would leave an upward motion of about 0.4. Flattening the normal to (-1, 0,
            // 0) leaves nothing, so the capsule cannot creep up it.
            Vec3 along = motion - n * glm::dot(motion, n);
            if (along.y > 0 && glm::dot(flat, flat) > 1e-8f) n = glm::normalize(flat);
        }
        motion -= n * glm::dot(motion, n);
    }
    return flags;
}

int CharacterController::moveOnce(Vec3& pos, const Vec3& displacement, float stepUp, bool& steepLanding) const {
    int flags = kCollidedNone;
    steepLanding = false;
    const Vec3 across(displacement.x, 0, displacement.z);
    const float up = displacement.y;
    const bool walking = glm::dot(across, across) > kMinMove * kMinMove;

    // Up: the asked rise, plus the step height so low obstacles pass below.
    float rise = std::max(up, 0.0f) + stepUp;
    float risen = 0;
    if (rise > 0) {
        SweepResult s = sweep(pos, Vec3(0, rise, 0));
        risen = s.hit ? std::clamp(s.distance - skinWidth_, 0.0f, rise) : rise;
        // Only a blocked part of the asked rise counts as touching above. A low ceiling that
        // merely shortens the step sets no flag.
        if (s.hit && up > 0 && risen < up) flags |= kCollidedAbove;
        pos.y += risen;
    }

    // Across, sliding along walls.
    if (walking) flags |= slide(pos, across);

    // Down: back down the step, the asked fall, and on ground a step more so
    // the capsule keeps to stairs and slopes going down.
    const float stepBack = std::max(0.0f, risen - std::max(up, 0.0f));
    // With no vertical motion and a step of 0.3, the capsule rises 0.3, so drop is 0.3 and snap
    // adds 0.3 more. Over a 0.2 high obstacle the fall ends after 0.1, a net climb of 0.2. If
    // nothing is hit, only drop is applied, so walking off a ledge does not pull the capsule down.
    const float drop = stepBack + std::max(-up, 0.0f);
    const float snap = walking && grounded_ && up <= 0 ? stepOffset_ : 0.0f;
    if (drop + snap > 0) {
        SweepResult s = sweep(pos, Vec3(0, -(drop + snap), 0));
        float fall = s.hit ? std::clamp(s.distance - skinWidth_, 0.0f, drop + snap) : drop + snap;
        if (!s.hit) {
            pos.y -= drop;
        } else if (walkable(s.normal)) {
            pos.y -= fall;
            flags |= kCollidedBelow;
        } else if (fall <= drop) {
            // Landed on a slope too steep to stand on: slide the rest down it.
            steepLanding = stepBack > 0 && fall <= stepBack;
            pos.y -= fall;
            flags |= kCollidedSides;
            flags |= slide(pos, Vec3(0, -(drop - fall), 0));
        } else {
            pos.y -= drop;  // only a steep surface within the snap: no snapping onto it
        }
    }

    // Standing still on the ground is still grounded.
    if (!(flags & kCollidedBelow)) {
        // The capsule rests one skin above the floor, so the probe must reach past that. sweep()
        // adds a second skin, so by default ground within 0.041 counts.
        SweepResult s = sweep(pos, Vec3(0, -(skinWidth_ + 1e-3f), 0));
        if (s.hit && walkable(s.normal)) flags |= kCollidedBelow;
    }
    return flags;
}

// Recovery runs first so that the sweeps start clear of overlaps. `start` is taken before it, so
// the push is part of the object's motion and of velocity().
int CharacterController::move(const Vec3& displacement) {
    if (!physics_ || !standalone_ || !isFinite(displacement)) return kCollidedNone;
    const Vec3 start = shapePosition();
    Vec3 recovered = start;
    recoverFromPenetration(recovered);

    const bool walking = displacement.x != 0 || displacement.z != 0;
    const float stepUp = walking && grounded_ ? stepOffset_ : 0.0f;
    Vec3 pos = recovered;
    bool steep = false;
    int flags = moveOnce(pos, displacement, stepUp, steep);
    if (steep) {
        // The step ended on an edge or slope it cannot stand on: walk without stepping.
        pos = recovered;
        // Starts again from the recovered position, discarding the first attempt's flags. With no
        // step height stepBack is 0, so this attempt cannot report a steep landing.
        flags = moveOnce(pos, displacement, 0, steep);
    }

    Vec3 moved = pos - start;
    Transform& t = transform();
    // The difference is added, not the position assigned, because the capsule's centre may be
    // offset from the object's origin.
    t.setPosition(t.position() + moved);
    physics_->placeStandalone(*this);
    // Written only after both attempts, since moveOnce() reads the previous move's value.
    grounded_ = (flags & kCollidedBelow) != 0;
    flags_ = flags;
    float dt = world().clock().deltaTime;
    velocity_ = dt > 0 ? moved / dt : Vec3(0);
    return flags;
}

}  // namespace engine

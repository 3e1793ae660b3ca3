// Rays, sweeps and overlaps against the world's colliders.
#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SweepShapes.h"

namespace engine {

namespace {

// Which colliders a query may report.
struct QueryFilter {
    // The mask holds one bit per layer. The filter is applied twice: to a whole proxy before any
    // shape is tested, then to the single collider a hit resolves to.
    int mask;
    bool triggers;

    bool accepts(const Collider& c) const {
        // Bit n of the mask stands for layer n: with mask 5 (binary 101), layer 2 shifts down to 1
        // and passes, while layer 1 shifts to 2, whose low bit is 0, and fails. The & 31 keeps the
        // shift within the 32 bits, as a longer one would be undefined.
        return ((static_cast<unsigned>(mask) >> (static_cast<unsigned>(c.object().layer()) & 31u)) & 1u) &&
               (triggers || !c.isTrigger());
    }
    // The broadphase's early word: a standalone collider is decided here; a
    // body only when one of its children could be accepted (the children one
    // by one later). Without this a cast from inside a body of an excluded
    // layer (a player's own capsule) would still pay for the narrow phase.
    bool accepts(const btBroadphaseProxy* p) const {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (o->getUserIndex() == kBulletUserCollider)
            return accepts(*static_cast<const Collider*>(o->getUserPointer()));
        // Objects that carry neither of the two user indices have no collider to report, so
        // queries pass through them.
        if (o->getUserIndex() != kBulletUserBody) return false;
        // Only colliders joined into the compound are listed here. Triggers and others that ride
        // on the body have collision objects of their own and are decided by the branch above.
        for (const Collider* c : PhysicsWorld::solidChildren(*static_cast<const RigidBody*>(o->getUserPointer())))
            if (accepts(*c)) return true;
        return false;
    }
};

// A normal is a direction, so it takes the object's rotation but not its position.
btVector3 worldNormal(const btCollisionObject* o, const btVector3& n, bool inWorldSpace) {
    return inWorldSpace ? n : o->getWorldTransform().getBasis() * n;
}

// Works in two modes. Without a list it keeps the nearest accepted hit in best and normal; with
// one it gathers one entry per collider and leaves best null.
struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(const PhysicsWorld& w, QueryFilter f, std::vector<RaycastHit>* all, std::uint32_t stamp)
        : world(w), filter(f), hits(all), stamp(stamp) {}

    bool needsCollision(btBroadphaseProxy* p) const override { return filter.accepts(p); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet puts a compound's child index in m_triangleIndex. rebuildBody adds the children
        // in the order of the body's own list, so resolve can use it as an index there. For a
        // standalone collider resolve ignores the number, so a mesh's triangle index does not
        // matter.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world.resolve(r.m_collisionObject, child);
        // The broadphase test passes a body if just one child is acceptable, so the child actually
        // hit is checked again. Returning the old fraction leaves the search as if nothing had
        // been hit.
        if (!c || !filter.accepts(*c)) return m_closestHitFraction;
        btVector3 n = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        if (hits) {
            addToAll(*c, r.m_hitFraction, n);
            // The limit stays at its starting value of 1, so colliders behind this one are still
            // found.
            return m_closestHitFraction;
        }
        // Nothing is compared here: callers must only hand in hits nearer than
        // m_closestHitFraction. Lowering it makes the rest of the cast look only in front of this
        // hit.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = n;
        return r.m_hitFraction;
    }

    // A mesh reports every face it crosses; keep each collider's nearest.
    void addToAll(Collider& c, float fraction, const btVector3& n) {
        // A matching stamp means this query has already listed the collider, so the list is
        // searched only for repeats. Faces reported at 0.6, 0.3 and 0.5 leave one entry at 0.3.
        if (c.queryStamp() == stamp) {
            for (RaycastHit& h : *hits)
                if (h.collider == &c && fraction < h.distance) {
                    h.distance = fraction;
                    h.normal = fromBt(n);
                }
            return;
        }
        c.setQueryStamp(stamp);
        RaycastHit h;
        h.collider = &c;
        h.distance = fraction;  // turned into metres by the caller
        h.normal = fromBt(n);
        hits->push_back(h);
    }

    const PhysicsWorld& world;
    QueryFilter filter;
    // Null means that only the nearest hit is wanted; otherwise the caller's vector, which must
    // outlive the query.
    std::vector<RaycastHit>* hits;
    std::uint32_t stamp;
    // Stays null until a hit is accepted, which is how callers tell a miss from a hit.
    Collider* best = nullptr;
    btVector3 normal{0, 0, 0};
};

// Passes a compound child's hits on with the child's index, as Bullet's own
// compound test does.
struct ChildRay : btCollisionWorld::RayResultCallback {
    ChildRay(btCollisionWorld::RayResultCallback& to, int child) : to(to), child(child) {
        // Starting from the outer limit lets Bullet drop hits on this child that lie behind one
        // already found on another.
        m_closestHitFraction = to.m_closestHitFraction;
        m_flags = to.m_flags;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info{-1, child};
        // Replaces an index the child's shape may have set itself: triangle 17 of a mesh that is
        // child 2 goes on as 2, which is what resolve expects.
        r.m_localShapeInfo = &info;
        btScalar f = to.addSingleResult(r, normalInWorldSpace);
        // The outer query may have refused the hit, so the limit is copied back from it rather
        // than taken from this hit.
        m_closestHitFraction = to.m_closestHitFraction;
        return f;
    }
    btCollisionWorld::RayResultCallback& to;
    int child;
};

// Calls narrow(shape, place, child) for an object's shape, or for each of a
// compound's children (child -1 for a shape of its own).
template <class Narrow>
void eachShape(const btCollisionObject& object, Narrow&& narrow) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& place = object.getWorldTransform();
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // A child's transform is relative to the compound, so its world pose is the object's
        // transform times its own.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            narrow(*compound.getChildShape(i), place * compound.getChildTransform(i), i);
    } else {
        narrow(shape, place, -1);
    }
}

// The ray through the broadphase trees: boxes, spheres and capsules (alone or
// in a body's compound) in closed form, anything else through Bullet's narrow
// phase. A closest-hit query skips what lies beyond its nearest hit so far;
// `firstHit` stops at the first accepted hit (a yes-or-no line of sight).
void castRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to, RayQuery& q,
             bool firstHit) {
    // Set by visit before the shapes are walked, because narrow gets only a shape and its pose but
    // must name the owning object in its results.
    btCollisionObject* object = nullptr;
    auto narrow = [&](const btCollisionShape& shape, const btTransform& place, int child) {
        btScalar f;
        btVector3 n;
        switch (rays::convex(shape, place, from, to, q.m_closestHitFraction, f, n)) {
            case rays::Answer::Miss: return;
            case rays::Answer::Hit: {
                btCollisionWorld::LocalShapeInfo info{-1, child};
                // A shape of its own gets no shape info, so RayQuery reads its child index as -1.
                btCollisionWorld::LocalRayResult r(object, child >= 0 ? &info : nullptr, n, f);
                q.addSingleResult(r, true);
                return;
            }
            case rays::Answer::Unsolved: {
                // A ray has no orientation, so both ends use the identity rotation and differ only
                // in position.
                const btTransform fromT(btMatrix3x3::getIdentity(), from), toT(btMatrix3x3::getIdentity(), to);
                if (child < 0) {
                    btCollisionWorld::rayTestSingle(fromT, toT, object, &shape, place, q);
                } else {
                    ChildRay c(q, child);
                    btCollisionWorld::rayTestSingle(fromT, toT, object, &shape, place, c);
                }
                return;
            }
        }
    };
    auto visit = [&](btBroadphaseProxy* p) {
        if (!q.needsCollision(p)) return true;
        object = static_cast<btCollisionObject*>(p->m_clientObject);
        eachShape(*object, narrow);
        // Looked at after all of the object's shapes have been tested. Refused hits leave best
        // null, so they do not end the walk.
        return !(firstHit && q.best);
    };
    // The limit is passed as a function because it shrinks during the walk; a copy taken here
    // would keep visiting boxes behind the nearest hit.
    rays::walk(
        static_cast<Broadphase&>(broadphase), from, to, visit, [&] { return q.m_closestHitFraction; }, firstHit);
}

struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    SweepQuery(const PhysicsWorld& w, QueryFilter f, const btVector3& motion) : world(w), filter(f), motion(motion) {}

    bool needsCollision(btBroadphaseProxy* p) const override { return filter.accepts(p); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A shape that starts inside a collider does not report it.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        btVector3 n = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        // Only surfaces that face the motion count. Moving by (0, 0, 5), a normal of (0, 0, -1)
        // gives -5 and is kept; a floor's (0, 1, 0) gives 0, so sliding along it is no hit.
        if (n.dot(motion) >= 0) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world.resolve(r.m_hitCollisionObject, child);
        if (!c || !filter.accepts(*c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = c;
        normal = n;
        point = r.m_hitPointLocal;  // Bullet reports it in world space
        return r.m_hitFraction;
    }

    const PhysicsWorld& world;
    QueryFilter filter;
    // The full displacement of the sweep, not a unit vector; only the sign of its dot product with
    // a normal is used.
    btVector3 motion;
    Collider* best = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// Passes a compound child's hits on with the child's index, as Bullet's own
// compound sweep does (a mesh child's triangle keeps its own).
struct ChildSweep : btCollisionWorld::ConvexResultCallback {
    ChildSweep(btCollisionWorld::ConvexResultCallback& to, int child) : to(to), child(child) {
        m_closestHitFraction = to.m_closestHitFraction;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info{-1, child};
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        btScalar f = to.addSingleResult(r, normalInWorldSpace);
        m_closestHitFraction = to.m_closestHitFraction;
        return f;
    }
    btCollisionWorld::ConvexResultCallback& to;
    int child;
};

// A convex shape swept through the broadphase trees: a sphere, or a capsule
// along its axis (`cast`, when given), against boxes, spheres and capsules in
// closed form; anything else through Bullet's narrow phase, as Bullet's own
// sweep would.
void castShape(btBroadphaseInterface& broadphase, const btConvexShape& shape, const btTransform& start,
               const btTransform& end, const sweeps::Cast* cast, SweepQuery& q) {
    btCollisionObject* object = nullptr;
    auto narrow = [&](const btCollisionShape& target, const btTransform& place, int child) {
        btScalar f;
        btVector3 n, point;
        // Without a cast there is no closed form to try, so each target goes to Bullet.
        switch (cast ? sweeps::convex(target, place, *cast, q.m_closestHitFraction, f, n, point)
                     : sweeps::Answer::Unsolved) {
            case sweeps::Answer::Miss: return;
            case sweeps::Answer::Hit: {
                btCollisionWorld::LocalShapeInfo info{-1, child};
                btCollisionWorld::LocalConvexResult r(object, child >= 0 ? &info : nullptr, n, point, f);
                q.addSingleResult(r, true);
                return;
            }
            case sweeps::Answer::Unsolved:
                if (child < 0) {
                    btCollisionWorld::objectQuerySingle(&shape, start, end, object, &target, place, q, 0);
                } else {
                    ChildSweep c(q, child);
                    btCollisionWorld::objectQuerySingle(&shape, start, end, object, &target, place, c, 0);
                }
                return;
        }
    };
    // Always carries on, since a later object may be hit sooner; the shrinking limit is what cuts
    // the walk short.
    auto visit = [&](btBroadphaseProxy* p) {
        if (!q.needsCollision(p)) return true;
        object = static_cast<btCollisionObject*>(p->m_clientObject);
        eachShape(*object, narrow);
        return true;
    };
    btVector3 aabbMin, aabbMax;
    // The box is taken with the shape's rotation but at the origin, because the walk gets the
    // start and end positions separately. Using the full start transform would count the position
    // twice.
    shape.getAabb(btTransform(start.getBasis()), aabbMin, aabbMax);
    sweeps::walk(static_cast<btDbvtBroadphase&>(broadphase), start.getOrigin(), end.getOrigin(), aabbMin, aabbMax,
                 visit, [&] { return q.m_closestHitFraction; });
}

// Collects each touched collider once, however many contact points Bullet reports for it.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(const PhysicsWorld& w, QueryFilter f, const btCollisionObject* self, std::vector<Collider*>& out,
                 std::uint32_t stamp)
        : world(w), filter(f), self(self), out(out), stamp(stamp) {}

    bool needsCollision(btBroadphaseProxy* p) const override { return p->m_clientObject != self && filter.accepts(p); }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may hand over the pair in either order, so the query's own object is looked for
        // first and the index is taken from the other side.
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = world.resolve(other, selfFirst ? index1 : index0);
        if (!c || c->queryStamp() == stamp || !filter.accepts(*c)) return 0;
        c->setQueryStamp(stamp);
        out.push_back(c);
        return 0;
    }

    const PhysicsWorld& world;
    QueryFilter filter;
    const btCollisionObject* self;
    std::vector<Collider*>& out;
    std::uint32_t stamp;
};

// A unit direction and the distance to look, or false when there is nothing to cast.
bool castSpan(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& dir, float& distance) {
    float len2 = glm::dot(direction, direction);
    // Written as negated comparisons so that NaN fails too, as do a zero direction and a zero or
    // negative distance.
    if (!(len2 > 0) || !(maxDistance > 0) || !isFinite(origin) || !isFinite(direction)) return false;
    // With a unit direction, a hit fraction times the distance is a length in world units.
    dir = direction / std::sqrt(len2);
    distance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

void fillHit(RaycastHit& hit, Collider& c, const Vec3& point, const btVector3& normal, float distance,
             const Vec3& dir) {
    hit.collider = &c;
    hit.rigidBody = c.attachedRigidBody();
    hit.point = point;
    float len = normal.length();
    // A normal too short to normalise is replaced by one pointing back along the cast, so the
    // division never meets a zero length.
    hit.normal = len > 1e-12f ? fromBt(normal) / len : -dir;
    hit.distance = distance;
}

}  // namespace

Object* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
const std::string& RaycastHit::tag() const {
    // The function returns a reference, so a hit without a collider needs a string that outlives
    // the call.
    static const std::string none;
    return collider ? collider->object().tag() : none;
}

// Gives raycastAll and overlapSphere a fresh mark, so colliders need no clearing between queries.
// After 0xffffffff the counter wraps to 0 and moves on to 1.
std::uint32_t PhysicsWorld::nextQueryStamp() {
    if (++queryStamp_ == 0) ++queryStamp_;  // 0 marks "never seen"
    return queryStamp_;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
    Vec3 dir;
    float distance;
    if (!castSpan(origin, direction, maxDistance, dir, distance)) return false;
    RayQuery q(*this, {layerMask, triggers == QueryTriggers::Collide}, nullptr, 0);
    // A caller that passes no hit only wants a yes or no, so the cast may stop at the first
    // accepted collider.
    castRay(*broadphase_, toBt(origin), toBt(origin + dir * distance), q, hit == nullptr);
    if (!q.best) return false;
    if (hit) {
        // With a distance of 40, a fraction of 0.25 becomes 10.
        float d = q.m_closestHitFraction * distance;
        fillHit(*hit, *q.best, origin + dir * d, q.normal, d, dir);
    }
    return true;
}

int PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, int layerMask, QueryTriggers triggers) {
    // Cleared before the arguments are checked, so a refused cast leaves no old hits behind.
    hits.clear();
    Vec3 dir;
    float distance;
    if (!castSpan(origin, direction, maxDistance, dir, distance)) return 0;
    RayQuery q(*this, {layerMask, triggers == QueryTriggers::Collide}, &hits, nextQueryStamp());
    castRay(*broadphase_, toBt(origin), toBt(origin + dir * distance), q, false);
    for (RaycastHit& h : hits) {
        // Until here h.distance holds a fraction of the ray. It must be read before fillHit
        // overwrites it with the real distance.
        float d = h.distance * distance;
        fillHit(h, *h.collider, origin + dir * d, toBt(h.normal), d, dir);
    }
    // The walk does not deliver hits in order of distance. Equal distances fall back on the
    // registration id, so the order does not depend on the walk.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->registrationId() < b.collider->registrationId();
    });
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::sweep(const btConvexShape& shape, const Vec3& from, const Quat& rotation, const Vec3& direction,
                         RaycastHit* hit, float maxDistance, int layerMask, QueryTriggers triggers) {
    Vec3 dir;
    float distance;
    if (!castSpan(from, direction, maxDistance, dir, distance)) return false;
    btVector3 motion = toBt(dir * distance);
    SweepQuery q(*this, {layerMask, triggers == QueryTriggers::Collide}, motion);
    btTransform start = toBt(from, rotation);
    btTransform end = start;
    end.setOrigin(start.getOrigin() + motion);
    // Both ends start at the centre, which is already right for a sphere; a capsule moves them
    // apart below.
    sweeps::Cast cast{start.getOrigin(), start.getOrigin(), 0, motion};
    bool solvable = true;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: cast.radius = static_cast<const btSphereShape&>(shape).getRadius(); break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // The basis column is the capsule's own axis in world space. Upright at height 1 with
            // a half height of 0.5, the ends land at 0.5 and 1.5.
            const btVector3 axis = start.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            cast.a -= axis;
            cast.b += axis;
            cast.radius = capsule.getRadius();
            break;
        }
        // Other shapes have no closed form here, and castShape gets a null cast for them.
        default: solvable = false;
    }
    castShape(*broadphase_, shape, start, end, solvable ? &cast : nullptr, q);
    if (!q.best) return false;
    if (hit) fillHit(*hit, *q.best, fromBt(q.point), q.normal, q.m_closestHitFraction * distance, dir);
    return true;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggers triggers) {
    if (!(radius > 0)) return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    // The sphere is shared with overlapSphere and resized by each query, so one query must finish
    // before the next begins.
    querySphere_->setUnscaledRadius(radius);
    return sweep(*querySphere_, origin, Quat(1, 0, 0, 0), direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::capsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                               RaycastHit* hit, float maxDistance, int layerMask, QueryTriggers triggers) {
    Vec3 axis = point2 - point1;
    float length = glm::length(axis);
    // Ends that coincide give no axis to normalise, so the capsule is swept as a sphere at point1;
    // sphereCast in turn makes a ray of a radius that is not positive.
    if (!(length > 1e-5f) || !(radius > 0))
        return sphereCast(point1, radius, direction, hit, maxDistance, layerMask, triggers);
    setCapsuleSize(*queryCapsule_, radius, length * 0.5f);
    // Bullet's capsule stands along Y, so it is turned from there onto the axis. Points (0, 0, 0)
    // and (0, 2, 0) give a half length of 1, no turn and a centre at (0, 1, 0).
    Quat rotation = glm::rotation(Vec3(0, 1, 0), axis / length);
    return sweep(*queryCapsule_, (point1 + point2) * 0.5f, rotation, direction, hit, maxDistance, layerMask, triggers);
}

int PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, int layerMask,
                                QueryTriggers triggers) {
    out.clear();
    if (!(radius > 0) || !isFinite(center)) return 0;
    querySphere_->setUnscaledRadius(radius);
    queryObject_->setCollisionShape(querySphere_.get());
    queryObject_->setWorldTransform(toBt(center, Quat(1, 0, 0, 0)));
    OverlapQuery q(*this, {layerMask, triggers == QueryTriggers::Collide}, queryObject_.get(), out, nextQueryStamp());
    dynamics_->contactTest(queryObject_.get(), q);
    // Contacts come in whatever order Bullet finds them; sorting by registration id gives callers
    // a stable one.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->registrationId() < b->registrationId(); });
    return static_cast<int>(out.size());
}

}  // namespace engine

/*
 * Turns the static calls of Physics into calls on whichever PhysicsWorld is current, and keeps no
 * state of its own. The overloads differ only in how they pack their arguments: a Ray is split
 * into origin and direction, a hit is passed by address or as null, and a list is filled in place
 * or returned. Distances, layer masks and trigger choices go through unchecked, so their limits
 * are the world's to apply.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up again on each call instead of being cached, so a change of current world takes effect
// from the next call.
PhysicsWorld& physics() { return PhysicsWorld::current(); }
}  // namespace

// The null hit asks for a yes or no only.
bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    return physics().raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    return physics().raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    return physics().raycast(ray.origin, ray.direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
    return physics().raycast(ray.origin, ray.direction, &hit, maxDistance, layerMask, triggers);
}

int Physics::raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits, float maxDistance,
                        int layerMask, QueryTriggers triggers) {
    return physics().raycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
    // The count is dropped because hits.size() carries it. Code that casts often can keep one
    // vector and use the overload above, which reuses its capacity.
    std::vector<RaycastHit> hits;
    physics().raycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

bool Physics::linecast(const Vec3& start, const Vec3& end, int layerMask, QueryTriggers triggers) {
    // The difference serves as direction without being normalised, while its length sets the
    // limit: from (1,0,0) to (4,4,0) the direction is (3,4,0) and the limit 5. Equal points give a
    // zero direction, and so no hit.
    return physics().raycast(start, end - start, nullptr, glm::length(end - start), layerMask, triggers);
}

bool Physics::linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask, QueryTriggers triggers) {
    // The hit's distance is in metres from start, not a fraction of the segment: halfway along a 5
    // m line it reads 2.5.
    return physics().raycast(start, end - start, &hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggers triggers) {
    return physics().sphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::sphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggers triggers) {
    return physics().sphereCast(ray.origin, radius, ray.direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::capsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction, RaycastHit& hit,
                          float maxDistance, int layerMask, QueryTriggers triggers) {
    return physics().capsuleCast(point1, point2, radius, direction, &hit, maxDistance, layerMask, triggers);
}

int Physics::overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, int layerMask,
                           QueryTriggers triggers) {
    return physics().overlapSphere(center, radius, out, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, int layerMask, QueryTriggers triggers) {
    // These are plain pointers that neither own the colliders nor notice their end; to keep one
    // for later, hold a Handle.
    std::vector<Collider*> out;
    physics().overlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

// The settings below land in the world current at the time of the call; nothing here carries them
// over to another one.
void Physics::ignoreLayerCollision(int a, int b, bool ignore) { physics().ignoreLayerCollision(a, b, ignore); }
bool Physics::getIgnoreLayerCollision(int a, int b) { return physics().getIgnoreLayerCollision(a, b); }
void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) { physics().ignoreCollision(a, b, ignore); }
// Debris steps ask the world this same question for each of the body's own colliders against the
// one a ray has hit.
bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) { return physics().getIgnoreCollision(a, b); }
Vec3 Physics::gravity() { return physics().gravity(); }
void Physics::setGravity(const Vec3& g) { physics().setGravity(g); }
// One call after a batch of moves is enough, provided it comes before the queries that should see
// them.
void Physics::syncTransforms() { physics().syncTransforms(); }

}  // namespace engine

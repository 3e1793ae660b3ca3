#pragma once
// Queries against the current world's physics, and its settings.
//
// Casts take a direction (need not be unit; zero finds nothing), a maximum
// distance in metres (an infinite one is cut at kMaxQueryDistance), a layer
// mask (bit n set: colliders on layer n can be hit) and whether triggers
// count (by default they do). Sweeps (sphere, capsule) ignore colliders that
// the shape already overlaps where it starts; rays ignore the collider they
// start inside. Queries see colliders where the physics last placed them:
// at the start of the frame or after the last physics step; syncTransforms()
// brings in moves made since.
//
// None of the queries allocate, except the ones that return a new vector.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Object;
class RigidBody;
class Transform;

inline constexpr int kLayerCount = 32;
inline constexpr int kAllLayers = -1;
// Longest distance a cast looks, metres.
inline constexpr float kMaxQueryDistance = 10000.0f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The mask of one layer.
constexpr int layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << layer) : 0; }

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vec3 point{0, 0, 0};   // where the ray or the swept shape touched, world space
    Vec3 normal{0, 1, 0};  // unit surface normal there, facing the caster
    float distance = 0;    // metres from the origin along the direction
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  // the body the collider moves with, if any

    Object* object() const;  // the collider's object
    Transform* transform() const;
    // The collider's object's tag; empty when there is no collider.
    const std::string& tag() const;
};

class Physics {
public:
    // ---- Rays ----
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // The closest hit.
    static bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // The same along a ray (a camera's screen ray, say).
    static bool raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider on the ray, nearest first; fills `hits` (cleared first) and returns the count.
    static int raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                          float maxDistance = kInfinity, int layerMask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              int layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // A ray from `start` that stops at `end`.
    static bool linecast(const Vec3& start, const Vec3& end, int layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Collide);
    static bool linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Collide);

    // ---- Sweeps ----
    // A sphere of `radius` moved from `origin` along `direction`.
    static bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);
    static bool sphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // A capsule whose end spheres of `radius` are centred on point1 and point2,
    // moved along `direction`.
    static bool capsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                            RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Collide);

    // ---- Overlaps ----
    // Colliders touching or inside the sphere, in the order they were enabled;
    // fills `out` (cleared first) and returns the count.
    static int overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, int layerMask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);

    // ---- Settings ----
    // Layers 0..31. Pairs of ignored layers neither touch nor report contacts.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    // Two colliders that should not touch (until either is disabled). A
    // collider in a body's compound stands for the whole body here.
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider& a, const Collider& b);
    // m/s², (0, -9.81, 0) by default.
    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    // Pushes every moved transform into the physics now.
    static void syncTransforms();
};

}  // namespace engine

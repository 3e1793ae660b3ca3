#include "engine/nav/NavAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

ZK_REGISTER_COMPONENT(NavAgent)

namespace {

constexpr float kMinRadius = 0.05f;
constexpr float kMinHeight = 0.1f;
// Moving slower than this, an agent keeps its heading.
constexpr float kTurnSpeed = 0.05f;
// Turns smaller than this (degrees) are not made, and the tangent of it.
constexpr float kLeastTurn = 1e-3f;
constexpr float kLeastTurnTan = 1.7453293e-5f;
// Below this half-angle cosine (turning nearly about) the half angle comes from the angle itself.
constexpr float kAboutTurn = 1e-2f;
// This near the end of its path (m, beyond its stopping distance), an agent is steered every frame.
constexpr float kSteadyNearEnd = 3.0f;

float finiteAtLeast(float v, float low, float fallback) { return std::isfinite(v) ? std::max(low, v) : fallback; }

Vec3 toVec(const float* v) { return Vec3(v[0], v[1], v[2]); }

bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool pending(Crowd::Target t) { return t == Crowd::Target::Pending; }

}  // namespace

void NavAgent::bind(ClassBinder<NavAgent>& b) {
    b.field("speed", &NavAgent::speed_, {0, 100})
        .field("angularSpeed", &NavAgent::angularSpeed_, {0, 1e5})
        .field("acceleration", &NavAgent::acceleration_, {0, 1e4})
        .field("stoppingDistance", &NavAgent::stoppingDistance_, {0, 100})
        .field("radius", &NavAgent::radius_, {0.01, 10})
        .field("height", &NavAgent::height_, {0.01, 20});
}

NavAgent::NavAgent() = default;

NavAgent::~NavAgent() {
    if (nav_) nav_->removeAgent(*this);
}

void NavAgent::onEnable() {
    // Scene data may hold anything; keep numbers the crowd can live with.
    speed_ = finiteAtLeast(speed_, 0, 3.5f);
    angularSpeed_ = finiteAtLeast(angularSpeed_, 0, 120);
    acceleration_ = finiteAtLeast(acceleration_, 0, 8);
    stoppingDistance_ = finiteAtLeast(stoppingDistance_, 0, 0);
    radius_ = finiteAtLeast(radius_, kMinRadius, 0.5f);
    height_ = finiteAtLeast(height_, kMinHeight, 2);
    world().system<NavigationWorld>().addAgent(*this);
}

void NavAgent::onDisable() {
    if (nav_) nav_->removeAgent(*this);
}

// ---- Settings ------------------------------------------------------------------

void NavAgent::setSpeed(float v) {
    speed_ = finiteAtLeast(v, 0, speed_);
    paramsDirty_ = true;
}

void NavAgent::setAngularSpeed(float v) { angularSpeed_ = finiteAtLeast(v, 0, angularSpeed_); }

void NavAgent::setAcceleration(float v) {
    acceleration_ = finiteAtLeast(v, 0, acceleration_);
    paramsDirty_ = true;
}

void NavAgent::setStoppingDistance(float v) {
    stoppingDistance_ = finiteAtLeast(v, 0, stoppingDistance_);
    arrived_ = false;
}

void NavAgent::setRadius(float v) {
    radius_ = finiteAtLeast(v, kMinRadius, radius_);
    paramsDirty_ = true;
}

void NavAgent::setHeight(float v) {
    height_ = finiteAtLeast(v, kMinHeight, height_);
    paramsDirty_ = true;
}

CrowdAgentParams NavAgent::crowdParams(const CrowdTuning& tuning) const {
    CrowdAgentParams p;
    const bool still = halted();
    p.radius = radius_;
    p.height = height_;
    // Steered every interval_ frames, it changes speed as much in one step as
    // it would have in that many.
    p.maxAcceleration = acceleration_ * static_cast<float>(interval_);
    p.maxSpeed = still ? 0 : speed_;
    p.neighbourRange = radius_ * tuning.collisionRangeRadii;
    p.pathOptimizationRange = radius_ * tuning.pathOptimizationRadii;
    p.avoid = !still && tuning.avoidance;
    return p;
}

// ---- Destination ---------------------------------------------------------------

bool NavAgent::requestTarget(const Vec3& target) {
    if (!mesh_) return false;
    const Crowd::Agent& ag = mesh_->crowd->agent(index_);
    const bool onPath = hasDestination_ && (ag.target == Crowd::Target::Valid || pending(ag.target));
    // Roles ask for the point they already walk to every frame: the mesh
    // would give the same nearest point again, so the search is skipped.
    if (onPath && target == asked_) return true;
    Vec3 on;
    dtPolyRef ref = 0;
    if (!navNearest(*mesh_, target, on, &ref)) return false;
    // Asking again for the destination it already walks to keeps the path.
    const bool samePath = onPath && glm::length(on - destination_) < 1e-3f;
    if (!samePath && !mesh_->crowd->requestMoveTarget(index_, ref, &on.x)) return false;
    if (!samePath) arrived_ = false;
    destination_ = on;
    asked_ = target;
    hasDestination_ = true;
    return true;
}

bool NavAgent::setDestination(const Vec3& target) {
    if (!mesh_ || !isFinite(target)) return false;
    if (!requestTarget(target)) return false;
    stopped_ = false;
    destinationFrame_ = world().clock().frameCount;
    return true;
}

bool NavAgent::destinationSetThisFrame() const {
    return destinationFrame_ != 0 && destinationFrame_ == world().clock().frameCount;
}

Vec3 NavAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

bool NavAgent::halted() const { return stopped_ || !hasDestination_ || arrived_; }

bool NavAgent::pathPending() const { return mesh_ && hasDestination_ && pending(mesh_->crowd->agent(index_).target); }

bool NavAgent::isOnNavMesh() const { return mesh_ && mesh_->crowd->isActive(index_); }

Vec3 NavAgent::velocity() const { return mesh_ ? toVec(mesh_->crowd->agent(index_).vel) : Vec3(0); }

float NavAgent::remainingDistance() const {
    if (!mesh_ || !hasDestination_) return 0;
    const Crowd::Agent& ag = mesh_->crowd->agent(index_);
    const PathCorridor& corridor = ag.corridor;
    // The crowd's next corners, when they reach the end, are the whole rest of the path.
    bool reachesEnd = false;
    if (ag.target == Crowd::Target::Valid) {
        const float corners = cornersDistance(reachesEnd);
        if (reachesEnd) return corners;
    }
    // The straight path from the agent is found again only when its path or
    // corners change: between, its first corner stays and the rest of its length with it.
    if (restVersion_ != ag.version || restMesh_ != mesh_) {
        restVersion_ = ag.version;
        restMesh_ = mesh_;
        restLength_ = 0;
        firstCorner_ = toVec(ag.npos);
        if (corridor.pathCount() > 0) {
            int count = 0;
            float* points = mesh_->straightPath.data();
            mesh_->query->findStraightPath(ag.npos, corridor.target(), corridor.path(), corridor.pathCount(), points,
                                           nullptr, nullptr, &count, kNavMaxStraightPath);
            if (count > 1) firstCorner_ = toVec(points + 3);
            for (int i = 2; i < count; ++i)
                restLength_ += glm::length(toVec(points + i * 3) - toVec(points + (i - 1) * 3));
        }
    }
    Vec3 at = toVec(ag.npos);
    float length = glm::length(firstCorner_ - at) + restLength_;
    if (pending(ag.target)) length += glm::length(destination_ - toVec(corridor.target()));
    return length;
}

float NavAgent::cornersDistance(bool& reachesEnd) const {
    const Crowd::Agent& ag = mesh_->crowd->agent(index_);
    reachesEnd = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    float length = 0;
    Vec3 from = toVec(ag.npos);
    for (int i = 0; i < ag.ncorners; ++i) {
        Vec3 to = toVec(ag.cornerVerts + i * 3);
        length += glm::length(to - from);
        from = to;
    }
    return length;
}

// ---- Moving --------------------------------------------------------------------

void NavAgent::turnToward(Transform& t, const Vec3& v, float limit) {
    if (limit <= kLeastTurn) return;
    // The angle from where it faces to where it walks, about the up axis, by
    // its cosine and its side: the cross and dot products across the ground.
    const Vec3 f = t.forward();
    const float cross = f.z * v.x - f.x * v.z, dot = f.x * v.x + f.z * v.z;
    const float r = std::sqrt(cross * cross + dot * dot);
    if (!(r > 0)) return;
    if (dot > 0 && std::abs(cross) <= dot * kLeastTurnTan) return;  // already facing it
    if (limit != turnLimit_) {
        turnLimit_ = limit;
        const float a = glm::radians(std::min(limit, 180.0f));
        turnCos_ = std::cos(a);
        turnHalfCos_ = std::cos(a * 0.5f);
        turnHalfSin_ = std::sin(a * 0.5f);
    }
    const float c = dot / r;
    Quat turn(turnHalfCos_, 0, cross > 0 ? turnHalfSin_ : -turnHalfSin_, 0);  // as far as it may turn
    if (c >= turnCos_) {
        // Within reach this frame: it faces the heading, the half angle's
        // cosine and sine from the angle's own (exact for all but an about-turn).
        const float halfCos = std::sqrt((1 + c) * 0.5f);
        if (halfCos < kAboutTurn) {
            turn = angleAxis(glm::degrees(std::atan2(cross, dot)), kUp);
        } else {
            turn = Quat(halfCos, 0, cross / r / (2 * halfCos), 0);
        }
    }
    t.setRotation(turn * t.rotation());
}

bool NavAgent::warp(const Vec3& position) {
    if (!nav_ || !isFinite(position)) return false;
    Vec3 before = transform().position();
    transform().setPosition(position);
    nav_->rejoin(*this);
    if (mesh_) return true;
    transform().setPosition(before);  // nowhere to go: stay put, and back on the mesh
    nav_->rejoin(*this);
    return false;
}

void NavAgent::beforeCrowd(int interval) {
    // Game code moved the object: the agent goes with it.
    if (glm::length(transform().position() - written_) > 1e-4f) {
        warp(transform().position());
        if (!mesh_) return;
    }
    float wanted = halted() ? 0 : speed_;
    Crowd::Agent& ag = mesh_->crowd->agent(index_);
    // Near the end of its path, or waiting for one, it is steered every frame.
    if (interval > 1 && wanted > 0) {
        bool reachesEnd = false;
        const float left = cornersDistance(reachesEnd);
        if (pending(ag.target) || ag.ncorners == 0 || (reachesEnd && left < kSteadyNearEnd + stoppingDistance_))
            interval = 1;
    }
    if (paramsDirty_ || wanted != appliedSpeed_ || interval != interval_) {
        interval_ = interval;
        mesh_->crowd->setParams(index_, crowdParams(mesh_->tuning));
        appliedSpeed_ = wanted;
        paramsDirty_ = false;
    }
    if (wanted == 0) {
        // Halt on the spot rather than coast to a stop.
        std::fill(std::begin(ag.vel), std::end(ag.vel), 0.0f);
        std::fill(std::begin(ag.dvel), std::end(ag.dvel), 0.0f);
    }
}

bool NavAgent::restsThisFrame(std::uint64_t frame) const {
    if (interval_ <= 1) return false;
    return (frame + static_cast<std::uint64_t>(index_)) % static_cast<std::uint64_t>(interval_) != 0;
}

void NavAgent::afterCrowd(float dt) {
    const Crowd::Agent& ag = mesh_->crowd->agent(index_);
    Transform& t = transform();
    t.setPosition(toVec(ag.npos));
    written_ = t.position();

    Vec3 v = toVec(ag.vel);
    v.y = 0;
    float moving = glm::length(v);
    if (angularSpeed_ > 0 && moving > kTurnSpeed) turnToward(t, v, angularSpeed_ * dt);

    if (hasDestination_ && !arrived_ && stoppingDistance_ > 0 && !pathPending()) {
        // The next corners usually settle it; the whole path only when they fall short.
        bool reachesEnd = false;
        float left = cornersDistance(reachesEnd);
        if (!reachesEnd && left <= stoppingDistance_) left = remainingDistance();
        if (left <= stoppingDistance_) arrived_ = true;
    }
}

}  // namespace engine

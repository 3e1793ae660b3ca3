#pragma once
// A navigation agent: walks its object over its scene's navigation mesh to a
// destination, steered by the navigation's crowd (path corridor, steering
// aside from those it would meet, separation), and turns it toward where it walks.
//
// After the frame hooks the navigation moves every agent's transform by the
// frame's game time (a time scale of 0 holds them). An agent joins the mesh
// of its object's scene (the active scene's for objects kept across loads)
// when enabled or when that mesh is built, snapping onto the mesh; moving its
// transform from game code warps it. Disabling or removing the component takes the agent off the mesh.
//
// Calls made in one frame take effect together at its end, the last winning:
// setDestination then stop in one frame leaves the agent stopped.
//
// Units: metres, seconds, degrees.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavigationWorld;
struct NavMeshData;
struct CrowdTuning;
struct CrowdAgentParams;

class NavAgent : public Component {
    ZK_COMPONENT(NavAgent, Component)
public:
    // Data fields: "speed" (m/s, 3.5), "angularSpeed" (degrees/s, 120; 0: the
    // agent never turns its object), "acceleration" (m/s², 8),
    // "stoppingDistance" (m, 0: it halts this far short of the destination
    // along its path), "radius" (0.5), "height" (2).
    static void bind(ClassBinder<NavAgent>& b);

    NavAgent();
    ~NavAgent() override;

    // Sets where to go: the point on the mesh nearest `target` (within 2 m
    // across and 4 m up or down). Also resumes a stopped agent. False, with
    // nothing changed, when the agent is off the mesh or no mesh is near.
    bool setDestination(const Vec3& target);
    // The destination on the mesh; the agent's position when it has none.
    Vec3 destination() const;
    bool hasDestination() const { return hasDestination_; }
    // True when setDestination succeeded earlier in the current frame: lets a
    // caller that would stop the agent yield to a walk ordered the same frame.
    bool destinationSetThisFrame() const;

    // Stop halts the agent where it is and keeps its path; resume (or a new
    // destination) sets it going again.
    void stop() { stopped_ = true; }
    void resume() { stopped_ = false; }
    bool isStopped() const { return stopped_; }
    void setStopped(bool on) { stopped_ = on; }

    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres);
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres);

    // Length of the path still to walk, in metres (0 without a destination).
    // While a path is pending, the straight gap from the old path's end to
    // the new destination is added.
    float remainingDistance() const;
    // True while the path to a new destination is being searched.
    bool pathPending() const;
    bool isOnNavMesh() const;
    // Moves the agent to the mesh point nearest `position` at once, keeping
    // its destination; false when no mesh is near.
    bool warp(const Vec3& position);
    // World velocity, m/s.
    Vec3 velocity() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationWorld;

    bool halted() const;
    // The crowd's parameters for this agent as it is now.
    CrowdAgentParams crowdParams(const CrowdTuning& tuning) const;
    // Asks the crowd for a path to `target`, a point on the mesh.
    bool requestTarget(const Vec3& target);
    // Before the crowd steps: picks up moves made by game code and settings,
    // and how often the crowd steers it (`interval`: every that many frames).
    void beforeCrowd(int interval);
    // True when the crowd leaves the agent out this frame: it steers it every
    // interval_ frames, in turn with the others.
    bool restsThisFrame(std::uint64_t frame) const;
    // After: writes the new position and turns the object.
    void afterCrowd(float dt);
    // Turns `t` about the up axis toward heading `v` (across the ground), by at most `limit` degrees.
    void turnToward(Transform& t, const Vec3& v, float limit);
    // Distance along the path's next corners; `reachesEnd` when they include its end.
    float cornersDistance(bool& reachesEnd) const;

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0;
    float radius_ = 0.5f;
    float height_ = 2.0f;

    NavigationWorld* nav_ = nullptr;
    NavMeshData* mesh_ = nullptr;  // set while on a mesh
    int index_ = -1;               // in mesh_'s crowd
    Vec3 destination_{0, 0, 0};
    Vec3 asked_{0, 0, 0};  // the point destination_ was found for
    bool hasDestination_ = false;
    std::uint64_t destinationFrame_ = 0;  // the frame of the last accepted setDestination
    bool stopped_ = false;
    bool arrived_ = false;  // within stoppingDistance of the destination
    bool paramsDirty_ = true;
    bool crowdFullReported_ = false;
    float appliedSpeed_ = -1;  // the crowd's current speed for it
    int interval_ = 1;         // the crowd steers it every interval_ frames
    Vec3 written_{0, 0, 0};    // where the navigation last put the transform
    // The most it turns in a frame (degrees) and, for it, the cosine and the
    // half-angle's cosine and sine: found again only when it changes.
    float turnLimit_ = -1;
    float turnCos_ = 1, turnHalfCos_ = 1, turnHalfSin_ = 0;
    // The last straight path found for remainingDistance: its first corner
    // and its length from there, good while the crowd's version of the agent's path stays.
    mutable const NavMeshData* restMesh_ = nullptr;
    mutable unsigned restVersion_ = 0;
    mutable Vec3 firstCorner_{0, 0, 0};
    mutable float restLength_ = 0;
};

}  // namespace engine

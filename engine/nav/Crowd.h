#pragma once
// The crowd of one navigation mesh: every agent's path corridor, path
// searches on request (a bounded number of search steps a frame, in the order
// asked), neighbours found in lists of those near each agent (made from a flat
// grid when agents have moved far enough to need new ones), and steering: along
// the path's next corners, apart from neighbours (separation), aside from
// those it would meet (time to closest approach), and one pass that pushes
// overlapping agents apart, then along the mesh surface.
// Internal to the navigation; NavAgent is its face to the game.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <deque>
#include <memory>
#include <vector>

#include "engine/nav/CrowdTuning.h"
#include "engine/nav/PathCorridor.h"

namespace engine {

// One agent's body and walk, as the crowd reads them each step (setParams
// may change them between steps). Nothing is checked: the limits are what
// the steering is written for.
struct CrowdAgentParams {
    // Its footprint. [Unit: m] [Limits: > 0] Two agents closer than their
    // radii are pushed apart; it is placed on the mesh within twice this.
    float radius = 0.5f;
    // [Unit: m] [Limits: > 0] Two agents are neighbours only where their
    // heights overlap (feet closer than half the sum of their heights).
    float height = 2.0f;
    // How fast its velocity turns toward the wanted one. [Unit: m/s²]
    // [Limits: >= 0; 0 keeps the velocity it has]
    float maxAcceleration = 8;
    // [Unit: m/s] [Limits: >= 0; at 0 it slows to a stop and steers no
    // more (the overlap pass still moves it)]
    float maxSpeed = 3.5f;
    // How far it looks for neighbours (separation, avoidance, overlaps); the
    // nearest kMaxNeighbours are kept. [Unit: m] [Limits: >= 0; the crowd's
    // grid cells grow with the longest range, so keep it near a few metres]
    float neighbourRange = 6;
    // How far ahead a shortcut (a ray along the mesh past the next corner)
    // may reach. [Unit: m] [Limits: > 0]
    float pathOptimizationRange = 15;
    // Steer aside from neighbours it would meet (CrowdTuning's avoid*
    // settings); off, it keeps only separation and the overlap pass.
    bool avoid = true;
};

class Crowd {
public:
    static constexpr int kMaxCorners = 4;
    static constexpr int kMaxNeighbours = 6;
    static constexpr int kMaxPath = 256;

    enum class Target : unsigned char { None, Pending, Valid, Failed };

    struct Agent {
        bool active = false;
        // Left out of this step: it goes on at its velocity.
        bool resting = false;
        CrowdAgentParams params;
        PathCorridor corridor{kMaxPath};
        float npos[3] = {0, 0, 0};
        float vel[3] = {0, 0, 0};
        float dvel[3] = {0, 0, 0};  // the velocity it wants this step
        float disp[3] = {0, 0, 0};
        Target target = Target::None;
        dtPolyRef targetRef = 0;
        float targetPos[3] = {0, 0, 0};
        float replanTime = 0;    // seconds since its path was found
        float followed = 0;      // metres its target has been slid since the last search
        float topologyTime = 0;  // seconds since its corridor was last tidied
        bool queued = false;
        // The path's next corners, kept until its first polygon changes,
        // its corridor is shortened or cornerInterval steps pass.
        int ncorners = 0;
        float cornerVerts[kMaxCorners * 3] = {};
        unsigned char cornerFlags[kMaxCorners] = {};
        dtPolyRef cornerPolys[kMaxCorners] = {};
        bool cornersDirty = true;
        // Counts changes of its corridor and corners (for those who keep
        // what they read of them).
        unsigned version = 1;
        void changed() {
            cornersDirty = true;
            shortcutFrom = 0;
            ++version;
        }
        // Where its last shortcut was looked for: the first polygon of its
        // corridor (0: none since its corridor changed) and its position. It
        // looks again once it has entered another polygon or gone some way.
        dtPolyRef shortcutFrom = 0;
        float shortcutAt[3] = {0, 0, 0};
        unsigned steps = 0;
        int nneis = 0;
        int neighboursAge = 0;          // steps since its neighbours were looked for
        int neis[kMaxNeighbours] = {};  // nearest first
    };

    Crowd() = default;
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd();

    bool init(int maxAgents, const dtNavMesh* mesh);
    void setTuning(const CrowdTuning& t) { tuning_ = t; }
    int maxAgents() const { return static_cast<int>(agents_.size()); }

    // The index of a new agent at `pos` (on the mesh), or -1 when the crowd
    // is full or no polygon is near.
    int addAgent(const float* pos, const CrowdAgentParams& params);
    void removeAgent(int index);
    bool isActive(int index) const {
        const auto& a = agents_[static_cast<std::size_t>(index)];
        return a && a->active;
    }
    void setParams(int index, const CrowdAgentParams& params) {
        agents_[static_cast<std::size_t>(index)]->params = params;
    }
    const Agent& agent(int index) const { return *agents_[static_cast<std::size_t>(index)]; }
    Agent& agent(int index) { return *agents_[static_cast<std::size_t>(index)]; }

    // Sends the agent to `pos` on polygon `ref`. A target a short slide
    // along the surface from the old one is followed at once; any other is
    // searched for in a coming step (pending until then).
    bool requestMoveTarget(int index, dtPolyRef ref, const float* pos);

    void update(float dt);

private:
    void searchPaths();
    void finishSearch(Agent& a, dtStatus status);
    void fail(Agent& a);
    void findNeighbours();
    void makeLists();
    // One agent's step: its wanted velocity (dvel), then its velocity.
    void steer(Agent& a, float dt);
    void lookForShortcut(Agent& a);
    void updateCorners(Agent& a);
    void seekCorner(Agent& a) const;
    void separate(Agent& a) const;
    void avoidNeighbours(Agent& a) const;
    static void accelerate(Agent& a, float dt);
    void resolveOverlaps();

    std::vector<std::unique_ptr<Agent>> agents_;
    dtNavMeshQuery* moveQuery_ = nullptr;  // moves, corners and shortcuts
    dtNavMeshQuery* pathQuery_ = nullptr;  // path searches, one at a time
    dtQueryFilter filter_;
    FlatPolygons flat_;
    CrowdTuning tuning_;
    std::deque<int> requests_;
    int searching_ = -1;  // the agent whose search is under way
    std::vector<dtPolyRef> path_;
    int topologyNext_ = 0;
    std::vector<int> active_;  // this step's agents in the crowd
    // Each agent as its neighbours see it (radius < 0: gone), packed.
    struct Hot {
        float x, y, z, vx, vz, radius, halfHeight;
    };
    std::vector<Hot> hot_;
    // The lists neighbours are looked for in: where each agent stood and how
    // far it looked when they were made, and its stretch of listItems_.
    struct Listed {
        float at[3] = {0, 0, 0};
        float range = -1;
        int begin = 0, end = 0;
    };
    std::vector<Listed> listed_;
    std::vector<int> listItems_;
    bool listsStale_ = true;
    // The grid the lists are made from: agents by cell (counting sort).
    std::vector<int> cellStart_;
    struct GridItem {
        float x, z;
        int index;
    };
    std::vector<GridItem> cellItems_;
    std::vector<int> cellFill_;
    std::vector<int> agentCell_;
};

}  // namespace engine

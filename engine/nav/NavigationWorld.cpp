/*
 * Keeps one navigation mesh and crowd per scene and moves the agents over them once a frame.
 * Building a surface gathers its scene's colliders, makes the mesh and lets waiting agents join;
 * agents and meshes may come in either order, because update retries agents that are off the mesh.
 * An agent holds a raw mesh pointer and a crowd index that are set and cleared together, and both
 * must be cleared before its mesh is freed. In a frame the agents prepare, the crowds step, and
 * then the results are written back.
 */
#include "engine/nav/NavigationWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxCrowd = 1024;

// How often the crowd steers an agent, by what the player sees of it: every
// frame near the main camera and in view, every other frame farther out in
// view and every third beyond that, every fourth out of view (every other
// close behind the camera), every sixth standing still. Between its steps an
// agent goes on at its velocity, and its paths are found as ever.
constexpr float kNearView = 15.0f;   // m
constexpr float kMidView = 35.0f;    // m
constexpr float kNearBehind = 8.0f;  // m
constexpr float kViewCos = 0.57f;    // the cosine of the widest angle from the camera's axis still in view (55°)
constexpr int kMidInView = 3, kFarInView = 4, kNearOutOfView = 2, kOutOfView = 5, kStanding = 8;

struct View {
    bool any = false;
    Vec3 eye{0, 0, 0};
    Vec3 forward{0, 0, 1};
};

// Without a main camera `any` stays false, and steerInterval then has every agent steered each
// frame.
View mainView() {
    View v;
    if (const Camera* c = Camera::mainCamera()) {
        v.any = true;
        v.eye = c->transform().position();
        v.forward = c->transform().forward();
    }
    return v;
}

// An agent at the eye has no direction, and 0 <= 0 would call it out of view, hence the early
// return for tiny distances. The view test compares dot with cosine times distance, so
// view.forward must have unit length. An agent 20 m straight ahead gives 20 > 11.4 and, being
// under 35 m, is steered every 3 frames; 60 degrees off the axis it gives 10 <= 11.4 and, being
// beyond 8 m, every 5. Standing is tested before distance, so a halted agent gets 8 even up close.
int steerInterval(const View& view, const NavAgent& a, bool standing) {
    if (!view.any) return 1;
    if (standing) return kStanding;
    const Vec3 to = a.transform().position() - view.eye;
    const float d = glm::length(to);
    if (d < 1e-3f) return 1;
    if (glm::dot(to, view.forward) <= kViewCos * d) return d < kNearBehind ? kNearOutOfView : kOutOfView;
    return d < kNearView ? 1 : d < kMidView ? kMidInView : kFarInView;
}

// Starts at the object itself, so an agent's own collider is left out as well as those below it;
// baked in, they would leave a fixed obstacle where the agent stood.
bool underAgent(const Object* o) {
    for (; o; o = o->parent())
        if (o->getComponent<NavAgent>()) return true;
    return false;
}

// The static solid geometry of the surface's scene, in world space.
void gatherGeometry(World& world, const NavMeshSurface& s, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    const Scene* scene = s.object().scene();
    const auto mask = static_cast<unsigned>(s.layerMask());
    for (Object* o : world.allObjects(false)) {
        if (o->scene() != scene || !((mask >> (static_cast<unsigned>(o->layer()) & 31u)) & 1u) || underAgent(o))
            continue;
        for (Collider* c : o->getComponents<Collider>()) {
            if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidBody() ||
                dynamic_cast<CharacterController*>(c))
                continue;
            c->appendTriangles(vertices, indices);
        }
    }
}

}  // namespace

NavigationWorld::NavigationWorld(World& world) : world_(world) {}

NavigationWorld::~NavigationWorld() {
    for (NavAgent* a : agents_) {
        a->mesh_ = nullptr;
        a->index_ = -1;
        a->nav_ = nullptr;
    }
}

void NavigationWorld::afterFrameHooks() { update(world_.clock().deltaTime); }

// A second surface is refused before anything is touched, so the scene's existing mesh stays. Past
// that point the old mesh is gone, and a failed rebuild leaves the scene with none and its agents
// off the mesh until a later build.
bool NavigationWorld::build(NavMeshSurface& s) {
    const Scene* scene = s.object().scene();
    const std::string sceneName = scene ? scene->name : std::string();
    for (const auto& m : meshes_)
        if (m->scene == scene && m->surface.get() != &s) {
            Log::error(Log::join("NavMeshSurface on ", s.object().name(), ": scene \"", sceneName,
                                 "\" already has a navigation mesh"));
            return false;
        }
    removeSurface(s);  // a rebuild replaces the old mesh

    std::vector<Vec3> vertices;
    std::vector<int> indices;
    gatherGeometry(world_, s, vertices, indices);
    NavBuildSettings settings{s.cellSize_,    s.cellHeight_,    s.agentRadius_,
                              s.agentHeight_, s.agentMaxClimb_, s.agentMaxSlope_};
    NavBuildOutput out;
    std::string error;
    auto fail = [&](const std::string& why) {
        Log::error(Log::join("NavMeshSurface in scene \"", sceneName, "\": ", why));
        return false;
    };
    if (!buildNavMeshData(vertices, indices, settings, out, error)) return fail(error);

    auto m = std::make_unique<NavMeshData>();
    m->scene = scene;
    m->surface = Handle<NavMeshSurface>(s);
    m->mesh = dtAllocNavMesh();
    // Once init succeeds the mesh owns the tile data and frees it with itself; later failures only
    // need `m` to go out of scope.
    if (!m->mesh || dtStatusFailed(m->mesh->init(out.data, out.size, DT_TILE_FREE_DATA))) {
        dtFree(out.data);  // the mesh did not take it
        return fail("Detour refused the mesh data");
    }
    m->query = dtAllocNavMeshQuery();
    if (!m->query || dtStatusFailed(m->query->init(m->mesh, kQueryNodes))) return fail("out of memory for queries");
    m->crowd = std::make_unique<Crowd>();
    int maxAgents = std::clamp(s.maxAgents_, 1, kMaxCrowd);
    if (!m->crowd->init(maxAgents, m->mesh)) return fail("out of memory for the crowd");
    m->tuning = tuning_;
    m->crowd->setTuning(tuning_);
    m->straightPath.resize(kNavMaxStraightPath * 3);
    s.built_ = true;
    s.polygons_ = out.polygons;
    // Must come before the joins, which look the mesh up in meshes_.
    meshes_.push_back(std::move(m));
    for (NavAgent* a : agents_)
        if (!a->mesh_) join(*a);
    return true;
}

void NavigationWorld::removeSurface(NavMeshSurface& s) {
    auto it = std::find_if(meshes_.begin(), meshes_.end(), [&](const auto& m) { return m->surface.get() == &s; });
    if (it != meshes_.end()) dropMesh(static_cast<std::size_t>(it - meshes_.begin()));
    s.built_ = false;
    s.polygons_ = 0;
}

// Agents are cleared before the erase frees what they point to. Their crowd slots die with the
// crowd, so none is given back, and a kept destination is asked for again on the next join.
void NavigationWorld::dropMesh(std::size_t i) {
    for (NavAgent* a : agents_)
        if (a->mesh_ == meshes_[i].get()) {
            a->mesh_ = nullptr;
            a->index_ = -1;
        }
    meshes_.erase(meshes_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool NavigationWorld::meshPolygons(std::vector<Vec3>& vertices, std::vector<std::vector<int>>& polygons) const {
    vertices.clear();
    polygons.clear();
    const NavMeshData* m = meshFor(nullptr);
    if (!m) return false;
    const dtNavMesh& mesh = *m->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        // Detour numbers vertices per tile: after 100 vertices from earlier tiles, a tile's vertex
        // 3 becomes index 103.
        const int base = static_cast<int>(vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v)
            vertices.emplace_back(tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            std::vector<int>& out = polygons.emplace_back();
            for (int k = 0; k < poly.vertCount; ++k) out.push_back(base + poly.verts[k]);
        }
    }
    return true;
}

// Snaps both ends to the active scene's mesh, finds the chain of polygons between them, then pulls
// it straight into corners. When the target cannot be reached, Detour still succeeds with a path
// to the nearest polygon it found, so true does not mean that the last corner is at `to`.
bool NavigationWorld::calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    corners.clear();
    const NavMeshData* m = meshFor(nullptr);
    Vec3 start, end;
    dtPolyRef startRef = 0, endRef = 0;
    if (!m || !navNearest(*m, from, start, &startRef) || !navNearest(*m, to, end, &endRef)) return false;
    constexpr int kMaxPolys = 256;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    if (dtStatusFailed(
            m->query->findPath(startRef, endRef, &start.x, &end.x, &m->filter, polys, &polyCount, kMaxPolys)) ||
        polyCount == 0)
        return false;
    float points[kNavMaxStraightPath * 3];
    int pointCount = 0;
    if (dtStatusFailed(m->query->findStraightPath(&start.x, &end.x, polys, polyCount, points, nullptr, nullptr,
                                                  &pointCount, kNavMaxStraightPath)))
        return false;
    corners.reserve(static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i) corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    return !corners.empty();
}

NavMeshData* NavigationWorld::meshFor(const Scene* scene) const {
    // Objects kept across loads walk on whichever scene is active.
    if (!scene || scene->keepAlive) scene = &world_.activeScene();
    for (const auto& m : meshes_)
        if (m->scene == scene) return m.get();
    return nullptr;
}

// The agent is listed even when the join fails, which is what lets update try again.
void NavigationWorld::addAgent(NavAgent& a) {
    if (a.nav_ == this) return;
    a.nav_ = this;
    agents_.push_back(&a);
    join(a);
}

void NavigationWorld::removeAgent(NavAgent& a) {
    if (a.nav_ != this) return;
    leave(a);
    std::erase(agents_, &a);
    a.nav_ = nullptr;
}

void NavigationWorld::rejoin(NavAgent& a) {
    if (a.nav_ != this) return;
    leave(a);
    join(a);
}

int NavigationWorld::agentsOnMeshes() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const NavAgent* a) { return a->mesh_; }));
}

// Does nothing when no mesh is near. crowdFullReported_ limits the error to one per agent and,
// once set, skips the mesh search until `joined` drops below the crowd's size.
void NavigationWorld::join(NavAgent& a) {
    NavMeshData* m = meshFor(a.object().scene());
    // A full crowd takes no one until an agent leaves it.
    if (!m || (a.crowdFullReported_ && m->joined >= m->crowd->maxAgents())) return;
    Vec3 on;
    if (!navNearest(*m, a.transform().position(), on)) return;
    const CrowdAgentParams params = a.crowdParams(m->tuning);
    int index = m->crowd->addAgent(&on.x, params);
    if (index < 0) {
        if (!a.crowdFullReported_)
            Log::error(Log::join("NavAgent on ", a.object().name(), ": the crowd is full (", m->crowd->maxAgents(),
                                 " agents); raise the scene's maxAgents"));
        a.crowdFullReported_ = true;
        return;
    }
    a.mesh_ = m;
    a.index_ = index;
    // The cached path length belongs to the old crowd slot; a matching version number in the new
    // one would make it look current.
    a.restMesh_ = nullptr;
    ++m->joined;
    a.appliedSpeed_ = params.maxSpeed;
    a.paramsDirty_ = false;
    a.transform().setPosition(on);
    a.written_ = a.transform().position();
    if (a.hasDestination_) a.requestTarget(a.destination_);
}

void NavigationWorld::leave(NavAgent& a) {
    if (a.mesh_ && a.index_ >= 0) {
        a.mesh_->crowd->removeAgent(a.index_);
        --a.mesh_->joined;
    }
    a.mesh_ = nullptr;
    a.index_ = -1;
}

// Crowd parameters depend on the tuning, so every agent is marked to have them worked out again;
// tuning_ serves meshes built later.
void NavigationWorld::setCrowdTuning(const CrowdTuning& t) {
    tuning_ = t;
    for (const auto& m : meshes_) {
        m->tuning = t;
        m->crowd->setTuning(t);
    }
    for (NavAgent* a : agents_) a->paramsDirty_ = true;
}

void NavigationWorld::update(float dt) {
    // A surface destroyed without its hooks (a torn-down world) leaves its mesh here.
    for (std::size_t i = 0; i < meshes_.size();) {
        if (meshes_[i]->surface) ++i;
        else dropMesh(i);
    }
    // Written this way round to turn away NaN as well as 0. Meshes without a surface are dropped
    // above even while time stands still.
    if (!(dt > 0)) return;
    const View view = mainView();
    const std::uint64_t frame = world_.clock().frameCount;
    for (NavAgent* a : agents_) {
        if (!a->mesh_) join(*a);
        if (!a->mesh_) continue;
        a->beforeCrowd(steerInterval(view, *a, a->halted()));
        // index_ is -1 once an agent is off its mesh, so this is checked again before indexing the
        // crowd.
        if (!a->mesh_) continue;
        // An agent left out of this step keeps its place among the others'
        // neighbours and is steered next time.
        a->mesh_->crowd->agent(a->index_).resting = a->restsThisFrame(frame);
    }
    for (const auto& m : meshes_) m->crowd->update(dt);
    for (NavAgent* a : agents_)
        if (a->mesh_) a->afterCrowd(dt);
}

}  // namespace engine

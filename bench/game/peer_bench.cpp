// The navigation workload run side by side with another engine
// (scripts/peer_bench.sh runs Godot 3.2 on it): map 1's walkable mesh and
// level boxes, N agents walking it from point to point, and one ray from each
// agent's eye to the player every frame, in a world that holds nothing else.
// BM_PeerNav/N is our whole frame of it, the agents steered by the crowd
// with its avoidance as in the game. The peer's agents avoid nothing, so two
// rows of equal work stand beside it: BM_PeerNavNoAvoidance/N, the crowd
// without velocity sampling, and BM_PeerPath/N, no crowd at all: each agent
// asks the mesh for its leg's path and walks the corners at 3.5 m/s, as the
// peer's script does. With ZK_PEER_DIR set, the boxes, the
// points, the target and our navigation mesh are written there once
// (peer_map1.txt), and the peer walks that mesh among the same boxes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "LevelInstall.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr engine::Vec3 kEye{0, 1.6f, 0};
constexpr std::size_t kPoints = 120;

// Agent i walks to points[(i * 7 + k) % P] on its k-th leg, here and in the peer.
std::size_t legPoint(std::size_t agent, std::size_t leg, std::size_t points) { return (agent * 7 + leg) % points; }

struct Box {
    engine::Vec3 centre;
    engine::Quat rotation;
    engine::Vec3 half;
};

// Map 1 as both engines see it: its static boxes, walkable points and the
// player's aim point (taken from the level as loaded, then the level is gone).
struct PeerScene {
    std::vector<Box> boxes;
    std::vector<engine::Vec3> points;
    engine::Vec3 target{0, 0, 0};
};

bool readMap1(PeerScene& scene) {
    benchgame::LevelInstall install;
    install.loadLevel();
    engine::World& world = install.world();
    for (int i = 0; i < 30; ++i) world.step(kFrame);
    scene.points = benchgame::walkablePoints(world, kPoints);
    engine::Object* aim = world.findWithTag("TowardTo");
    if (scene.points.size() < kPoints || !aim) return false;
    scene.target = aim->transform().position();
    for (engine::BoxCollider* b : world.findComponents<engine::BoxCollider>()) {
        if (!b->enabled() || b->isTrigger() || b->attachedRigidBody()) continue;
        // The player's own boxes are not part of the level.
        if (b->transform().root() == aim->transform().root()) continue;
        const engine::Transform& t = b->transform();
        scene.boxes.push_back(
            {t.transformPoint(b->center()), t.rotation(), glm::abs(b->size() * t.lossyScale()) * 0.5f});
    }
    if (const char* dir = std::getenv("ZK_PEER_DIR")) {
        std::ofstream out(std::string(dir) + "/peer_map1.txt", std::ios::trunc);
        for (const Box& b : scene.boxes)
            out << "B " << b.centre.x << ' ' << b.centre.y << ' ' << b.centre.z << ' ' << b.rotation.x << ' '
                << b.rotation.y << ' ' << b.rotation.z << ' ' << b.rotation.w << ' ' << b.half.x << ' ' << b.half.y
                << ' ' << b.half.z << '\n';
        for (const engine::Vec3& p : scene.points) out << "A " << p.x << ' ' << p.y << ' ' << p.z << '\n';
        out << "T " << scene.target.x << ' ' << scene.target.y << ' ' << scene.target.z << '\n';
    }
    return true;
}

// The boxes and a navigation mesh built from them with map 1's settings, in
// a world of their own: the same scene the peer builds, nothing else running.
void buildPeerWorld(engine::World& world, const PeerScene& scene) {
    for (const Box& b : scene.boxes) {
        engine::Object& o = world.createObjectUnawake("Box");
        o.transform().setPositionAndRotation(b.centre, b.rotation);
        o.addComponent<engine::BoxCollider>().setSize(b.half * 2.0f);
        world.wake(o);
    }
    engine::Object& nav = world.createObjectUnawake("Navigation");
    auto& surface = nav.addComponent<engine::NavMeshSurface>();
    auto set = [&](const char* field, auto value) {
        *static_cast<decltype(value)*>(surface.classInfo().findField(field)->address(surface)) = value;
    };
    set("cellSize", 0.4f);
    set("cellHeight", 0.2f);
    set("agentRadius", 0.5f);
    set("maxAgents", 512);
    world.wake(nav);
    world.step(kFrame);
    // The peer walks this very mesh: written beside the boxes once a run,
    // not once for each of the trials the library makes of a benchmark.
    static bool meshWritten = false;
    if (const char* dir = std::getenv("ZK_PEER_DIR"); dir && !meshWritten) {
        meshWritten = true;
        std::ofstream out(std::string(dir) + "/peer_map1.txt", std::ios::app);
        std::vector<engine::Vec3> vertices;
        std::vector<std::vector<int>> polygons;
        world.system<engine::NavigationWorld>().meshPolygons(vertices, polygons);
        for (const engine::Vec3& v : vertices) out << "V " << v.x << ' ' << v.y << ' ' << v.z << '\n';
        for (const auto& p : polygons) {
            out << 'P';
            for (int i : p) out << ' ' << i;
            out << '\n';
        }
    }
}

const PeerScene* peerScene(benchmark::State& state) {
    static PeerScene scene;
    if (scene.points.empty() && !readMap1(scene)) {
        state.SkipWithError("map 1 lacks walkable points or the player's aim point");
        return nullptr;
    }
    return &scene;
}

void perAgentCounter(benchmark::State& state, std::size_t n, std::size_t seen) {
    state.counters["seen"] = benchmark::Counter(static_cast<double>(seen), benchmark::Counter::kAvgIterations);
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void peerCrowd(benchmark::State& state, bool avoidance) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const PeerScene* found = peerScene(state);
    if (!found) return;
    const PeerScene& scene = *found;
    engine::World world;
    if (!avoidance) {
        engine::CrowdTuning tuning = world.system<engine::NavigationWorld>().crowdTuning();
        tuning.avoidance = false;
        world.system<engine::NavigationWorld>().setCrowdTuning(tuning);
    }
    buildPeerWorld(world, scene);
    const std::vector<engine::Vec3>& points = scene.points;
    struct Walker {
        engine::NavAgent* agent;
        std::size_t leg = 1;
    };
    std::vector<Walker> walkers;
    for (std::size_t i = 0; i < n; ++i) {
        engine::Object& o = world.createObject("PeerAgent");
        o.transform().setPosition(points[i % points.size()]);
        walkers.push_back({&o.addComponent<engine::NavAgent>()});
    }
    world.step(kFrame);
    for (std::size_t i = 0; i < n; ++i) walkers[i].agent->setDestination(points[legPoint(i, 1, points.size())]);
    std::size_t seen = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            Walker& w = walkers[i];
            if (w.agent->remainingDistance() < 0.5f)
                w.agent->setDestination(points[legPoint(i, ++w.leg, points.size())]);
            if (!engine::Physics::linecast(w.agent->transform().position() + kEye, scene.target)) ++seen;
        }
        world.step(kFrame);
    }
    perAgentCounter(state, n, seen);
}

void BM_PeerNav(benchmark::State& state) { peerCrowd(state, true); }
void BM_PeerNavNoAvoidance(benchmark::State& state) { peerCrowd(state, false); }

// The peer's own way: a path per leg from the mesh, walked corner to corner.
void BM_PeerPath(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const PeerScene* found = peerScene(state);
    if (!found) return;
    const PeerScene& scene = *found;
    engine::World world;
    buildPeerWorld(world, scene);
    auto& nav = world.system<engine::NavigationWorld>();
    const std::vector<engine::Vec3>& points = scene.points;
    struct Walker {
        engine::Transform* transform;
        std::vector<engine::Vec3> path;  // the corners still ahead
        std::size_t next = 0;
        std::size_t leg = 1;
    };
    std::vector<Walker> walkers;
    for (std::size_t i = 0; i < n; ++i) {
        engine::Object& o = world.createObject("PeerWalker");
        o.transform().setPosition(points[i % points.size()]);
        Walker& w = walkers.emplace_back(Walker{&o.transform()});
        nav.calculatePath(points[i % points.size()], points[legPoint(i, 1, points.size())], w.path);
        w.next = 1;  // the first corner is where it stands
    }
    world.step(kFrame);
    constexpr float kSpeed = 3.5f;
    std::size_t seen = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            Walker& w = walkers[i];
            engine::Vec3 at = w.transform->position();
            if (w.next >= w.path.size()) {
                nav.calculatePath(at, points[legPoint(i, ++w.leg, points.size())], w.path);
                w.next = 1;
            }
            float step = kSpeed * kFrame;
            while (step > 0 && w.next < w.path.size()) {
                const engine::Vec3 to = w.path[w.next] - at;
                const float d = glm::length(to);
                if (d <= step) {
                    at = w.path[w.next++];
                    step -= d;
                } else {
                    at += to / d * step;
                    step = 0;
                }
            }
            w.transform->setPosition(at);
            if (!engine::Physics::linecast(at + kEye, scene.target)) ++seen;
        }
        world.step(kFrame);
    }
    perAgentCounter(state, n, seen);
}
// With ZK_PEER_FRAMES set, every trial runs exactly that many frames (the
// peer is timed over the same count); otherwise the library picks.
void peerFrames(benchmark::internal::Benchmark* b) {
    b->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
    if (const char* frames = std::getenv("ZK_PEER_FRAMES"); frames && std::atoi(frames) > 0)
        b->Iterations(std::atoi(frames));
}
BENCHMARK(BM_PeerNav)->Apply(peerFrames);
BENCHMARK(BM_PeerNavNoAvoidance)->Apply(peerFrames);
BENCHMARK(BM_PeerPath)->Apply(peerFrames);

}  // namespace

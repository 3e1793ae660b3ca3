// Casts through our physics layer against the same casts made straight on
// Bullet, navigation agents stepping on a map-sized mesh, and our crowd
// against Detour's dtCrowd on one mesh with the same agents (the pair the
// crowd agreement test checks).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/nav/CrowdPair.h"

namespace {

using engine::Object;
using engine::Vec3;
using engine::World;

// Both worlds use this side length, so the floor reaches from -100 to 100 on x and z. The object
// grids and random points below are laid out to stay inside it.
constexpr float kMapSize = 200;  // metres on a side
constexpr float kRayLength = 50;

// A level-like world: a floor, a grid of boxes of mixed sizes, scattered balls.
struct CastWorld {
    // The seed is fixed, so a build lays out the same level on every run and its figures can be
    // compared from run to run. Adding or reordering a draw from the generator changes everything
    // placed after it.
    CastWorld() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0, 1);
        // The floor is 1 m thick and centred at -0.5, which puts its top at y = 0, the height
        // everything else is measured from.
        add<engine::BoxCollider>("Floor", {0, -0.5f, 0}).setSize({kMapSize, 1, kMapSize});
        for (int i = 0; i < 30; ++i)
            for (int j = 0; j < 30; ++j) {
                // The shift of up to 3 m within a 6 m cell keeps the grid irregular. The last row
                // starts at -90 + 29 * 6 = 84, so with the shift and half of a 4 m box it ends by
                // 89, still on the floor.
                Vec3 at(-90 + i * 6.0f + unit(rng) * 3, 0, -90 + j * 6.0f + unit(rng) * 3);
                Vec3 size(1 + unit(rng) * 3, 1 + unit(rng) * 4, 1 + unit(rng) * 3);
                // Raising the centre by half the height stands the box on the floor: one 3 m high
                // is centred at 1.5.
                add<engine::BoxCollider>("Box", at + Vec3(0, size.y / 2, 0)).setSize(size);
            }
        for (int i = 0; i < 200; ++i)
            add<engine::SphereCollider>("Ball", {unit(rng) * 180 - 90, 0.5f + unit(rng) * 3, unit(rng) * 180 - 90})
                .setRadius(0.3f + unit(rng));
        // The count must stay a power of two, equal to the mask 1023 plus one in the benchmarks,
        // which wrap their index with it.
        for (int i = 0; i < 1024; ++i) {
            float a = unit(rng) * 6.2831853f;
            origins.push_back({unit(rng) * 180 - 90, 0.5f + unit(rng) * 2.5f, unit(rng) * 180 - 90});
            // The heading covers the full circle while the slope stays within 0.2 up or down
            // before normalising, so the rays run nearly level. Unit length makes the cast
            // distance come out in metres.
            directions.push_back(glm::normalize(Vec3(std::cos(a), unit(rng) * 0.4f - 0.2f, std::sin(a))));
        }
        world.step(0.02f);
    }
    // The position is set before the component is added, so the collider is created where it
    // belongs. The reference returned lets the caller set the size or radius in the same
    // statement.
    template <class C>
    C& add(const char* name, const Vec3& at) {
        Object& o = world.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<C>();
    }
    World world;
    std::vector<Vec3> origins, directions;
};

// Built on the first call, outside the timed loops, and then shared by all the cast benchmarks.
// Whatever one of them does to the world stays for those that run later.
CastWorld& castWorld() {
    static CastWorld w;
    return w;
}

void BM_RaycastEngine(benchmark::State& state) {
    CastWorld& w = castWorld();
    engine::RaycastHit hit;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += engine::Physics::raycast(w.origins[i], w.directions[i], hit, kRayLength);
        // The rays are reused in a circle: after 1023 the index becomes 1024 & 1023 = 0. This
        // costs less than a division in a loop this short.
        i = (i + 1) & 1023;
    }
    // The rate also serves as a check on the comparison: this benchmark and the Bullet one use the
    // same rays, so clearly different rates would mean they are not doing the same work.
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastEngine);

void BM_RaycastBullet(benchmark::State& state) {
    CastWorld& w = castWorld();
    // Taken after castWorld(), which may only now be building the world that current() is to
    // return.
    btDiscreteDynamicsWorld& bullet = engine::PhysicsWorld::current().dynamicsWorld();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        btVector3 from = engine::toBt(w.origins[i]);
        // Bullet wants two end points instead of a direction and a length. The direction has unit
        // length, so this end lies 50 m away, as in the engine's cast.
        btVector3 to = engine::toBt(w.origins[i] + w.directions[i] * kRayLength);
        // A new callback is needed for each ray, because it keeps the closest hit found so far and
        // would carry it into the next cast.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bullet.rayTest(from, to, cb);
        hits += cb.hasHit();
        // Only hasHit() is used otherwise, so this keeps the compiler from dropping the work on
        // the hit point.
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
        i = (i + 1) & 1023;
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastBullet);

void BM_SphereCast(benchmark::State& state) {
    CastWorld& w = castWorld();
    engine::RaycastHit hit;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The lowest origin is 0.5 m up, so a sphere of radius 0.3 starts clear of the floor,
        // though it may start inside a box or ball.
        hits += engine::Physics::sphereCast(w.origins[i], 0.3f, w.directions[i], hit, kRayLength);
        i = (i + 1) & 1023;
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SphereCast);

// The walker's ground test: a player-sized capsule cast down along its axis
// from each origin, onto the floor or a box.
void BM_CapsuleCastDown(benchmark::State& state) {
    CastWorld& w = castWorld();
    engine::RaycastHit hit;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The lower end starts 1.5 to 4 m up and travels 1.5 m. From an origin at 0.5 it can reach
        // the floor; from one at 3 it stops at 2.5 and meets only something tall, so misses are
        // expected.
        const Vec3 low = w.origins[i] + Vec3(0, 1, 0);
        hits += engine::Physics::capsuleCast(low, low + Vec3(0, 1, 0), 0.45f, {0, -1, 0}, hit, 1.5f);
        i = (i + 1) & 1023;
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CapsuleCastDown);

// Lines of sight over the same rays once the boxes have rested long enough
// for the broadphase's flat tree of them (left after the casts above, whose
// figures go with the world as first stepped).
void BM_LinecastEngine(benchmark::State& state) {
    CastWorld& w = castWorld();
    // The bound is inclusive, giving one step more than kQuietSteps. These steps are untimed, but
    // they change the shared world for good, so a cast benchmark registered after this one would
    // measure a different state.
    for (int i = 0; i <= engine::Broadphase::kQuietSteps; ++i) w.world.step(0.02f);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += engine::Physics::linecast(w.origins[i], w.origins[i] + w.directions[i] * kRayLength);
        i = (i + 1) & 1023;
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LinecastEngine);

// A 200 m map with a grid of buildings and its navigation mesh.
struct NavWorld {
    NavWorld() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0, 1);
        box({0, -0.5f, 0}, {kMapSize, 1, kMapSize});
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                // Buildings are at most 10 m wide, and neighbouring centres are at least 16 - 4 =
                // 12 m apart, so a street of 2 m or more always remains between them. The height
                // of 3 with the centre at 1.5 stands them on the floor.
                Vec3 size(4 + unit(rng) * 6, 3, 4 + unit(rng) * 6);
                box({-88 + i * 16.0f + unit(rng) * 4, 1.5f, -88 + j * 16.0f + unit(rng) * 4}, size);
            }
        // The object is created unawake so that the surface's settings can be written before it
        // wakes; the buildings must also exist by then.
        Object& nav = world.createObjectUnawake("Navigation");
        auto& surface = nav.addComponent<engine::NavMeshSurface>();
        // The settings are reached by name through the class info. The names must exist and the
        // cast types must match the fields, as nothing here checks either.
        const engine::FieldInfo* f = surface.classInfo().findField("cellSize");
        *static_cast<float*>(f->address(surface)) = 0.3f;
        *static_cast<int*>(surface.classInfo().findField("maxAgents")->address(surface)) = 256;
        world.wake(nav);
        world.step(1.0f / 60);
    }
    void box(const Vec3& at, const Vec3& size) {
        Object& o = world.createObject("Building");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize(size);
    }
    // The point may fall inside a building, so callers must be ready for it to be refused as a
    // destination.
    Vec3 randomPoint(std::mt19937& rng) {
        std::uniform_real_distribution<float> across(-95, 95);
        return {across(rng), 0, across(rng)};
    }
    World world;
};

NavWorld& navWorld() {
    static NavWorld w;
    return w;
}

void BM_NavAgents(benchmark::State& state) {
    NavWorld& w = navWorld();
    const int n = static_cast<int>(state.range(0));
    std::mt19937 rng(3);
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < n; ++i) {
        Object& o = w.world.createObject("Agent");
        o.transform().setPosition(w.randomPoint(rng));
        agents.push_back(&o.addComponent<engine::NavAgent>());
    }
    auto& nav = w.world.system<engine::NavigationWorld>();
    // Each agent draws points until one is accepted, so that all have somewhere to go. The loop
    // has no limit and relies on the mesh having points the agent can use.
    for (engine::NavAgent* a : agents)
        while (!a->setDestination(w.randomPoint(rng))) {}
    nav.update(1.0f / 60);
    // Arrivals are looked at every 64th frame, about once a simulated second, to keep that work
    // small in the timing. A refused destination is simply tried again at a later check.
    std::int64_t frame = 0;
    for (auto _ : state) {
        // The navigation system is updated directly, not through world.step(), so physics and the
        // other systems stay out of the time.
        nav.update(1.0f / 60);
        // Keep everyone walking: a new destination for those who arrived.
        if ((++frame & 63) == 0)
            for (engine::NavAgent* a : agents)
                if (glm::length(a->velocity()) < 0.1f) a->setDestination(w.randomPoint(rng));
    }
    state.counters["agents_on_mesh"] = nav.agentsOnMeshes();
    // An inverted rate is time per item: 1000 iterations with 25 agents in 0.05 s give 0.05 /
    // 25000, or 2 microseconds per agent and step.
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The world outlives this run, so the agents must go, or the next size would start with these
    // still walking.
    for (engine::NavAgent* a : agents) w.world.destroyImmediate(a->object());
}
BENCHMARK(BM_NavAgents)->Arg(1)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

// One step of a crowd of N walkers crossing the block grid, each sent back
// the way it came once it has arrived: ours (BM_CrowdOurs) and Detour's
// (BM_CrowdDetour) on the same mesh, agents and targets.
template <bool Ours>
void crowdSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    crowdpair::CrowdPair pair;
    std::string error;
    if (!pair.build(n, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // False means the walker is heading for its end point. The first arrival flips it to true and
    // sends the walker to its start, the second sends it out again.
    std::vector<bool> back(static_cast<std::size_t>(n), false);
    std::int64_t frame = 0;
    for (auto _ : state) {
        if constexpr (Ours) pair.ours().update(1.0f / 60);
        else pair.detour().update(1.0f / 60, nullptr);
        if ((++frame & 63) != 0) continue;
        for (int k = 0; k < n; ++k) {
            const float* at = Ours ? pair.ours().agent(k).npos : pair.detour().getAgent(k)->npos;
            const engine::Vec3& target = pair.targets()[static_cast<std::size_t>(k)];
            // Distance is measured on the ground plane only, so a height difference between agent
            // and target cannot hide an arrival.
            if (std::hypot(at[0] - target.x, at[2] - target.z) > 0.5f) continue;
            float start[3], end[3];
            crowdpair::startAndTarget(k, n, start, end);
            back[static_cast<std::size_t>(k)] = !back[static_cast<std::size_t>(k)];
            pair.send(k, back[static_cast<std::size_t>(k)] ? start : end);
        }
    }
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_CrowdOurs(benchmark::State& state) { crowdSteps<true>(state); }
void BM_CrowdDetour(benchmark::State& state) { crowdSteps<false>(state); }
BENCHMARK(BM_CrowdOurs)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdDetour)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

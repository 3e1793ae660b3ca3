// A real level: map 1 loaded the way a selection screen loads it, with the
// arm-model player and its display. BM_LevelFrame/N: one whole frame (physics
// steps, agents, roles, player, display) with N terrorists alive and walking
// the map; BM_LoadLevel: the map's scene read, built and run to its first frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "LevelInstall.h"
#include "enemies/Terrorist.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "modes/GameManagerR.h"
#include "player/PlayerRManager.h"
#include "tests/enemies/Arena.h"

namespace {

constexpr float kFrame = 1.0f / 60;

using benchgame::walkablePoints;
using Install = benchgame::LevelInstall;

// Map 1's crowd holds 128 agents; for more terrorists than fit beside the
// level's own, its mesh is built again with room for them all (agents past
// the crowd's room would stand off the mesh and cost nothing to steer).
void roomForCrowd(engine::World& world, int agents) {
    for (engine::NavMeshSurface* s : world.findComponents<engine::NavMeshSurface>()) {
        if (s->maxAgents() >= agents) continue;
        *static_cast<int*>(s->classInfo().findField("maxAgents")->address(*s)) = agents;
        if (!s->build()) std::abort();
    }
}

void BM_LevelFrame(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Install install;
    install.loadLevel();
    engine::World& world = install.world();
    roomForCrowd(world, static_cast<int>(n) + 64);
    for (int i = 0; i < 30; ++i) world.step(kFrame);  // the level started, the first wave spawned
    const std::vector<engine::Vec3> at = walkablePoints(world, n);
    if (at.size() < n) {
        state.SkipWithError("not enough walkable points on map 1");
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Terrorist& t = arena::spawnTerrorist(world, at[i], static_cast<float>(i) * 37, i % 2 == 1);
        t.ChangeRoleState(RoleState::RandomWalk);
    }
    for (int i = 0; i < 60; ++i) world.step(kFrame);
    if (world.system<engine::NavigationWorld>().agentsOnMeshes() < static_cast<int>(n)) {
        state.SkipWithError("the terrorists are not all on the navigation mesh");
        return;
    }
    for (auto _ : state) {
        // The level must not end under the measurement.
        PlayerRManager::player->blood = 1e6f;
        world.step(kFrame);
    }
    state.counters["per_enemy"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelFrame)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The crowd's steering settings tried on the same level: N terrorists walking
// map 1 at random with each setting. Besides the frame's cost, "speed" (mean
// walking speed over the agents' own top speed: the share of time not spent
// stuck or queueing) and "close" (pairs of agents nearer than 80% of their
// two radii, per agent and frame) show what a setting does to the paths.
struct Setting {
    const char* name;
    engine::CrowdTuning tuning;
};
const Setting kSettings[] = {
    {"default", {}},
    {"margin4", {.avoidMargin = 0.4f}},
    {"margin6", {.avoidMargin = 0.6f}},
    {"margin4_overlap2", {.avoidMargin = 0.4f, .overlapPasses = 2}},
    {"margin6_overlap2", {.avoidMargin = 0.6f, .overlapPasses = 2}},
    {"margin4_weight2", {.avoidMargin = 0.4f, .avoidWeight = 2}},
    {"margin4_range12", {.collisionRangeRadii = 12, .avoidMargin = 0.4f}},
    {"no_avoidance", {.avoidance = false}},
    {"overlap3", {.overlapPasses = 3}},
    {"overlap2", {.overlapPasses = 2}},
};

void BM_CrowdSetting(benchmark::State& state) {
    const Setting& setting = kSettings[state.range(0)];
    const auto n = static_cast<std::size_t>(state.range(1));
    state.SetLabel(setting.name);
    engine::Random::seed(7);  // the same walks for every setting
    Install install;
    install.loadLevel();
    engine::World& world = install.world();
    roomForCrowd(world, static_cast<int>(n) + 64);
    world.system<engine::NavigationWorld>().setCrowdTuning(setting.tuning);
    for (int i = 0; i < 30; ++i) world.step(kFrame);
    const std::vector<engine::Vec3> at = walkablePoints(world, n);
    if (at.size() < n) {
        state.SkipWithError("not enough walkable points on map 1");
        return;
    }
    std::vector<engine::NavAgent*> agents;
    for (std::size_t i = 0; i < n; ++i) {
        Terrorist& t = arena::spawnTerrorist(world, at[i], static_cast<float>(i) * 37, i % 2 == 1);
        t.ChangeRoleState(RoleState::RandomWalk);
        agents.push_back(t.getComponent<engine::NavAgent>());
    }
    for (int i = 0; i < 60; ++i) world.step(kFrame);
    if (world.system<engine::NavigationWorld>().agentsOnMeshes() < static_cast<int>(n)) {
        state.SkipWithError("the terrorists are not all on the navigation mesh");
        return;
    }
    double speed = 0, close = 0, samples = 0;
    for (auto _ : state) {
        PlayerRManager::player->blood = 1e6f;
        world.step(kFrame);
        state.PauseTiming();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const engine::NavAgent& a = *agents[i];
            if (a.speed() > 0) speed += glm::length(a.velocity()) / a.speed();
            const engine::Vec3 p = a.transform().position();
            for (std::size_t j = i + 1; j < agents.size(); ++j) {
                const engine::Vec3 d = agents[j]->transform().position() - p;
                const float reach = 0.8f * (a.radius() + agents[j]->radius());  // overlapping by a fifth
                if (d.x * d.x + d.z * d.z < reach * reach && std::abs(d.y) < 1) close += 1;
            }
        }
        samples += static_cast<double>(agents.size());
        state.ResumeTiming();
    }
    state.counters["speed"] = samples > 0 ? speed / samples : 0;
    state.counters["close"] = samples > 0 ? close / samples : 0;
    state.counters["per_enemy"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdSetting)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kSettings) - 1, 1), {30, 300}})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

void BM_LoadLevel(benchmark::State& state) {
    Install install;
    for (auto _ : state) install.loadLevel();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace

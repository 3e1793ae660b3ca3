// A real level: map 1 loaded the way a selection screen loads it, with the
// arm-model player and its display. BM_LevelFrame/N: one whole frame (physics
// steps, agents, roles, player, display) with N terrorists alive and walking
// the map; BM_LoadLevel: the map's scene read, built and run to its first frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "FreshInstall.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/nav/NavigationWorld.h"
#include "enemies/Terrorist.h"
#include "game/GameManagerR.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerRManager.h"
#include "tests/enemies/Arena.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A fresh install that has passed through the menu scene, with the
// competitive mode and map 1 chosen.
class Install {
public:
    Install() {
        world_.emplace();
        if (!engine::SceneManager::loadSceneNow("UI2")) std::abort();
        world_->step(kFrame);
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->curMapIndex(1);
    }
    ~Install() { world_.reset(); }
    engine::World& world() { return *world_; }
    // Map 1 to its first frame.
    void loadLevel() {
        if (!engine::SceneManager::loadSceneNow("map1")) std::abort();
        world_->step(kFrame);
    }

private:
    benchgame::FreshInstall install_;
    std::optional<engine::World> world_;
};

// Walkable points of map 1 on a 4 m grid, nearest the middle first (square rings).
std::vector<engine::Vec3> walkablePoints(engine::World& world, std::size_t count) {
    auto& nav = world.system<engine::NavigationWorld>();
    std::vector<engine::Vec3> points, path;
    const engine::Vec3 from{0, 0, -30};  // the first spawn point
    auto tryPoint = [&](float x, float z) {
        const engine::Vec3 at{x, 0, z};
        if (points.size() < count && nav.calculatePath(from, at, path) && glm::length(path.back() - at) < 0.3f)
            points.push_back(path.back());
    };
    // Each ring is the whole square: its top and bottom rows, then its sides.
    for (float ring = 6; points.size() < count && ring < 80; ring += 4) {
        for (float x = -ring; x <= ring; x += 4)
            for (float z : {-ring, ring}) tryPoint(x, z);
        for (float z = -ring + 4; z < ring; z += 4)
            for (float x : {-ring, ring}) tryPoint(x, z);
    }
    return points;
}

void BM_LevelFrame(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Install install;
    install.loadLevel();
    engine::World& world = install.world();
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
    for (auto _ : state) {
        // The level must not end under the measurement.
        PlayerRManager::player->blood = 1e6f;
        world.step(kFrame);
    }
    state.counters["per_enemy"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelFrame)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_LoadLevel(benchmark::State& state) {
    Install install;
    for (auto _ : state) install.loadLevel();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace

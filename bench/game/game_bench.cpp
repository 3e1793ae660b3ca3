// Terrorists fighting the player on a fixture level: one frame of N of them,
// with their sight line casts, agents, animation and sound receivers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "FreshInstall.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "enemies/Terrorist.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "tests/enemies/Arena.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kSpacing = 3;  // metres between neighbours on a ring

// A fresh install with the game root, the arena, and N terrorists on two
// rings around the player, every one of them in a fight.
class FightingLevel {
public:
    explicit FightingLevel(int n) {
        world_.emplace();
        world_->createObject("GameR").addComponent<GameR>();
        GameR::modeManager->curMode = GameMode::CompetitiveMode;
        GameR::gameState = GameState::GAMEPLAY;

        arena::Layout layout;
        layout.wallAt = {0, 1.5f, 28};  // out of every line of sight
        arena::build(*world_, layout);
        // Rings wide enough to keep 3 m between neighbours, so a larger N
        // means more fights, not a denser crowd.
        const float inner = std::max(10.0f, static_cast<float>(n) / 2 * kSpacing / 6.2831853f);
        for (int i = 0; i < n; ++i) {
            const float radius = i % 2 ? inner + 4 : inner;
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            const engine::Vec3 at(radius * std::sin(angle), 0, radius * std::cos(angle));
            // Facing the player at the centre.
            Terrorist& t = arena::spawnTerrorist(*world_, at, glm::degrees(angle) + 180, i % 3 == 0);
            t.hitPlayRandom = 0.3f;
            t.ChangeRoleState(RoleState::Fighting);
        }
        for (int i = 0; i < 60; ++i) world_->step(kFrame);  // every role started and settled in
    }
    ~FightingLevel() { world_.reset(); }
    void frame() { world_->step(kFrame); }

private:
    benchgame::FreshInstall install_;
    std::optional<engine::World> world_;
};

void BM_TerroristsThink(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FightingLevel level(n);
    for (auto _ : state) level.frame();
    // Seconds per terrorist and frame.
    state.counters["per_terrorist"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TerroristsThink)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

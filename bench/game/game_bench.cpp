// Enemies on a fixture level: one frame of N terrorists fighting the player,
// with their sight line casts, agents, animation and sound receivers; and of
// N zombies closing on the player, with their clip driver and voices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "FreshInstall.h"
#include "enemies/Terrorist.h"
#include "enemies/ZombieQ.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "tests/enemies/Arena.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kSpacing = 3;   // metres between neighbours on an arc
constexpr float kArcGap = 4;    // metres between the two arcs
constexpr float kNearest = 10;  // metres from the player to the inner arc, at least
constexpr float kTurn = 6.2831853f;
// Frames timed after the settling second: a fixed stretch of 20 s of play, so
// that every run times the same fight however fast it goes (the fight moves
// on as it runs: roles reload in step, walk off to points, search).
constexpr int kTimedFrames = 1200;

// A fresh install with the game root, the arena, and N enemies on two arcs
// around the player: terrorists every one of them in a fight, or zombies
// hunting the player.
class FightingLevel {
public:
    explicit FightingLevel(int n, bool zombies = false) : zombies_(zombies) {
        world_.emplace();
        world_->createObject("GameR").addComponent<GameR>();
        GameR::modeManager->curMode = zombies ? GameMode::ZombieMode : GameMode::CompetitiveMode;
        GameR::gameState = GameState::GAMEPLAY;

        // Seats 3 m apart along two arcs round the player, 4 m between the
        // arcs, at least 10 m out; a larger N lengthens the arcs (and widens
        // them into rings), so it means more fights, not a denser crowd. The
        // map's points are the seats, free ones on the inner arc and hide
        // ones on the outer: a map holds about as many points as a wave has
        // roles, so roles do not pile up on a few shared points as N grows.
        const int perArc = (n + 1) / 2;
        const float inner = std::max(kNearest, static_cast<float>(perArc) * kSpacing / kTurn);
        std::vector<engine::Vec3> seats;
        for (int i = 0; i < n; ++i) {
            const float radius = i % 2 ? inner + kArcGap : inner;
            const float angle = static_cast<float>(i / 2) * kSpacing / inner;
            seats.emplace_back(radius * std::sin(angle), 0, radius * std::cos(angle));
        }
        arena::Layout layout;
        layout.freePoints.clear();
        layout.hidePoints.clear();
        for (int i = 0; i < n; ++i) (i % 2 ? layout.hidePoints : layout.freePoints).push_back(seats[i]);
        if (layout.hidePoints.empty()) layout.hidePoints.push_back(seats.front());
        layout.wallAt = {28, 1.5f, 28};  // in a corner, out of every line of sight
        arena::build(*world_, layout);
        // The level rig starts the level on its first frame and clears every
        // enemy in the scene then: the benchmark's own come after it.
        world_->step(kFrame);
        for (int i = 0; i < n; ++i) {
            const engine::Vec3 at = seats[i];
            if (zombies) {
                arena::spawnZombie(i % 3 == 0 ? "Zombie2" : "Zombie1", at).ChangeRoleState(RoleState::FindingPlayer);
                continue;
            }
            // Facing the player at the centre.
            Terrorist& t = arena::spawnTerrorist(*world_, at, glm::degrees(std::atan2(at.x, at.z)) + 180, i % 3 == 0);
            t.hitPlayRandom = 0.3f;
            t.ChangeRoleState(RoleState::Fighting);
        }
        for (int i = 0; i < 60; ++i) world_->step(kFrame);  // every role started and settled in
    }
    ~FightingLevel() { world_.reset(); }
    void frame() { world_->step(kFrame); }
    // Roles still in play (neither dead nor cleared away).
    int alive() {
        int n = 0;
        if (zombies_)
            for (const ZombieQ* z : world_->findComponents<ZombieQ>()) n += z->roleState != RoleState::Die;
        else
            for (const Terrorist* t : world_->findComponents<Terrorist>()) n += t->roleState != RoleState::Die;
        return n;
    }

private:
    benchgame::FreshInstall install_;
    bool zombies_;
    std::optional<engine::World> world_;
};

void BM_TerroristsThink(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FightingLevel level(n);
    if (level.alive() != n) {
        state.SkipWithError("terrorists missing before the first timed frame");
        return;
    }
    for (auto _ : state) level.frame();
    // Seconds per terrorist and frame.
    state.counters["per_terrorist"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TerroristsThink)->Arg(10)->Arg(30)->Arg(100)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

void BM_ZombiesThink(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FightingLevel level(n, true);
    if (level.alive() != n) {
        state.SkipWithError("zombies missing before the first timed frame");
        return;
    }
    for (auto _ : state) level.frame();
    // Seconds per zombie and frame.
    state.counters["per_zombie"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZombiesThink)->Arg(10)->Arg(30)->Arg(100)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

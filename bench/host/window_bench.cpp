// The window's frame rate on map 1 with 30 terrorists walking and the
// arm-model player's display, at 1280 x 720 and at the phone's 2340 x 1080
// (Mesa's software renderer here).
//
//   BM_DrawFrame/30/W/H:   the window (W x H) drawing and showing one frame of
//                          the level as it stands (the scene, the figures, the display)
//   BM_PlayedFrame/30/W/H: a whole frame as a player gets it: the world's step
//                          (the same step as without a window), then the drawing
//
// "fps" is frames a second. Without a display the benchmark starts Xvfb on a
// free display number of its own and stops it at the end.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/game/FreshInstall.h"
#include "bench/game/LevelInstall.h"
#include "enemies/Terrorist.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/nav/NavigationWorld.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "host/Host.h"
#include "host/Window.h"
#include "player/PlayerRManager.h"
#include "tests/enemies/Arena.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Xvfb on a display number it picks itself (-displayfd), for runs with no display.
class VirtualDisplay {
public:
    VirtualDisplay() {
        if (host::displayAvailable()) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2340x1080x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

// Map 1 loaded from the menu scene with the competitive mode, its first wave
// out, and `enemies` terrorists walking it.
class Level {
public:
    explicit Level(std::size_t enemies) {
        world_.emplace();
        if (!engine::SceneManager::loadSceneNow("UI2")) std::abort();
        world_->step(kFrame);
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->curMapIndex(1);
        if (!engine::SceneManager::loadSceneNow("map1")) std::abort();
        for (int i = 0; i < 30; ++i) world_->step(kFrame);
        const std::vector<engine::Vec3> at = benchgame::walkablePoints(*world_, enemies);
        for (std::size_t i = 0; i < at.size(); ++i) {
            Terrorist& t = arena::spawnTerrorist(*world_, at[i], static_cast<float>(i) * 37, i % 2 == 1);
            t.ChangeRoleState(RoleState::RandomWalk);
        }
        placed_ = at.size();
        for (int i = 0; i < 60; ++i) world_->step(kFrame);
    }
    ~Level() { world_.reset(); }
    engine::World& world() { return *world_; }
    std::size_t placed() const { return placed_; }
    void step() {
        PlayerRManager::player->blood = 1e6f;  // the level must not end under the measurement
        world_->step(kFrame);
    }

private:
    benchgame::FreshInstall install_;
    std::optional<engine::World> world_;
    std::size_t placed_ = 0;
};

enum class Frame { Draw, Played };

template <Frame kind>
void frames(benchmark::State& state) {
    static VirtualDisplay display;  // one for every run of the program
    std::string error;
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    std::unique_ptr<host::Window> window = host::Window::open(width, height, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto n = static_cast<std::size_t>(state.range(0));
    Level level(n);
    if (level.placed() < n) {
        state.SkipWithError("not enough walkable points on map 1");
        return;
    }
    // The software renderer builds its shader variants on first use: not part of a frame.
    for (int i = 0; i < 30; ++i) {
        window->draw(level.world());
        window->present();
    }
    glFinish();
    host::SceneStats drawn;
    for (auto _ : state) {
        if (kind == Frame::Played) level.step();
        drawn = window->draw(level.world());
        window->present();
        glFinish();  // the frame counts once the renderer has finished it
        window->pollEvents(level.world());
    }
    // Frames a second of wall-clock time: the software renderer works on threads of its own.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["figures"] = drawn.figures;
    state.counters["meshes"] = drawn.meshes;
    state.SetLabel(std::to_string(window->width()) + "x" + std::to_string(window->height()));
    window.reset();
}

void BM_DrawFrame(benchmark::State& state) { frames<Frame::Draw>(state); }
void BM_PlayedFrame(benchmark::State& state) { frames<Frame::Played>(state); }
// 30 terrorists at the desktop's 1280 x 720 and the phone's 2340 x 1080.
void sizes(benchmark::internal::Benchmark* b) {
    b->Args({30, 1280, 720})->Args({30, 2340, 1080})->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
}
BENCHMARK(BM_DrawFrame)->Apply(sizes);
BENCHMARK(BM_PlayedFrame)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "host/Host.h"
#include "host/Window.h"
#include "host/audio/AudioDevice.h"

// The window library's side of host::attachWindow: opened by the program the
// first time a window is wanted.
namespace host {

namespace {
// One window for the whole run: worlds come and go (a test's, the game's),
// the window stays. It is never closed before exit, which shuts SDL down.
Window* gWindow = nullptr;
// The options the run was started with, handed over with the first world.
WindowOptions gOptions;

const WindowOptions& options() { return gOptions; }

// Ends the run at once: the screenshot is what was asked for, and a window
// closed by hand ends a run that has no loop of its own to stop.
[[noreturn]] void endRun(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

class WindowSystem : public engine::System {
public:
    // The world is heard while it is seen; a run that only takes a picture
    // has no listener and opens no sound device.
    explicit WindowSystem(engine::World& world) : world_(world) {
        if (options().screenshot.empty()) sound_ = playWorldSound(world);
    }
    // A run that ends before the picture it was asked for is a failed run.
    ~WindowSystem() override {
        const WindowOptions& o = options();
        if (gWindow && !o.screenshot.empty()) {
            std::fprintf(stderr, "zkgame: --screenshot: the run ended after %.2f seconds, before --at %.2f; no %s\n",
                         world_.clock().realtime, o.at, o.screenshot.c_str());
            endRun(1);
        }
    }

    // After the GUI pass, so the immediate-mode overlays of this frame show.
    void endFrame() override {
        if (!gWindow) return;
        if (closed_) endRun(0);  // the run's loop did not stop at the quit request
        const WindowOptions& o = options();
        const bool shot = !o.screenshot.empty() && world_.clock().realtime >= o.at - 1e-6;
        if (o.paced && !keepPace() && !shot) {
            // Behind the wall clock: this step is not drawn, so the next can catch up.
            pollEvents();
            return;
        }
        const SceneStats drawn = gWindow->draw(world_);
        if (shot) {
            std::string error;
            if (!gWindow->saveScreenshot(o.screenshot, error)) {
                std::fprintf(stderr, "zkgame: --screenshot: %s\n", error.c_str());
                endRun(1);
            }
            std::printf("zkgame: screenshot %s (%dx%d) at %.2f seconds: %d meshes, %d figures, %d particles%s\n",
                        o.screenshot.c_str(), gWindow->width(), gWindow->height(), world_.clock().realtime,
                        drawn.meshes, drawn.figures, drawn.particles, drawn.camera ? "" : ", no camera");
            endRun(0);
        }
        gWindow->present();
        lastDrawn_ = Clock::now();
        pollEvents();
    }

private:
    using Clock = std::chrono::steady_clock;
    // Steps keep to the wall clock: a step that is ahead waits for its time,
    // and one that is behind says so (false), so it is not drawn, unless no
    // frame was shown for kLongestUndrawn. A run that fell far behind (a
    // scene loaded, a machine stalled) starts keeping time afresh instead of
    // racing to catch up.
    static constexpr std::chrono::duration<double> kFarBehind{0.25}, kLongestUndrawn{0.1};
    bool keepPace() {
        const Clock::time_point now = Clock::now();
        const std::chrono::duration<double> stepped{world_.clock().realtime};
        if (!started_ || now - (start_ + stepped) > kFarBehind) {
            start_ = now - std::chrono::duration_cast<Clock::duration>(stepped);
            started_ = true;
        }
        const Clock::time_point due = start_ + std::chrono::duration_cast<Clock::duration>(stepped);
        if (due > now) {
            std::this_thread::sleep_until(due);
            return true;
        }
        return now - due < std::chrono::duration<double>(1.0 / 60) || now - lastDrawn_ > kLongestUndrawn;
    }
    void pollEvents() {
        if (!gWindow->pollEvents(world_)) {
            closed_ = true;
            engine::Device::requestQuit();
        }
    }

    engine::World& world_;
    bool closed_ = false;
    bool started_ = false;
    Clock::time_point start_{}, lastDrawn_{};
    std::unique_ptr<AudioDevice> sound_;
};

}  // namespace

}  // namespace host

extern "C" __attribute__((visibility("default"))) bool zkHostAttachWindow(engine::World& world,
                                                                          const host::WindowOptions& options) {
    using namespace host;
    if (!gWindow) {
        gOptions = options;
        std::string error;
        std::unique_ptr<Window> w = Window::open(options.width, options.height, error);
        if (!w) {
            std::fprintf(stderr, "zkgame: --window: %s\n", error.c_str());
            return false;
        }
        gWindow = w.release();
        gWindow->showFps(options.showFps);
    }
    world.system<WindowSystem>();
    return true;
}

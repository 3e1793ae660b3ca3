#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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
        const SceneStats drawn = gWindow->draw(world_);
        const WindowOptions& o = options();
        if (!o.screenshot.empty() && world_.clock().realtime >= o.at - 1e-6) {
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
        if (!gWindow->pollEvents(world_)) {
            closed_ = true;
            engine::Device::requestQuit();
        }
    }

private:
    engine::World& world_;
    bool closed_ = false;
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
    }
    world.system<WindowSystem>();
    return true;
}

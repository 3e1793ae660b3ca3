#include "host/Host.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "host/Window.h"
#include "host/audio/AudioDevice.h"

namespace host {

namespace {
// One window for the whole run: worlds come and go (a test's, the game's),
// the window stays. It is never closed before exit, which shuts SDL down.
Window* gWindow = nullptr;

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
        if (windowOptions().screenshot.empty()) sound_ = playWorldSound(world);
    }
    // A run that ends before the picture it was asked for is a failed run.
    ~WindowSystem() override {
        const WindowOptions& o = windowOptions();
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
        const WindowOptions& o = windowOptions();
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

bool parseSeconds(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end && *end == '\0' && end != s && std::isfinite(out) && out >= 0;
}
}  // namespace

WindowOptions& windowOptions() {
    static WindowOptions o;
    return o;
}

int takeWindowOptions(int& argc, char** argv) {
    WindowOptions& o = windowOptions();
    bool atGiven = false;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--window") {
            o.window = true;
        } else if (a == "--screenshot" || a == "--at") {
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "zkgame: %s needs %s\n", argv[i], a == "--at" ? "a number of seconds" : "a file");
                return 2;
            }
            const char* v = argv[++i];
            if (a == "--screenshot") {
                o.screenshot = v;
                o.window = true;
            } else if (!parseSeconds(v, o.at)) {
                std::fprintf(stderr, "zkgame: --at takes a number of seconds (0 or more), not '%s'\n", v);
                return 2;
            } else {
                atGiven = true;
            }
        } else {
            argv[out++] = argv[i];
        }
    }
    if (atGiven && o.screenshot.empty()) {
        std::fprintf(stderr, "zkgame: --at says when to take a --screenshot, and there is none\n");
        return 2;
    }
    argc = out;
    argv[argc] = nullptr;
    return 0;
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

bool attachWindow(engine::World& world) {
    const WindowOptions& o = windowOptions();
    if (!o.window) return true;
    if (!gWindow) {
        std::string error;
        std::unique_ptr<Window> w = Window::open(o.width, o.height, error);
        if (!w) {
            std::fprintf(stderr, "zkgame: --window: %s\n", error.c_str());
            return false;
        }
        gWindow = w.release();
    }
    world.system<WindowSystem>();
    return true;
}

}  // namespace host

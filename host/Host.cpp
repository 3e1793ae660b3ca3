/*
 * Takes the window's options from the command line and opens the window through a library loaded
 * at run time. takeWindowOptions() fills the one record that windowOptions() returns and
 * attachWindow() acts on it later, so the command line has to be read first; otherwise the
 * defaults stand and no window opens.
 */
#include "host/Host.h"

#include <dlfcn.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "host/KeyMap.h"
#include "zksdk/tools/PictureDecoder.h"

namespace host {

namespace {
// The whole string has to be a number: "1.5" passes, while "1.5s", "", "-1", "inf" and "nan" do
// not. `out` is written even when the answer is false.
bool parseSeconds(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end && *end == '\0' && end != s && std::isfinite(out) && out >= 0;
}

// "WxH", each from 320 to 8192 pixels.
bool parseSize(const char* s, int& width, int& height) {
    char* end = nullptr;
    const long w = std::strtol(s, &end, 10);
    if (end == s || (*end != 'x' && *end != 'X')) return false;
    const char* hs = end + 1;
    const long h = std::strtol(hs, &end, 10);
    // The least height is 240, not 320. A number too big for a long is clamped by strtol and so
    // fails the upper limit. Width and height are set only once both have passed.
    if (end == hs || *end != '\0' || w < 320 || w > 8192 || h < 240 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

WindowOptions& windowOptions() {
    static WindowOptions o;
    return o;
}

// Arguments that are not the window's are moved down over the ones taken: "zkgame --size 800x600
// play" leaves "zkgame play" and argc 2. On an error argc keeps its old value although some
// arguments may have moved, so the caller should stop on 2.
int takeWindowOptions(int& argc, char** argv) {
    WindowOptions& o = windowOptions();
    bool atGiven = false;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--window") {
            o.window = true;
        } else if (a == "--show-fps") {
            o.showFps = true;
        } else if (a == "--screenshot" || a == "--at" || a == "--size" || a == "--screen") {
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "zkgame: %s needs %s\n", argv[i],
                             a == "--at"           ? "a number of seconds"
                             : a == "--screenshot" ? "a file"
                                                   : "a size, e.g. 1280x720");
                return 2;
            }
            const char* v = argv[++i];
            if (a == "--size" || a == "--screen") {
                if (!parseSize(v, o.width, o.height)) {
                    std::fprintf(stderr, "zkgame: %s takes WIDTHxHEIGHT in pixels (320x240 to 8192x8192), not '%s'\n",
                                 argv[i - 1], v);
                    return 2;
                }
                o.sized = true;
            } else if (a == "--screenshot") {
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
    // Tested after the loop so that --at and --screenshot may come in either order.
    if (atGiven && o.screenshot.empty()) {
        std::fprintf(stderr, "zkgame: --at says when to take a --screenshot, and there is none\n");
        return 2;
    }
    argc = out;
    // `out` never exceeds the old argc, so this slot exists; it keeps the list ending in a null
    // pointer as main's does.
    argv[argc] = nullptr;
    return 0;
}

std::string desktopControls(const char* indent) { return controlsText(indent); }

// Only looks at the environment, where an empty variable counts as unset; it does not try to
// connect.
bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// The window and its sound (SDL2, OpenGL and what they pull in) live in the
// window library, opened only when a window is wanted: a headless run starts
// without loading any of it.
bool attachWindow(engine::World& world) {
    const WindowOptions& o = windowOptions();
    if (!o.window) return true;
    using Attach = bool (*)(engine::World&, const WindowOptions&);
    // Kept after the first success, so later calls skip the loading. After a failure it stays null
    // and the next call tries again.
    static Attach attach = nullptr;
    if (!attach) {
        // RTLD_NOW resolves the library's functions at once, so a missing one is reported here and
        // not in the middle of a run. The plain name is tried second, through the loader's own
        // search path.
        void* lib = dlopen(ZK_HOST_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!lib) lib = dlopen("libhost.so", RTLD_NOW | RTLD_LOCAL);
        void* entry = lib ? dlsym(lib, "zkHostAttachWindow") : nullptr;
        if (!entry) {
            const char* why = dlerror();
            std::fprintf(stderr, "zkgame: --window: the window library could not be loaded: %s\n",
                         why ? why : ZK_HOST_LIBRARY);
            return false;
        }
        // The library is left open, because the pointer leads into its code.
        attach = reinterpret_cast<Attach>(entry);
    }
    if (!attach(world, o)) return false;
    // A window that keeps to the wall clock never waits for a picture's decode.
    if (o.paced) ZkSDK::Tools::PictureDecoder::KeepInStep(false);
    return true;
}

}  // namespace host

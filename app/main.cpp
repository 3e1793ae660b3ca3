// zkgame: runs the game headless, or checks and inspects its assets.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"

namespace {

struct Options {
    bool headless = false;
    float seconds = -1;  // < 0: until quit
    float fps = 60;
    std::string dataDir;  // empty: the default data folder
};

void printHelp() {
    std::puts(
        "usage: zkgame [options]\n"
        "  --headless          step at a fixed frame rate as fast as possible\n"
        "  --seconds N         stop after N seconds of game-clock time\n"
        "  --fps N             frame rate of --headless (default 60)\n"
        "  --data DIR          keep saved data (preferences, caches) in DIR\n"
        "  --help              this text");
}

bool parseFloat(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end && *end == '\0' && end != s;
}

// Returns 0 on success, 2 on a bad command line (with a message).
int parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zkgame: %s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            printHelp();
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds" || a == "--fps") {
            const char* v = value("a number");
            float f;
            if (!v || !parseFloat(v, f) || f < 0 || (a == "--fps" && f <= 0)) {
                if (v) std::fprintf(stderr, "zkgame: %s takes a positive number, not '%s'\n", a.c_str(), v);
                return 2;
            }
            (a == "--seconds" ? o.seconds : o.fps) = f;
        } else if (a == "--data") {
            const char* v = value("a folder");
            if (!v || !*v) {
                if (v) std::fprintf(stderr, "zkgame: --data takes a folder, not an empty name\n");
                return 2;
            }
            o.dataDir = v;
        } else {
            std::fprintf(stderr, "zkgame: unknown option '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }
    return 0;
}

// Steps the world: at a fixed rate when headless, else from the wall clock.
void runLoop(engine::World& world, const Options& o) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double elapsed = 0;
    while (o.seconds < 0 || elapsed < o.seconds - 1e-6) {
        float dt;
        if (o.headless) {
            dt = 1.0f / o.fps;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            auto now = clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world.step(dt);
        elapsed += dt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (int rc = parse(argc, argv, o)) return rc;
    if (!o.dataDir.empty()) engine::Files::setDataDir(o.dataDir);
    try {
        engine::World world;
        runLoop(world, o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zkgame: %s\n", e.what());
        return 1;
    }
    return 0;
}

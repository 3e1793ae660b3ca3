// zkgame: runs the game headless, or checks and inspects its assets.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <iostream>
#include <string>
#include <thread>

#include "AdsOption.h"
#include "DataFolder.h"
#include "ServicesOption.h"
#include "PlayCommand.h"
#include "UiScript.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/CatalogueXml.h"

namespace {

constexpr std::size_t kMaxScriptBytes = 1 << 20;

struct Options {
    bool headless = false;
    float seconds = -1;  // < 0: until quit
    float fps = 60;
    std::string dataDir;  // empty: the default data folder
    float dataWait = 0;   // seconds to wait for another copy to leave the data folder
    bool checkAssets = false;
    std::string scene;  // empty: start in an empty world
    bool dumpUi = false;
    std::string ads;  // empty: the default ad scenario
    std::string script;  // empty: no UI script
    std::string remoteConfig, wlServer;  // empty: the stand-in services' defaults
};

void printHelp() {
    std::puts(
        "usage: zkgame [options]\n"
        "       zkgame play --mode M --map N --level L [--path arm|fps] [--seed S] [--seconds T] [--kills K]\n"
        "                   [--ai A] [--data DIR] [--ads SCENARIO]\n"
        "                   play a level with the scripted player (see app/PlayCommand.h)\n"
        "  --headless          step at a fixed frame rate as fast as possible\n"
        "  --seconds N         stop after N seconds of game-clock time\n"
        "  --fps N             frame rate of --headless (default 60)\n"
        "  --data DIR          keep saved data (preferences, caches) in DIR\n"
        "  --data-wait S       wait up to S seconds for another copy of the game to leave the data folder\n"
        "                      (default: refuse to start at once)\n"
        "  --scene NAME        start in the scene assets/scenes/NAME.json\n"
        "  --ads SCENARIO      the phone's ad packages behave as the scenario file says (a path, or a name in\n"
        "                      assets/ads/: fill, fail); the run ends with what they were asked to show\n"
        "  --script FILE       run the UI script FILE in the menu scene UI2 (unless --scene names another; see\n"
        "                      app/UiScript.h); a failing step exits 1 with its line and the buttons on screen\n"
        "  --remote-config V   the remote-configuration service serves the values file V (a path, or a name\n"
        "                      in assets/services/: remoteconfig)\n"
        "  --wl-server URL     the white-list service's address (HTTPS; plain HTTP only to the loopback host)\n"
        "  --dump-ui           print the screen's UI after the run (one frame when --seconds is not given)\n"
        "  --check-assets      check every file under assets/ and exit (non-zero on the first bad one)\n"
        "  --help              this text");
}

// A finite number and nothing else: "inf" or "nan" would make a frame of no
// length and a run that never ends.
bool parseFloat(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end && *end == '\0' && end != s && std::isfinite(out);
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
        // A value that must not be empty: a folder, a scene name.
        auto nonEmpty = [&](const char* what, std::string& out) {
            const char* v = value(what);
            if (v && *v) out = v;
            else if (v) std::fprintf(stderr, "zkgame: %s takes %s, not an empty name\n", a.c_str(), what);
            return v && *v;
        };
        if (a == "--help" || a == "-h") {
            printHelp();
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds" || a == "--fps" || a == "--data-wait") {
            // Bounded so that a run ends: a frame rate of 1e30 makes frames of
            // no length, and a day is longer than any run or wait needs.
            const bool fps = a == "--fps";
            const float lo = fps ? 1 : 0, hi = fps ? 1000 : 86400;
            const char* v = value("a number");
            float f;
            if (!v || !parseFloat(v, f) || f < lo || f > hi) {
                if (v) std::fprintf(stderr, "zkgame: %s takes a number from %g to %g, not '%s'\n", a.c_str(), lo, hi, v);
                return 2;
            }
            (fps ? o.fps : a == "--seconds" ? o.seconds : o.dataWait) = f;
        } else if (a == "--data") {
            if (!nonEmpty("a folder", o.dataDir)) return 2;
        } else if (a == "--ads") {
            if (!nonEmpty("a scenario file", o.ads)) return 2;
        } else if (a == "--script") {
            if (!nonEmpty("a script file", o.script)) return 2;
        } else if (a == "--remote-config") {
            if (!nonEmpty("a values file", o.remoteConfig)) return 2;
        } else if (a == "--wl-server") {
            if (!nonEmpty("an address", o.wlServer)) return 2;
        } else if (a == "--dump-ui") {
            o.dumpUi = true;
        } else if (a == "--check-assets") {
            o.checkAssets = true;
        } else if (a == "--scene") {
            if (!nonEmpty("a scene name", o.scene)) return 2;
        } else {
            std::fprintf(stderr, "zkgame: unknown option '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }
    return 0;
}

// Steps the world: at a fixed rate when headless, else from the wall clock,
// until the time is up or the game quits (the exit dialog's button).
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
        if (engine::Device::quitRequested()) {
            std::printf("zkgame: the game quit\n");
            return;
        }
    }
}

int run(int argc, char** argv) {
    Options o;
    if (int rc = parse(argc, argv, o)) return rc;
    if (!o.dataDir.empty()) engine::Files::setDataDir(o.dataDir);
    if (!o.ads.empty() && !app::useAdsScenario(o.ads)) return 2;
    if (!o.remoteConfig.empty() && !app::useRemoteConfig(o.remoteConfig)) return 2;
    if (!o.wlServer.empty() && !app::useWhiteListServer(o.wlServer)) return 2;
    try {
        engine::World world;
        app::followWorldTime(world);
        if (o.checkAssets) {
            engine::AssetCheckResult r = engine::AssetCheck::run();
            if (!r.ok()) {
                std::fprintf(stderr, "zkgame: check-assets: %s\n", r.error.c_str());
                return 1;
            }
            std::printf("zkgame: check-assets: %d files under %s are sound\n", r.filesChecked,
                        engine::Files::assetDir().string().c_str());
            return 0;
        }
        // Progress must be saved: a store that another copy holds past the
        // wait, or one that cannot be written, stops the game here instead
        // of letting it play on and lose what it would have saved.
        if (!app::takeDataFolder("zkgame", o.dataWait)) return 1;
        if (!engine::Prefs::open(engine::Prefs::defaultFile())) {
            std::fprintf(stderr, "zkgame: cannot use the preferences store %s (see the error above); not starting\n",
                         engine::Prefs::defaultFile().string().c_str());
            return 1;
        }
        // The game cannot run on a damaged catalogue: it reads them here as
        // it will when its root is created, and stops with the fault
        // ("file: element: field: reason") before anything is played.
        CatalogueXml::checkAll();
        // A script is a few kilobytes: a folder, a device or a huge file is refused.
        std::optional<std::string> script;
        if (!o.script.empty()) {
            std::string why;
            script = engine::Files::readFile(o.script, kMaxScriptBytes, &why);
            if (!script) {
                std::fprintf(stderr, "zkgame: --script: cannot read the script %s: %s\n", o.script.c_str(),
                             why.c_str());
                return 2;
            }
        }
        if (!o.script.empty() && o.scene.empty()) o.scene = "UI2";
        if (!o.scene.empty() && !engine::SceneManager::loadSceneNow(o.scene)) return 1;  // the reason is logged
        if (script) {
            app::UiScriptResult r = app::runUiScript(world, *script, std::cout);
            std::cout.flush();
            if (!r.ok) {
                std::fprintf(stderr, "zkgame: %s: %s\n", o.script.c_str(), r.error.c_str());
                return 1;
            }
            if (o.dumpUi) std::fputs(world.system<engine::UiSystem>().dump().c_str(), stdout);
            return 0;
        }
        // A dump needs the run to end: without a length, one frame starts the scene.
        if (o.dumpUi && o.seconds < 0) world.step(1.0f / o.fps);
        else runLoop(world, o);
        if (o.dumpUi) std::fputs(world.system<engine::UiSystem>().dump().c_str(), stdout);
        if (!o.ads.empty()) std::printf("zkgame: %s\n", app::adsRecord().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zkgame: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "play") == 0) return runPlay(argc, argv);
    const int rc = run(argc, argv);
    // Progress must reach the disk: a run that ends with it unsaved says so.
    if (!app::saveProgress("zkgame")) return rc ? rc : app::kUnsavedExit;
    return rc;
}

// zkgame: runs the game headless, or checks and inspects its assets.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "AdsOption.h"
#include "AudioOutOption.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "Interrupt.h"
#include "PlayCommand.h"
#include "ServicesOption.h"
#include "SpritePictures.h"
#include "UiScript.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/CatalogueXml.h"
#include "host/Host.h"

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
    std::string ads;                     // empty: the default ad scenario
    std::string script;                  // empty: no UI script
    std::string remoteConfig, wlServer;  // empty: the stand-in services' defaults
    bool verbose = false;
    std::optional<std::uint64_t> seed;  // none: a new random sequence each run
};

// Every option of a plain `zkgame` run, as the help text lists them.
constexpr app::OptionTable kOptions = {
    {"--headless", nullptr, "step at a fixed frame rate as fast as possible (else the wall clock paces it)"},
    {"--seconds", "N",
     "stop after N seconds of game time (a run with no window and no script needs\n"
     "it: nothing else would end it)"},
    {"--fps", "N", "frame rate of --headless (default 60)"},
    {"--seed", "S",
     "the random sequence, 0 to 2^62, so that a run (a UI script) goes the same way each\n"
     "time (default: a new one each run)"},
    {"--data", "DIR",
     "keep saved data (preferences store, caches, zkgame.log) in DIR; an empty or\n"
     "new folder starts the game fresh (default: see below)"},
    {"--data-wait", "S",
     "wait up to S seconds (0 to 86400) for another copy of the game to leave the data\n"
     "folder (default: refuse to start at once)"},
    {"--scene", "NAME",
     "start in the scene assets/scenes/NAME.json (the menu scenes: UI2, Modes, Kor1;\n"
     "the SDK's debug scenes: TestSDK, TestFirebase, TestSelfAds, AdsTest)"},
    {"--script", "FILE",
     "run the UI script FILE in the menu scene UI2 (unless --scene names another; see\n"
     "app/UiScript.h); a failing step exits 1 with its line and the buttons on screen;\n"
     "it plays on the data folder's saved progress (a new --data folder starts fresh)"},
    {"--ads", "SCENARIO",
     "the phone's ad packages behave as the scenario file says (a path, or a name in\n"
     "assets/ads/: fill, fail, hang); the run ends with the ads that opened on the screen"},
    {"--remote-config", "V",
     "the remote-configuration service serves the values file V (a path, or a name\n"
     "in assets/services/: remoteconfig)"},
    {"--wl-server", "URL", "the white-list service's address (HTTPS; plain HTTP only to the loopback host)"},
    {"--dump-ui", nullptr, "print the screen's UI after the run (one frame when --seconds is not given)"},
    {"--check-assets", nullptr, "check every file under the asset folder and exit (non-zero on the first bad one)"},
    {"--verbose", nullptr, "also show the game's debug lines on stderr (-v); they always go to zkgame.log"},
    {"--audio-out", "F.wav", "write the sound of the run to F.wav (with any command, headless too)"},
    {"--window", nullptr,
     "play in a window, with sound (plain `zkgame` does when there is a display);\n"
     "also for play"},
    {"--size", "WxH",
     "the screen's size in pixels, 320x240 to 8192x8192: the window's (default 1280x720),\n"
     "or without a window the screen the game lays out on (default 800x480), e.g.\n"
     "--size 2340x1080; --screen WxH is the same option; also for play"},
    {"--show-fps", nullptr, "show the window's frame rate in its corner (F3 shows and hides it); also for play"},
    {"--screenshot", "FILE",
     "write the window's picture to FILE (PNG) --at SECONDS into the run (default 1),\n"
     "then end the run (see host/Host.h)"},
    {"--help", nullptr, "this text (-h); zkgame play --help for the play command"},
};

void printHelp() {
    std::puts(
        "usage: zkgame --headless --scene NAME --seconds N [options]   run a scene for N seconds of game time\n"
        "       zkgame --script FILE [--scene NAME] [options]          drive the menu screens with a UI script\n"
        "       zkgame --check-assets                                  check the asset folder\n"
        "       zkgame play --mode M --map N [--level L] [options]     play a level with the scripted player\n"
        "                                                              (zkgame play --help lists its options)\n"
        "options:");
    app::printOptions(stdout, kOptions);
    std::puts(
        "folders:\n"
        "  data    --data DIR, else $ZKGAME_DATA, else $XDG_DATA_HOME/zkgame, else ~/.local/share/zkgame;\n"
        "          the game's progress carries over from run to run there\n"
        "  assets  $ZKGAME_ASSETS, else the source tree's assets/ this program was built from\n"
        "output:   results on stdout; warnings and errors on stderr; the game's debug lines in\n"
        "          zkgame.log in the data folder (moved to zkgame.log.1 when it reaches 1 MiB)\n"
        "controls in a window (the mouse is held by the window while a level plays; F1 shows this list):");
    std::puts(host::desktopControls("  ").c_str());
}

// Returns 0 on success, 2 on a bad command line (with a message).
int parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const app::OptionInfo* known = app::findOption(kOptions, a);
        auto value = [&]() -> const char* {
            // An option where the value should be means the value was left out.
            if (i + 1 >= argc || app::findOption(kOptions, argv[i + 1])) {
                std::fprintf(stderr, "zkgame: %s needs a value: %s %s\n", a.c_str(), known->name, known->value);
                return nullptr;
            }
            return argv[++i];
        };
        // A value that must not be empty: a folder, a scene name.
        auto nonEmpty = [&](std::string& out) {
            const char* v = value();
            if (v && *v) out = v;
            else if (v) std::fprintf(stderr, "zkgame: %s takes %s, not an empty name\n", a.c_str(), known->value);
            return v && *v;
        };
        if (a == "--help" || a == "-h") {
            printHelp();
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose" || a == "-v") {
            o.verbose = true;
        } else if (a == "--seconds" || a == "--fps" || a == "--data-wait") {
            // Bounded so that a run ends: a frame rate of 1e30 makes frames of
            // no length, and a day is longer than any run or wait needs.
            const bool fps = a == "--fps";
            const float lo = fps ? 1 : 0, hi = fps ? 1000 : 86400;
            const char* v = value();
            float f;
            if (!v || !app::parseFloat(v, f) || f < lo || f > hi) {
                if (v)
                    std::fprintf(stderr, "zkgame: %s takes a number from %g to %g, not '%s' (e.g. %s 10)\n", a.c_str(),
                                 lo, hi, v, a.c_str());
                return 2;
            }
            (fps ? o.fps : a == "--seconds" ? o.seconds : o.dataWait) = f;
        } else if (a == "--seed") {
            const char* v = value();
            long long n;
            if (!v || !app::parseInt(v, 0, 1LL << 62, n)) {
                if (v) std::fprintf(stderr, "zkgame: --seed takes a whole number from 0 to 2^62, not '%s'\n", v);
                return 2;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--data") {
            if (!nonEmpty(o.dataDir)) return 2;
        } else if (a == "--ads") {
            if (!nonEmpty(o.ads)) return 2;
        } else if (a == "--script") {
            if (!nonEmpty(o.script)) return 2;
        } else if (a == "--remote-config") {
            if (!nonEmpty(o.remoteConfig)) return 2;
        } else if (a == "--wl-server") {
            if (!nonEmpty(o.wlServer)) return 2;
        } else if (a == "--dump-ui") {
            o.dumpUi = true;
        } else if (a == "--check-assets") {
            o.checkAssets = true;
        } else if (a == "--scene") {
            if (!nonEmpty(o.scene)) return 2;
        } else if (a == "play") {
            std::fprintf(stderr,
                         "zkgame: play is a command and comes first: zkgame play --mode M --map N ... "
                         "(zkgame play --help)\n");
            return 2;
        } else {
            std::fprintf(stderr, "zkgame: unknown option '%s'%s; zkgame --help lists every option\n", a.c_str(),
                         app::didYouMean(kOptions, a).c_str());
            return 2;
        }
    }
    return 0;
}

// Whether something in the run ends it: a length, a script, a one-frame dump
// or the asset check.
bool endsItself(const Options& o) { return o.seconds >= 0 || !o.script.empty() || o.dumpUi || o.checkAssets; }

// The one place that decides what a run does that nothing in it would end: no
// --seconds, no script, no one-frame dump. On a display it plays in a window
// (unless --headless), which its player closes. Without a window nobody could
// end such a run but with Ctrl-C (and headless it would spin a core for
// ever): it is refused with what to type instead. "" when the run may start.
std::string endlessRunProblem(const Options& o) {
    if (!endsItself(o) && !o.headless && host::displayAvailable()) host::windowOptions().window = true;
    if (endsItself(o) || host::windowOptions().window) return "";
    const std::string why = o.headless ? "--headless opens no window" : "there is no display for a window";
    return std::string(o.scene.empty() ? "nothing to run" : "nothing would end this run") + ": " + why +
           " (zkgame --window needs a display). Give the run a length, e.g.\n"
           "  zkgame --headless --scene " +
           (o.scene.empty() ? "UI2" : o.scene) +
           " --seconds 10 --dump-ui\n"
           "or play a level (zkgame play --mode competitive --map 1), or drive the screens with\n"
           "--script FILE; zkgame --help lists every option";
}

// Steps the world: at a fixed rate when headless, else from the wall clock,
// until the time is up or the game quits (the exit dialog's button). A
// window keeps its steps of 1/60 s to the wall clock itself.
void runLoop(engine::World& world, const Options& o) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double elapsed = 0;
    const bool windowPaced = host::windowOptions().window && !o.headless;
    while (o.seconds < 0 || elapsed < o.seconds - 1e-6) {
        app::checkInterrupt();
        float dt;
        if (o.headless || windowPaced) {
            dt = o.headless ? 1.0f / o.fps : 1.0f / 60;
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
    if (const std::string why = endlessRunProblem(o); !why.empty()) {
        std::fprintf(stderr, "zkgame: %s\n", why.c_str());
        return 2;
    }
    if (!o.dataDir.empty()) engine::Files::setDataDir(o.dataDir);
    // Checking the assets keeps nothing, so it makes no data folder for a log.
    if (o.checkAssets) engine::Log::setStderrLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    else if (!app::startLog("zkgame", o.verbose)) return 1;
    if (!o.ads.empty() && !app::useAdsScenario(o.ads)) return 2;
    if (!o.remoteConfig.empty() && !app::useRemoteConfig(o.remoteConfig)) return 2;
    if (!o.wlServer.empty() && !app::useWhiteListServer(o.wlServer)) return 2;
    try {
        engine::World world;
        app::followWorldTime(world);
        if (o.checkAssets) {
            app::addSpritePictureChecks();
            engine::AssetCheckResult r = engine::AssetCheck::run();
            if (!r.ok()) {
                std::fprintf(stderr, "zkgame: check-assets: %s\n", r.error.c_str());
                return 1;
            }
            std::printf("zkgame: check-assets: %d files under %s are sound\n", r.filesChecked,
                        engine::Files::assetDir().string().c_str());
            return 0;
        }
        // A script written for a first start fails on a folder with progress in it; its failure says so.
        const bool freshData = !std::filesystem::exists(engine::Prefs::defaultFile());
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
        if (o.seed) engine::Random::seed(*o.seed);
        if (!o.script.empty() && o.scene.empty()) o.scene = "UI2";
        if (host::windowOptions().window && o.scene.empty()) o.scene = "UI2";  // a window opens on the menu
        host::windowOptions().paced = !o.headless;
        if (!host::attachWindow(world)) return 1;
        if (!o.scene.empty() && !engine::SceneManager::loadSceneNow(o.scene)) return 1;  // the reason is logged
        if (script) {
            app::UiScriptResult r = app::runUiScript(world, *script, std::cout);
            std::cout.flush();
            if (!r.ok) {
                std::fprintf(stderr, "zkgame: %s: %s\n", o.script.c_str(), r.error.c_str());
                if (!freshData)
                    std::fprintf(stderr,
                                 "zkgame: the run began on the progress earlier runs saved in %s; to start fresh, "
                                 "give --data a new or empty folder\n",
                                 engine::Files::dataDir().string().c_str());
                return 1;
            }
            if (o.dumpUi) std::fputs(world.system<engine::UiSystem>().dump().c_str(), stdout);
            if (!o.ads.empty()) std::printf("zkgame: %s\n", app::adsRecord().c_str());
            return 0;
        }
        // A dump needs the run to end: without a length, one frame starts the scene.
        if (o.dumpUi && o.seconds < 0) world.step(1.0f / o.fps);
        else runLoop(world, o);
        if (o.dumpUi) std::fputs(world.system<engine::UiSystem>().dump().c_str(), stdout);
        if (!o.ads.empty()) std::printf("zkgame: %s\n", app::adsRecord().c_str());
    } catch (const app::Interrupted& i) {
        return app::endInterrupted("zkgame", "what the game saved before is kept; the rest of this run is not saved",
                                   i.signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zkgame: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::catchInterrupts();
    // Until the run knows its data folder and whether it is verbose, only what went wrong reaches stderr.
    engine::Log::setStderrLevel(engine::LogLevel::Warning);
    app::AudioOutOption audioOut;
    if (int rc = audioOut.take(argc, argv)) return rc;
    // The window's options are taken out before either command reads its own
    // (a run with nothing else to end it opens a window on a display: endlessRunProblem).
    if (int rc = host::takeWindowOptions(argc, argv)) return rc;
    // The screen's size, for both commands (a window keeps it to its own).
    if (host::windowOptions().sized)
        engine::Device::setScreenSize(host::windowOptions().width, host::windowOptions().height);
    // The play command saves, and says so, itself.
    if (argc > 1 && std::strcmp(argv[1], "play") == 0) return runPlay(argc, argv);
    const int rc = run(argc, argv);
    if (rc >= 128) return rc;  // interrupted: said and closed
    // Progress must reach the disk: a run that ends with it unsaved says so.
    if (!app::saveProgress("zkgame")) return rc ? rc : app::kUnsavedExit;
    return rc;
}

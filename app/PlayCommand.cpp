#include "PlayCommand.h"

#include "Interrupt.h"
#include "game/LevelState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AdsOption.h"
#include "ArmUseLog.h"
#include "BodyTally.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "LevelRig.h"
#include "PlayEvents.h"
#include "ScriptedPlayer.h"
#include "WorldTally.h"
#include "enemies/GangsterManagerS.h"
#include "enemies/Terrorist.h"
#include "enemies/ZombieQ.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/CatalogueXml.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/SavePrefs.h"
#include "host/Host.h"
#include "modes/GameManagerR.h"
#include "modes/GangsterQModeManager.h"
#include "player/FPSPlayer.h"
#include "player/PlayerRManager.h"
#include "screens/ModeCounters.h"
#include "screens/OverUI.h"
#include "screens/PlayUI.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kMaxLoadSeconds = 30;  // a scene load that takes longer has failed
constexpr float kPayoutSeconds = 10;   // the level-end screen's delay and its ad, with room to spare

struct PlayOptions {
    int mode = -1;
    int map = 0;
    int level = 1;  // read only by the modes that have levels
    ScriptedPlayer::Path path = ScriptedPlayer::Path::Arm;
    std::uint64_t seed = 1;
    float seconds = 600;  // game seconds before the run gives up
    int kills = 6;        // the competitive store's target (at least 2)
    int ai = 1;           // the competitive store's difficulty, 0 to 100
    int trace = 0;        // seconds between the scripted player's trace lines; 0 none
    std::string dataDir;
    int dataWait = 0;      // seconds to wait for another copy to leave the data folder
    std::string ads;       // the ad scenario; empty: the default
    bool log = false;      // print the play log after the summary
    bool verbose = false;  // the debug lines on stderr too
};

// What the headless back-ends recorded of a level: every sound played, by
// clip, the narrowest field of view the main camera took, and how often the
// player zoomed (the first-person body's zoom, or the arm-model scope).
struct PlayLog {
    float narrowestView = 0;
    int zooms = 0;
    bool zoomed = false;
    void look(engine::World& world) {
        if (const engine::Camera* c = engine::Camera::mainCamera())
            narrowestView = narrowestView > 0 ? std::min(narrowestView, c->fieldOfView) : c->fieldOfView;
        bool now = false;
        if (engine::Object* p = world.findWithTag("Player"))
            if (const FPSPlayer* body = p->getComponent<FPSPlayer>()) now = body->zoomed;
        if (const PlayUI* ui = PlayUI::playUIScript.get()) now = now || ui->bSight;
        if (const PlayerRManager* arm = PlayerRManager::InLevel()) now = now || arm->bSight;
        if (now && !zoomed) ++zooms;
        zoomed = now;
    }
    void print(engine::World& world) const {
        const auto& audio = world.system<engine::AudioSystem>();
        std::vector<std::pair<std::string, int>> sorted(audio.playCounts().begin(), audio.playCounts().end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        std::printf("play log: %zu sounds of %zu clips; zoomed %d times; narrowest view %.1f degrees\n",
                    audio.playTotal(), sorted.size(), zooms, narrowestView);
        for (const auto& [clip, count] : sorted) std::printf("  sound %s x%d\n", clip.c_str(), count);
    }
};

struct ModeName {
    const char* name;
    int mode;
    bool plays;  // built so far
};
constexpr ModeName kModes[] = {
    {"competitive", GameMode::CompetitiveMode, true}, {"knife", GameMode::KnifeMode, true},
    {"zombie", GameMode::ZombieMode, true},           {"elite", GameMode::EliteMode, true},
    {"sniper", GameMode::SniperMode, true},           {"mixed", GameMode::MixedMode, false},
    {"hostage", GameMode::HostageRescue, true},       {"bomb", GameMode::BreakBomb, true},
};
constexpr const char* kModesThatPlay = "competitive, knife, zombie, elite, sniper, hostage, bomb";

const char* modeName(int mode) {
    for (const ModeName& m : kModes)
        if (m.mode == mode) return m.name;
    return "?";
}

// A level screen exists only for these modes; the others have one level.
bool hasLevels(int mode) { return ModeCounters::CurSelectLevel(mode) != nullptr; }
// The competitive store's target and difficulty are read by these modes only.
bool hasTarget(int mode) { return mode == GameMode::CompetitiveMode || mode == GameMode::KnifeMode; }

constexpr app::OptionTable kPlayOptions = {
    {"--mode", "M",
     "the game mode: competitive, knife, zombie, elite, sniper, hostage (hostage\n"
     "rescue) or bomb (break bomb); the mixed mode does not play"},
    {"--map", "N", "the map, 1 to 5"},
    {"--level", "L",
     "the level, 1 to 1000, of the modes that have levels: zombie, sniper (its\n"
     "vantage point), hostage, bomb; needed there, ignored (and said so) elsewhere"},
    {"--path", "arm|fps", "the player's rig: the arm model (default) or the first-person body"},
    {"--seed", "S",
     "the random sequence, 0 to 2^62 (default 1): a seed on a fresh data folder\n"
     "plays the same level every time"},
    {"--seconds", "T", "game seconds to wait for a result, 1 to 86400 (default 600)"},
    {"--kills", "K", "competitive and knife modes: the store's target of kills, 2 to 10000 (default 6)"},
    {"--ai", "A", "competitive and knife modes: the store's difficulty, 0 to 100 (default 1)"},
    {"--trace", "N", "a line of what the scripted player sees every N game seconds (default 0: none)"},
    {"--log", nullptr,
     "after the result, the play log: every sound played by clip, the zooms and the\n"
     "narrowest field of view, the messages shown, the bombs defused"},
    {"--data", "DIR",
     "the data folder (default: the player's own, see zkgame --help); progress\n"
     "carries over from run to run, a new or empty folder starts fresh"},
    {"--data-wait", "S",
     "wait up to S seconds (0 to 86400) for another copy of the game to leave the data\n"
     "folder (default: refuse to start at once)"},
    {"--ads", "SCENARIO", "the phone's ad packages behave as the scenario says (a path, or fill, fail, hang)"},
    {"--audio-out", "F.wav", "write the sound of the run to F.wav"},
    {"--verbose", nullptr, "also show the game's debug lines on stderr (-v); they always go to zkgame.log"},
    {"--help", nullptr, "this text (-h)"},
};

void printPlayHelp() {
    std::puts(
        "usage: zkgame play --mode M --map N [--level L] [options]\n"
        "plays one level with the scripted player through the game's own touches and buttons, and\n"
        "prints its result, e.g.\n"
        "  zkgame play --mode competitive --map 1\n"
        "  zkgame play --mode zombie --map 2 --level 1 --path fps\n"
        "options:");
    app::printOptions(stdout, kPlayOptions);
    std::puts("exit 0 with a result (won, lost or survived), 1 on an error, 2 on a bad command line");
}

// 0 when the options are sound; 2 with what is wrong and what to type otherwise.
int parse(int argc, char** argv, PlayOptions& o) {
    bool levelGiven = false, targetGiven = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const app::OptionInfo* known = app::findOption(kPlayOptions, a);
        if (!known) {
            std::fprintf(stderr, "zkgame play: unknown option '%s'%s; zkgame play --help lists every option\n",
                         a.c_str(), app::didYouMean(kPlayOptions, a).c_str());
            return 2;
        }
        if (!known->value) {  // a switch
            if (a == "--help" || a == "-h") {
                printPlayHelp();
                std::exit(0);
            }
            (a == "--log" ? o.log : o.verbose) = true;
            continue;
        }
        // An option where the value should be means the value was left out.
        const char* v = i + 1 < argc && !app::findOption(kPlayOptions, argv[i + 1]) ? argv[i + 1] : nullptr;
        if (!v) {
            if (a == "--mode") std::fprintf(stderr, "zkgame play: --mode needs a mode: %s\n", kModesThatPlay);
            else
                std::fprintf(stderr, "zkgame play: %s needs a value: %s %s (zkgame play --help)\n", a.c_str(),
                             known->name, known->value);
            return 2;
        }
        ++i;
        long long n = 0;
        auto number = [&](long long lo, long long hi) {
            if (app::parseInt(v, lo, hi, n)) return true;
            std::fprintf(stderr, "zkgame play: %s takes a whole number from %lld to %lld, not '%s'\n", a.c_str(), lo,
                         hi, v);
            return false;
        };
        if (a == "--mode") {
            o.mode = -2;
            for (const ModeName& m : kModes) {
                if (std::strcmp(m.name, v) != 0) continue;
                if (!m.plays) {
                    std::fprintf(stderr, "zkgame play: the %s mode does not play yet; modes that play: %s\n", v,
                                 kModesThatPlay);
                    return 2;
                }
                o.mode = m.mode;
            }
            if (o.mode == -2) {
                std::fprintf(stderr, "zkgame play: unknown mode '%s'; modes that play: %s\n", v, kModesThatPlay);
                return 2;
            }
        } else if (a == "--map") {
            if (!number(1, 5)) return 2;
            o.map = static_cast<int>(n);
        } else if (a == "--level") {
            if (!number(1, 1000)) return 2;
            o.level = static_cast<int>(n);
            levelGiven = true;
        } else if (a == "--path") {
            if (std::strcmp(v, "arm") == 0) o.path = ScriptedPlayer::Path::Arm;
            else if (std::strcmp(v, "fps") == 0) o.path = ScriptedPlayer::Path::Fps;
            else {
                std::fprintf(stderr, "zkgame play: --path takes arm or fps, not '%s'\n", v);
                return 2;
            }
        } else if (a == "--seed") {
            if (!number(0, 1LL << 62)) return 2;
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--seconds") {
            if (!number(1, 86400)) return 2;
            o.seconds = static_cast<float>(n);
        } else if (a == "--kills") {
            if (!number(2, 10000)) return 2;
            o.kills = static_cast<int>(n);
            targetGiven = true;
        } else if (a == "--ai") {
            if (!number(0, 100)) return 2;
            o.ai = static_cast<int>(n);
            targetGiven = true;
        } else if (a == "--trace") {
            if (!number(0, 3600)) return 2;
            o.trace = static_cast<int>(n);
        } else if (a == "--data-wait") {
            if (!number(0, 86400)) return 2;
            o.dataWait = static_cast<int>(n);
        } else if (a == "--data" || a == "--ads") {
            if (!*v) {
                std::fprintf(stderr, "zkgame play: %s takes %s, not an empty name\n", a.c_str(),
                             a == "--data" ? "a folder" : "a scenario");
                return 2;
            }
            (a == "--data" ? o.dataDir : o.ads) = v;
        }
    }
    if (o.mode < 0 || o.map == 0) {
        std::fprintf(stderr, "zkgame play: %s; e.g. zkgame play --mode competitive --map 1 (zkgame play --help)\n",
                     o.mode < 0 && o.map == 0 ? "--mode and --map are missing"
                     : o.mode < 0             ? "--mode is missing"
                                              : "--map is missing");
        return 2;
    }
    const char* mode = modeName(o.mode);
    if (hasLevels(o.mode) && !levelGiven) {
        std::fprintf(stderr,
                     "zkgame play: the %s mode has levels: give one, e.g. zkgame play --mode %s --map %d --level 1\n",
                     mode, mode, o.map);
        return 2;
    }
    if (!hasLevels(o.mode) && levelGiven)
        std::fprintf(stderr, "zkgame play: the %s mode has no levels; --level %d is ignored\n", mode, o.level);
    if (!hasTarget(o.mode) && targetGiven)
        std::fprintf(stderr,
                     "zkgame play: the %s mode has no target of kills or difficulty; --kills and --ai are "
                     "ignored\n",
                     mode);
    return 0;
}

// What the waves brought, counted as a person sees them come: a wave is the
// enemies that appear between two moments of an empty field; a mixed wave
// holds gangsters and zombies both.
struct WaveCount {
    int waves = 0, gangsters = 0, zombies = 0, mixed = 0;

    void look() {
        engine::World* w = engine::World::currentOrNull();
        if (!w) return;
        int alive = 0;
        for (const char* tag : {"Gangsters", "Zombie"}) {
            for (engine::Object* o : w->findAllWithTag(tag)) {
                // The mode's waves are its terrorists and zombies; an ambush's gunmen of the
                // older line come with the map, not with a wave.
                const bool gangster = o->getComponent<Terrorist>() != nullptr;
                if (!gangster && !o->getComponent<ZombieQ>()) continue;
                ++alive;
                const engine::Handle<engine::Object> h(o);
                bool old = false;
                for (const auto& k : known) old = old || k.get() == o;
                if (old) continue;
                known.push_back(h);
                (gangster ? gangsters : zombies) += 1;
                (gangster ? waveGangsters : waveZombies) += 1;
            }
        }
        if (empty && alive > 0) ++waves;
        if (!empty && alive == 0) close();
        empty = alive == 0;
    }
    void finish() {
        if (!empty) close();
        empty = true;
    }

private:
    void close() {
        if (waveGangsters > 0 && waveZombies > 0) ++mixed;
        waveGangsters = waveZombies = 0;
    }
    std::vector<engine::Handle<engine::Object>> known;
    bool empty = true;
    int waveGangsters = 0, waveZombies = 0;
};

// Steps until `done` says so or `seconds` of game time have passed; false on the time-out.
template <class Done>
bool stepUntil(engine::World& world, float seconds, Done done) {
    for (float t = 0; t < seconds; t += kFrame) {
        if (done()) return true;
        app::checkInterrupt();
        world.step(kFrame);
    }
    return done();
}

// The menu scene as the game starts it, on a fresh world: its root builds
// the catalogues and the profile.
bool startGame(engine::World& world, const PlayOptions& o) {
    app::followWorldTime(world);
    if (!host::attachWindow(world)) return false;
    engine::Random::seed(o.seed);
    if (!app::takeDataFolder("zkgame play", o.dataWait)) return false;
    if (!engine::Prefs::open(engine::Prefs::defaultFile()) || !engine::Prefs::isSaving()) {
        std::fprintf(stderr, "zkgame play: cannot use the preferences store %s\n",
                     engine::Prefs::defaultFile().string().c_str());
        return false;
    }
    CatalogueXml::checkAll();
    if (!engine::SceneManager::loadSceneNow("UI2")) return false;
    world.step(kFrame);
    if (!GameR::modeManager || !GameR::mapManager || !PlayerRManager::player) {
        std::fprintf(stderr, "zkgame play: the menu scene did not start the game\n");
        return false;
    }
    return true;
}

// The choices a selection screen writes.
void chooseAsTheScreensDo(const PlayOptions& o) {
    GameR::modeManager->setCurMode(o.mode);
    GameR::mapManager->curMapIndex(o.map);
    GangsterQModeManager::eCount = o.kills;
    GangsterQModeManager::ai = o.ai;
    // The level a level screen chooses, for the modes that have levels.
    if (int* level = ModeCounters::CurSelectLevel(o.mode)) *level = o.level;
}

// The level load of the selection screens: behind the progress state, the
// new scene held back until the load reaches 0.9; then the rig the path plays.
bool loadLevel(engine::World& world, const PlayOptions& o, const std::string& scene) {
    GameR::gameState = GameState::PROGRESS;
    GameR::async = engine::SceneManager::loadSceneAsync(scene);
    GameR::async->allowSceneActivation = false;
    const auto& op = GameR::async;
    if (!stepUntil(world, kMaxLoadSeconds, [&] { return op->isDone() || op->progress() >= 0.9f; }) ||
        !op->error().empty()) {
        std::fprintf(stderr, "zkgame play: cannot load %s: %s\n", scene.c_str(),
                     op->error().empty() ? "it took too long" : op->error().c_str());
        return false;
    }
    op->allowSceneActivation = true;
    if (!stepUntil(world, kMaxLoadSeconds, [&] { return engine::SceneManager::activeSceneName() == scene; })) {
        std::fprintf(stderr, "zkgame play: %s never became the active scene\n", scene.c_str());
        return false;
    }
    if (!app::chooseRig(world, o.path == ScriptedPlayer::Path::Fps)) {
        std::fprintf(stderr, "zkgame play: %s has no player rigs to choose from\n", scene.c_str());
        return false;
    }
    return true;
}

// What the run watched of the level as it was played.
struct Watchers {
    WaveCount waves;
    PlayLog log;
    PlayEvents events;
    WorldTally streets;
    ArmUseLog uses;
    BodyTally body;
};

// How the level went, as the summary line reports it.
struct PlayResult {
    bool ended = false;     // the level was over within the run's time
    bool survived = false;  // an elite level outlived
    bool won = false;
    int kills = 0, headshots = 0, coins = 0;
    float playedSeconds = 0;
};

// Plays until the level ends or the run's time is out: the watchers look at
// every frame once the level is in play, and the player thinks until it ends.
PlayResult playLevel(engine::World& world, const PlayOptions& o, ScriptedPlayer& bot, Watchers& seen) {
    bool started = false;
    PlayResult r;
    r.ended = stepUntil(world, o.seconds, [&] {
        if (GameR::gameState == GameState::GAMEPLAY) started = true;
        seen.waves.look();
        seen.streets.look();
        if (started) {
            seen.log.look(world);
            seen.events.look();
            seen.uses.look(world.clock().time);
            seen.body.look();
        }
        if (started && LevelState::over) return true;
        bot.think();
        return false;
    });
    bot.letGo();
    seen.waves.finish();
    // An elite level has no end but the player's death: surviving the time is a result.
    r.survived = !r.ended && o.mode == GameMode::EliteMode && started;
    r.won = LevelState::won;
    const ModeCounters counters = ModeCounters::Of(o.mode).value_or(ModeCounters{});
    r.playedSeconds = static_cast<float>(world.clock().time - counters.playTime);
    r.kills = counters.kills;
    r.headshots = counters.headshots;
    r.coins = GameManagerR::rewardCoins;
    return r;
}

void printSummary(const PlayOptions& o, const PlayResult& r, const ScriptedPlayer& bot, const Watchers& seen,
                  int balanceBefore, int savedCoins) {
    // A level only where the mode has levels: elsewhere no level was chosen.
    const std::string level = hasLevels(o.mode) ? " level=" + std::to_string(o.level) : "";
    std::printf(
        "mode=%s map=%d%s path=%s result=%s kills=%d headshots=%d coins=%d seconds=%.1f balance=%d "
        "spent=%d saved=%d",
        modeName(o.mode), o.map, level.c_str(), o.path == ScriptedPlayer::Path::Arm ? "arm" : "fps",
        r.survived ? "survived"
        : r.won    ? "won"
                   : "lost",
        r.kills, r.headshots, r.coins, r.playedSeconds, balanceBefore, bot.spent(), savedCoins);
    if (o.mode == GameMode::ZombieMode || o.mode == GameMode::EliteMode)
        std::printf(" waves=%d gangsters=%d zombies=%d mixed=%d", seen.waves.waves, seen.waves.gangsters,
                    seen.waves.zombies, seen.waves.mixed);
    seen.streets.print();
    std::printf("\n");
}

int play(const PlayOptions& o) {
    engine::World world;
    if (!startGame(world, o)) return 1;
    const int balanceBefore = SavePrefs::GetInt("P.coins", PlayerRManager::player->coins());
    chooseAsTheScreensDo(o);
    const std::string scene = "map" + std::to_string(o.map);
    if (!loadLevel(world, o, scene)) return 1;

    ScriptedPlayer bot(world, o.path);
    bot.traceEvery(o.trace);
    Watchers seen;
    const PlayResult result = playLevel(world, o, bot, seen);
    if (!result.ended && !result.survived) {
        std::fprintf(stderr, "zkgame play: %s: no result after %.0f game seconds\n", scene.c_str(), o.seconds);
        return 1;
    }
    // The level-end screen pays the level's coins once its result panel opens.
    stepUntil(world, kPayoutSeconds, [] { return false; });
    const OverUI* over = OverUI::overUIScript.get();
    const engine::Object* panel = over ? over->qOver.get() : nullptr;
    const bool resultOpened = panel && panel->activeSelf();
    // What a restart would find on disk, once the last save point has run:
    // the store read again. When it cannot be read again (a disk full since
    // the save), a save that reached the disk holds the run's own balance.
    const int runCoins = SavePrefs::GetInt("P.coins", PlayerRManager::player->coins());
    const bool saved = app::saveProgress("zkgame play");
    const bool reread = engine::Prefs::reopen();
    const int savedCoins = reread || !saved ? SavePrefs::GetInt("P.coins", -1) : runCoins;

    printSummary(o, result, bot, seen, balanceBefore, savedCoins);
    std::printf("level end: interstitial %s, result panel %s; %s\n", app::interstitialResult().c_str(),
                resultOpened ? "opened" : "never opened", app::adsRecord().c_str());
    if (o.log) {
        seen.log.print(world);
        seen.events.print();
        seen.uses.print();
        seen.streets.printLog();
        seen.body.print();
    }
    return saved ? 0 : app::kUnsavedExit;
}

}  // namespace

int runPlay(int argc, char** argv) {
    PlayOptions o;
    if (int rc = parse(argc, argv, o)) return rc;
    if (!o.dataDir.empty()) engine::Files::setDataDir(o.dataDir);
    if (!app::startLog("zkgame play", o.verbose)) return 1;
    if (!o.ads.empty() && !app::useAdsScenario(o.ads)) return 2;
    try {
        return play(o);
    } catch (const app::Interrupted& i) {
        return app::endInterrupted("zkgame play", "the level's result is not saved", i.signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zkgame play: %s\n", e.what());
        return 1;
    }
}

#include "PlayCommand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AdsOption.h"
#include "DataFolder.h"
#include "ScriptedPlayer.h"
#include "WorldTally.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "enemies/Terrorist.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/prefs/Prefs.h"
#include "game/CatalogueXml.h"
#include "enemies/GangsterManagerS.h"
#include "game/GameManagerR.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/GangsterQModeManager.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerRManager.h"
#include "game/SavePrefs.h"
#include "player/FPSPlayer.h"
#include "screens/PlayUI.h"
#include "screens/ModeCounters.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kMaxLoadSeconds = 30;   // a scene load that takes longer has failed
constexpr float kPayoutSeconds = 10;    // the level-end screen's delay and its ad, with room to spare

struct PlayOptions {
    int mode = -1;
    int map = 0;
    int level = 0;
    ScriptedPlayer::Path path = ScriptedPlayer::Path::Arm;
    std::uint64_t seed = 1;
    float seconds = 600;  // game seconds before the run gives up
    int kills = 6;        // the competitive store's target (at least 2)
    int ai = 1;           // the competitive store's difficulty, 0 to 100
    int trace = 0;        // seconds between the scripted player's trace lines; 0 none
    std::string dataDir;
    int dataWait = 0;     // seconds to wait for another copy to leave the data folder
    std::string ads;  // the ad scenario; empty: the default
    bool log = false;     // print the play log after the summary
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
        if (now && !zoomed) ++zooms;
        zoomed = now;
    }
    void print(engine::World& world) const {
        std::map<std::string, int> byClip;
        const auto& plays = world.system<engine::AudioSystem>().plays();
        for (const engine::AudioPlay& p : plays) ++byClip[p.clip];
        std::vector<std::pair<std::string, int>> sorted(byClip.begin(), byClip.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        std::printf("play log: %zu sounds of %zu clips; zoomed %d times; narrowest view %.1f degrees\n", plays.size(),
                    sorted.size(), zooms, narrowestView);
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

const char* modeName(int mode) {
    for (const ModeName& m : kModes)
        if (m.mode == mode) return m.name;
    return "?";
}

bool parseInt(const char* s, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == '\0' && end != s && out >= lo && out <= hi;
}

// 0 when the options are sound; 1 with the reason otherwise.
int parse(int argc, char** argv, PlayOptions& o) {
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--log") {  // the one option without a value
            o.log = true;
            continue;
        }
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) {
            std::fprintf(stderr, "zkgame play: %s needs a value\n", a.c_str());
            return 1;
        }
        ++i;
        long long n = 0;
        auto number = [&](long long lo, long long hi) {
            if (parseInt(v, lo, hi, n)) return true;
            std::fprintf(stderr, "zkgame play: %s takes a whole number from %lld to %lld, not '%s'\n", a.c_str(), lo,
                         hi, v);
            return false;
        };
        if (a == "--mode") {
            o.mode = -2;
            for (const ModeName& m : kModes) {
                if (std::strcmp(m.name, v) != 0) continue;
                if (!m.plays) {
                    std::fprintf(stderr,
                                 "zkgame play: the %s mode does not play yet; modes that play: competitive, knife, "
                                 "zombie, elite, sniper, hostage, bomb\n",
                                 v);
                    return 1;
                }
                o.mode = m.mode;
            }
            if (o.mode == -2) {
                std::fprintf(stderr, "zkgame play: unknown mode '%s' (competitive, knife, zombie, elite, sniper, mixed, "
                                     "hostage, bomb)\n", v);
                return 1;
            }
        } else if (a == "--map") {
            if (!number(1, 5)) return 1;
            o.map = static_cast<int>(n);
        } else if (a == "--level") {
            if (!number(1, 1000)) return 1;
            o.level = static_cast<int>(n);
        } else if (a == "--path") {
            if (std::strcmp(v, "arm") == 0) o.path = ScriptedPlayer::Path::Arm;
            else if (std::strcmp(v, "fps") == 0) o.path = ScriptedPlayer::Path::Fps;
            else {
                std::fprintf(stderr, "zkgame play: --path takes arm or fps, not '%s'\n", v);
                return 1;
            }
        } else if (a == "--seed") {
            if (!number(0, 1LL << 62)) return 1;
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--seconds") {
            if (!number(1, 86400)) return 1;
            o.seconds = static_cast<float>(n);
        } else if (a == "--kills") {
            if (!number(2, 10000)) return 1;
            o.kills = static_cast<int>(n);
        } else if (a == "--ai") {
            if (!number(0, 100)) return 1;
            o.ai = static_cast<int>(n);
        } else if (a == "--trace") {
            if (!number(0, 3600)) return 1;
            o.trace = static_cast<int>(n);
        } else if (a == "--data") {
            if (!*v) {
                std::fprintf(stderr, "zkgame play: --data takes a folder, not an empty name\n");
                return 1;
            }
            o.dataDir = v;
        } else if (a == "--data-wait") {
            if (!number(0, 86400)) return 1;
            o.dataWait = static_cast<int>(n);
        } else if (a == "--ads") {
            if (!*v) {
                std::fprintf(stderr, "zkgame play: --ads takes a scenario, not an empty name\n");
                return 1;
            }
            o.ads = v;
        } else {
            std::fprintf(stderr, "zkgame play: unknown option '%s'\n", a.c_str());
            return 1;
        }
    }
    if (o.mode < 0 || o.map == 0 || o.level == 0) {
        std::fprintf(stderr, "usage: zkgame play --mode M --map N --level L [--path arm|fps] [--seed S] [--seconds T] "
                             "[--kills K] [--ai A] [--data DIR] [--data-wait S] [--ads SCENARIO] [--log]\n");
        return 1;
    }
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
                ++alive;
                const engine::Handle<engine::Object> h(o);
                bool old = false;
                for (const auto& k : known) old = old || k.get() == o;
                if (old) continue;
                known.push_back(h);
                const bool gangster = o->getComponent<Terrorist>() != nullptr;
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
        world.step(kFrame);
    }
    return done();
}

// The first-person rig stands in the scene beside the arm-model one, inactive:
// the choice is made before the level's first frame, so only one is ever built.
bool chooseRig(engine::World& world, ScriptedPlayer::Path path) {
    engine::Object* rigs = nullptr;
    for (engine::Object* o : world.activeScene().roots)
        if (o->name() == "PlayerRigs") rigs = o;
    engine::Object* arm = rigs ? rigs->findChild("ArmPlayer") : nullptr;
    engine::Object* fps = rigs ? rigs->findChild("FPSPlayer") : nullptr;
    if (!arm || !fps) return false;
    const bool wantFps = path == ScriptedPlayer::Path::Fps;
    arm->setActive(!wantFps);
    fps->setActive(wantFps);
    return true;
}

int play(const PlayOptions& o) {
    engine::World world;
    app::followWorldTime(world);
    engine::Random::seed(o.seed);
    if (!app::takeDataFolder("zkgame play", o.dataWait)) return 1;
    if (!engine::Prefs::open(engine::Prefs::defaultFile()) || !engine::Prefs::isSaving()) {
        std::fprintf(stderr, "zkgame play: cannot use the preferences store %s\n",
                     engine::Prefs::defaultFile().string().c_str());
        return 1;
    }
    CatalogueXml::checkAll();
    // The menu scene: its root builds the catalogues and the profile.
    if (!engine::SceneManager::loadSceneNow("UI2")) return 1;
    world.step(kFrame);
    if (!GameR::modeManager || !GameR::mapManager || !PlayerRManager::player) {
        std::fprintf(stderr, "zkgame play: the menu scene did not start the game\n");
        return 1;
    }
    const int balanceBefore = SavePrefs::GetInt("P.coins", PlayerRManager::player->coins());

    // The choices a selection screen writes.
    GameR::modeManager->setCurMode(o.mode);
    GameR::mapManager->curMapIndex(o.map);
    GangsterQModeManager::eCount = o.kills;
    GangsterQModeManager::ai = o.ai;
    // The level a level screen chooses, for the modes that have levels.
    if (int* level = ModeCounters::CurSelectLevel(o.mode)) *level = o.level;

    // The level load of the selection screens: behind the progress state, the
    // new scene held back until the load reaches 0.9.
    const std::string scene = "map" + std::to_string(o.map);
    GameR::gameState = GameState::PROGRESS;
    GameR::async = engine::SceneManager::loadSceneAsync(scene);
    GameR::async->allowSceneActivation = false;
    const auto& op = GameR::async;
    if (!stepUntil(world, kMaxLoadSeconds, [&] { return op->isDone() || op->progress() >= 0.9f; }) ||
        !op->error().empty()) {
        std::fprintf(stderr, "zkgame play: cannot load %s: %s\n", scene.c_str(),
                     op->error().empty() ? "it took too long" : op->error().c_str());
        return 1;
    }
    op->allowSceneActivation = true;
    if (!stepUntil(world, kMaxLoadSeconds, [&] { return engine::SceneManager::activeSceneName() == scene; })) {
        std::fprintf(stderr, "zkgame play: %s never became the active scene\n", scene.c_str());
        return 1;
    }
    if (!chooseRig(world, o.path)) {
        std::fprintf(stderr, "zkgame play: %s has no player rigs to choose from\n", scene.c_str());
        return 1;
    }

    // Play until the level ends.
    ScriptedPlayer bot(world, o.path);
    bot.traceEvery(o.trace);
    GameManagerR& gm = *GameR::gameManager;
    bool started = false;
    WaveCount waves;
    PlayLog log;
    WorldTally streets;
    const bool ended = stepUntil(world, o.seconds, [&] {
        if (GameR::gameState == GameState::GAMEPLAY) started = true;
        waves.look();
        streets.look();
        if (started) log.look(world);
        if (started && gm.bGameOver) return true;
        bot.think();
        return false;
    });
    bot.letGo();
    waves.finish();
    // An elite level has no end but the player's death: surviving the time is a result.
    const bool survived = !ended && o.mode == GameMode::EliteMode && started;
    if (!ended && !survived) {
        std::fprintf(stderr, "zkgame play: %s: no result after %.0f game seconds\n", scene.c_str(), o.seconds);
        return 1;
    }
    const bool won = gm.bWin;
    const ModeCounters counters = ModeCounters::Of(o.mode).value_or(ModeCounters{});
    const float playedSeconds = static_cast<float>(world.clock().time - counters.playTime);
    const int kills = counters.kills;
    const int headshots = counters.headshots;
    const int coins = GameManagerR::rewardCoins;
    const int adsBefore = app::fullScreenShows();

    // The level-end screen pays the level's coins once its result panel opens.
    stepUntil(world, kPayoutSeconds, [] { return false; });
    // What a restart would find on disk, once the last save point has run.
    const bool saved = app::saveProgress("zkgame play");
    engine::Prefs::reopen();
    const int savedCoins = SavePrefs::GetInt("P.coins", -1);

    std::printf("mode=%s map=%d level=%d path=%s result=%s kills=%d headshots=%d coins=%d seconds=%.1f balance=%d "
                "spent=%d saved=%d",
                modeName(o.mode), o.map, o.level, o.path == ScriptedPlayer::Path::Arm ? "arm" : "fps",
                survived ? "survived" : won ? "won" : "lost", kills, headshots, coins, playedSeconds, balanceBefore,
                bot.spent(), savedCoins);
    if (o.mode == GameMode::ZombieMode || o.mode == GameMode::EliteMode)
        std::printf(" waves=%d gangsters=%d zombies=%d mixed=%d", waves.waves, waves.gangsters, waves.zombies,
                    waves.mixed);
    streets.print();
    std::printf("\n");
    std::printf("level end: %s; %s\n",
                app::fullScreenShows() > adsBefore ? "showed its interstitial" : "went on without an interstitial",
                app::adsRecord().c_str());
    if (o.log) log.print(world);
    return saved ? 0 : app::kUnsavedExit;
}

}  // namespace

int runPlay(int argc, char** argv) {
    PlayOptions o;
    if (int rc = parse(argc, argv, o)) return rc;
    if (!o.dataDir.empty()) engine::Files::setDataDir(o.dataDir);
    if (!o.ads.empty() && !app::useAdsScenario(o.ads)) return 1;
    try {
        return play(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zkgame play: %s\n", e.what());
        return 1;
    }
}

// Every purchase of the menu scenes, and the payment at a level's end, made
// by a real process that is killed at each save point in turn: the store must
// then hold the state from before or the whole of it, never coins taken for
// goods not given, nor a level's coins without its tallies. A level's end runs
// through its full-screen ad, whose show answers late; a kill while the ad is
// awaited must find the level's reward booked with the finished game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/GUNS.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/GameManagerR.h"
#include "platform/AdScenario.h"
#include "platform/PackageThread.h"
#include "platform/mobileads/ScriptedMobileAds.h"
#include "platform/videoads/ScriptedVideoAds.h"
#include "player/PlayerRManager.h"
#include "screens/ModeCounters.h"
#include "screens/OverUI.h"
#include "tests/engine/io/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 0.02f;
constexpr int kPlayFrames = 30000;   // 600 s of play
constexpr int kResultFrames = 3000;  // 60 s from the end to the result panel

struct Purchase {
    const char* name;
    const char* scene;
    int startFrames;                  // frames before the menu takes clicks
    std::function<void()> prepare;    // the player's state before the clicks
    std::vector<const char*> clicks;  // the way to the purchase
    // The button that buys; none: the level is played to its end by the
    // scripted player, and its result panel pays.
    const char* buy;
    const char* level = nullptr;  // a level scene to play first (its display's buttons)
    int mode = GameMode::CompetitiveMode;
    int levelNumber = 1;  // of the modes that have levels
};

WeaponR& gun(int g) { return *GameR::weaponManager->GetWeapon(g); }
PlayerR& player() { return *PlayerRManager::player; }

const Purchase kPurchases[] = {
    {"classic store: a gun",
     "UI2",
     261,
     [] { gun(GUNS::G36C).setActive(false, false); },
     {"Menu/Play", "Store/Top/Weapon", "LW1"},
     "UnlockButton"},
    {"classic store: clips",
     "UI2",
     261,
     [] { gun(GUNS::G36C).setActive(true, false); },
     {"Menu/Play", "Store/Top/Weapon", "LW1"},
     "BuyClipsButton"},
    {"classic store: medical kits", "UI2", 261, [] {}, {"Menu/Play", "Store/Top/Defense", "Add"}, "BuyM"},
    {"classic store: the defence level", "UI2", 261, [] {}, {"Menu/Play", "Store/Top/Defense"}, "Upgrade"},
    {"Kor1 store: a gun",
     "Kor1",
     1,
     [] { gun(GUNS::G36C).setActive(false, false); },
     {"MenuKor1/Menu/PlayBtn", "weaponBtn", "WeaponW1"},
     "StoreKor1/Store/Weapons/BuyBtn"},
    {"Kor1 store: clips",
     "Kor1",
     1,
     [] { gun(GUNS::G36C).setActive(true, false); },
     {"MenuKor1/Menu/PlayBtn", "weaponBtn", "WeaponW1"},
     "StoreKor1/Store/Weapons/BuyClipBtn"},
    {"weapon tab: an upgrade",
     "Modes",
     1,
     [] {},
     {"Gift/Close", "Hub/WeaponTab/List/Weapon1"},
     "Hub/WeaponTab/UpgradeBlock/Upgrade"},
    {"weapon tab: clips", "Modes", 1, [] {}, {"Gift/Close", "Hub/WeaponTab/List/Weapon1"}, "Hub/WeaponTab/ClipSprite"},
    {"equipment tab: a grenade",
     "Modes",
     1,
     [] {},
     {"Gift/Close", "Hub/Tabs/1Equip", "Hub/EquipTab/3Item2"},
     "Hub/EquipTab/Items/Frame2/ButtonBuy"},
    {"item packs", "Modes", 1, [] {}, {"Gift/Close", "Hub/Tabs/2Shop"}, "Hub/ShopTab/buy1"},
    {"recommended loadout: the offered gun",
     "Modes",
     1,
     [] { gun(GUNS::AWP).setActive(false, false); },
     {"Gift/Close", "Top/BeginButtom"},
     "Loadout/Offer/UnlockGold"},
    {"in a level: clips for the gun in hand", "UI2", 1, [] {}, {}, "HUD/PlayUI/rightbottom/ClipCount", "map1"},
    {"in a level: a medical kit when none is left",
     "UI2",
     1,
     [] { GameR::propManager->getMedical()->setCount(0, false); },
     {},
     "HUD/PlayUI/leftbottom/MedicalBtn",
     "map1"},
    {"level end: a competitive level's coins and tallies", "UI2", 1, [] {}, {}, nullptr, "map1"},
    {"level end: a zombie level's coins and next level", "UI2", 1, [] {}, {}, nullptr, "map2", GameMode::ZombieMode, 4},
    {"level end: a hostage-rescue level's coins, stars and next level",
     "Kor1",
     1,
     [] {},
     {},
     nullptr,
     "map3",
     GameMode::HostageRescue,
     1},
};

using Snapshot = std::map<std::string, std::string>;

// Every saved key with its kind and value, read from the file as a restart would.
Snapshot snapshot(const fs::path& file) {
    Snapshot out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) {
                auto text = [&](int col) {
                    const unsigned char* t = sqlite3_column_text(s, col);
                    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("NULL");
                };
                out[text(0)] = text(1) + ":" + text(2);
            }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// How a child ended: killed at the save point asked for, or not (fewer saves).
enum class Ending { Killed, Finished, Failed };

constexpr int kBefore = -1;     // stop before the purchase, or before the frame that ends the level
constexpr int kLevelOver = -2;  // stop after the frame that ends the level, before its ad
constexpr int kDuringAd = -3;   // killed while the level's full-screen ad is awaited

// The show of a level's full-screen ad answers this late (the result panel
// opens with it) and plays this long.
constexpr double kAdOpensAfter = 4.0;
constexpr double kAdPlays = 2.0;

void installLateAds() {
    platform::AdScenario s = platform::AdScenario::Default();
    platform::ScriptedAnswer late;
    late.delay = kAdOpensAfter;
    late.watch = kAdPlays;
    s.mobile.interstitialShow.attempts = {late};
    s.video.interstitialShow.attempts = {late};
    platform::installAdStandIns(s);
}

// Whether the packages were asked to show a full-screen ad.
bool interstitialAsked() {
    if (auto m = std::dynamic_pointer_cast<platform::ScriptedMobileAds>(platform::MobileAdsClient::current()))
        for (const std::string& c : m->record().calls())
            if (c.rfind("show interstitial", 0) == 0) return true;
    if (auto v = std::dynamic_pointer_cast<platform::ScriptedVideoAds>(platform::VideoAdsClient::current()))
        for (const std::string& c : v->record().calls())
            if (c.rfind("show ", 0) == 0 && c.find("Interstitial") != std::string::npos) return true;
    return false;
}

// One frame, the packages' clock moved with it as the program moves it.
void step(engine::World& world) {
    platform::PackageThread::advance(kFrame);
    world.step(kFrame);
}

// Plays the level to its result panel with the scripted player. Every frame
// begins with the store saved; when stopAtSave is kBefore the frame that ends
// the level saves nothing and the process stops there, so the disk holds the
// state from just before the level's end.
void playToResult(engine::World& world, int stopAtSave) {
    ScriptedPlayer bot(world, ScriptedPlayer::Path::Arm);
    for (int i = 0; i < kPlayFrames && !LevelState::over; ++i) {
        if (!engine::Prefs::save()) _exit(13);
        std::optional<engine::Prefs::Transaction> held;
        if (stopAtSave == kBefore) held.emplace();
        bot.think();
        step(world);
        if (LevelState::over && held) _exit(0);
    }
    if (!LevelState::over) _exit(16);
    bot.letGo();
    if (stopAtSave == kLevelOver) _exit(0);
    OverUI* over = OverUI::overUIScript.get();
    auto resultShown = [&] { return over && over->qOver && over->qOver->activeSelf(); };
    int frame = 0;
    for (; frame < kResultFrames && !resultShown() && !interstitialAsked(); ++frame) step(world);
    if (!interstitialAsked()) _exit(18);  // the level's end showed no ad
    if (stopAtSave == kDuringAd) {
        // Halfway to the show's answer, the result panel not open yet.
        for (int i = 0; i < static_cast<int>(kAdOpensAfter / 2 / kFrame); ++i) step(world);
        if (resultShown()) _exit(19);
        ::raise(SIGKILL);
    }
    for (; frame < kResultFrames && !resultShown(); ++frame) step(world);
    if (!resultShown()) _exit(17);
}

// Runs the purchase in a child process on a fresh data folder. stopAtSave:
// kBefore or kLevelOver (above), 0 lets it finish, k > 0 kills the process
// right after the k-th save of the purchase or the level's end reached the disk.
Ending runChild(const Purchase& p, const fs::path& dataDir, int stopAtSave) {
    engine::Prefs::close();  // no open connection may cross the fork
    const pid_t pid = ::fork();
    if (pid < 0) return Ending::Failed;
    if (pid == 0) {
        engine::Log::setEnabled(false);
        engine::Files::setDataDir(dataDir);
        if (!engine::Prefs::open(dataDir / "prefs.sqlite")) _exit(10);
        engine::ProcessState::resetAll();
        engine::Random::seed(1);
        if (!p.buy) installLateAds();
        engine::World world;
        if (!engine::SceneManager::loadSceneNow(p.scene)) _exit(11);
        for (int i = 0; i < p.startFrames; ++i) step(world);
        if (!PlayerRManager::player || !GameR::weaponManager || !GameR::propManager) _exit(12);
        player().setCoins(500000);
        p.prepare();
        if (p.level) {
            // The choices a selection screen makes, then the level, until it plays.
            GameR::modeManager->setCurMode(p.mode);
            GameR::mapManager->curMapIndex(std::atoi(p.level + 3));  // "mapN"
            if (int* level = ModeCounters::CurSelectLevel(p.mode)) *level = p.levelNumber;
            if (!engine::SceneManager::loadSceneNow(p.level)) _exit(14);
            for (int i = 0; i < 120 && GameR::gameState != GameState::GAMEPLAY; ++i) step(world);
            if (GameR::gameState != GameState::GAMEPLAY) _exit(15);
        }
        auto click = [&](const char* name) {
            world.system<engine::UiSystem>().click(name);
            step(world);
        };
        for (const char* c : p.clicks) click(c);
        if (!engine::Prefs::save()) _exit(13);
        if (stopAtSave < 0 && p.buy) _exit(0);
        int saves = 0;
        engine::Prefs::setSavedHook([&] {
            // A level counts the saves of its end only.
            if (!p.buy && !LevelState::over) return;
            if (++saves == stopAtSave) ::raise(SIGKILL);
        });
        if (p.buy) click(p.buy);
        else playToResult(world, stopAtSave);
        _exit(stopAtSave > 0 ? 20 : 0);  // no save point of that number
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ending::Killed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 20) return Ending::Finished;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Ending::Finished;
    ADD_FAILURE() << "the child ended with status " << status;
    return Ending::Failed;
}

std::string valueOf(const Snapshot& s, const std::string& key) {
    auto it = s.find(key);
    return it == s.end() ? "(none)" : it->second;
}

std::string differences(const Snapshot& a, const Snapshot& b) {
    std::string out;
    for (const auto& [k, v] : a)
        if (auto it = b.find(k); it == b.end() || it->second != v)
            out += " " + k + "=" + v + "->" + (it == b.end() ? "(none)" : it->second);
    for (const auto& [k, v] : b)
        if (!a.count(k)) out += " " + k + "=(none)->" + v;
    return out;
}

TEST(PurchaseKill, AKillAtAnySavePointLeavesThePurchaseWholeOrNotMade) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.name);
        auto run = [&](int stopAtSave, Ending& ending) {
            ScratchDir dir;
            ending = runChild(p, dir.path(), stopAtSave);
            return snapshot(dir / "prefs.sqlite");
        };
        Ending ending;
        const Snapshot before = run(kBefore, ending);
        ASSERT_EQ(ending, Ending::Finished);
        const Snapshot after = run(0, ending);
        ASSERT_EQ(ending, Ending::Finished);
        ASSERT_NE(before.at("P.coins"), after.at("P.coins")) << "nothing was bought";
        Snapshot goodsBefore = before, goodsAfter = after;
        goodsBefore.erase("P.coins");
        goodsAfter.erase("P.coins");
        ASSERT_NE(goodsBefore, goodsAfter) << "the purchase granted nothing";

        int killed = 0;
        for (int k = 1; k < 50; ++k) {
            const Snapshot found = run(k, ending);
            if (ending != Ending::Killed) break;
            ++killed;
            EXPECT_TRUE(found == before || found == after)
                << "killed at save " << k << ": against the state before:" << differences(before, found)
                << "; against the whole of it:" << differences(after, found);
        }
        EXPECT_GE(killed, 1) << "the purchase never saved";
        if (p.buy) continue;
        // The level's end is booked whole in the frame that ends it, before
        // its ad: the finished game (which makes the enemies stronger) and the
        // reward move together.
        for (int stop : {kLevelOver, kDuringAd}) {
            SCOPED_TRACE(stop == kLevelOver ? "stopped as the level ended" : "killed during the ad");
            const Snapshot found = run(stop, ending);
            ASSERT_EQ(ending, stop == kDuringAd ? Ending::Killed : Ending::Finished);
            EXPECT_EQ(valueOf(found, "YDSTR"), valueOf(after, "YDSTR")) << "the game was not counted";
            EXPECT_EQ(valueOf(found, "P.coins"), valueOf(after, "P.coins"))
                << "the reward was not booked with the finished game";
            EXPECT_TRUE(found == after) << "against the whole of it:" << differences(after, found);
        }
    }
}

}  // namespace

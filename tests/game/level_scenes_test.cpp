// The five level scenes: each carries the whole contract the level start,
// the mode managers and the enemies rely on, and each starts a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Files.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/MapManagerR.h"
#include "game/MapR.h"
#include "game/ModeManagerR.h"
#include "game/SpawnPoints.h"
#include "player/AutoRotateObject.h"
#include "tests/game/GameTest.h"

namespace {

using engine::Object;
using engine::Vec3;

class LevelScenes : public gametest::GameTest {
protected:
    // Map n loaded after the menu's choices, run for half a second.
    void play(int n) {
        createRoot();
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->curMapIndex(n);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("map" + std::to_string(n)));
        for (int i = 0; i < 30; ++i) w().step(1.0f / 60);
    }
    Object* under(Object* o, const std::string& path) { return o ? o->findChild(path) : nullptr; }
};

TEST_F(LevelScenes, EveryMapCarriesItsPointsOnItsMeshAndStartsALevel) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("map" + std::to_string(n));
        engine::ProcessState::resetAll();
        restart();
        play(n);
        EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY) << "the level started";

        // The player stands on its spawn point: the first one outside the sniper mode.
        Object* spawns = under(w().findWithTag("PlayerPosition"), "Map" + std::to_string(n));
        ASSERT_TRUE(spawns);
        const int count = std::max(1, GameR::mapManager->GetCurMap()->playerPosCount);
        const MapR& record = *GameR::mapManager->GetCurMap();
        for (int k = 0; k < count; ++k) {
            Object* at = spawns->findChild("PlayerPos" + std::to_string(k));
            ASSERT_TRUE(at) << k;
            // The map's record says which spawn points look down on it: those are rooftops. The
            // first, where every mode but the sniper mode starts, is on the ground.
            const bool up = k > 0 && record.posPlayerAtUp[static_cast<std::size_t>(k)];
            if (up) EXPECT_GT(at->transform().position().y, 2.0f) << "PlayerPos" << k << " looks down on the map";
            else EXPECT_LT(at->transform().position().y, 0.5f) << "PlayerPos" << k << " is on the ground";
        }
        const Vec3 spawn = spawns->findChild("PlayerPos0")->transform().position();
        Object* player = w().findWithTag("Player");
        ASSERT_TRUE(player);
        EXPECT_NEAR(player->transform().position().x, spawn.x, 0.5f);
        EXPECT_NEAR(player->transform().position().z, spawn.z, 0.5f);

        // The first wave: two to five gangsters.
        const auto gangsters = w().findAllWithTag("Gangsters").size();
        EXPECT_GE(gangsters, 2u);
        EXPECT_LE(gangsters, 5u);

        // Every set of every mode, each point reachable on foot from the spawn point.
        const char* sets[] = {"FreePoint", "HidePoint", "BombBreak", "DestroyObjPos"};
        auto& nav = w().system<engine::NavigationWorld>();
        std::vector<Vec3> path;
        int hiddenFromSpawn = 0;
        for (const char* set : sets) {
            const auto points = SpawnPoints::collect(w(), set);
            EXPECT_GE(points.size(), std::string(set) == "FreePoint" ? 5u : 1u) << set;
            for (const auto& p : points) {
                const Vec3 at = p->transform().position();
                ASSERT_TRUE(nav.calculatePath(spawn, at, path)) << set << " " << p->name();
                EXPECT_LT(glm::length(path.back() - at), 0.6f) << set << " " << p->name() << " is not reachable";
                if (std::string(set) == "HidePoint" &&
                    engine::Physics::linecast(spawn + Vec3{0, 1.6f, 0}, at + Vec3{0, 1.4f, 0}, 1))
                    ++hiddenFromSpawn;
            }
        }
        EXPECT_GT(hiddenFromSpawn, 0) << "walls and cover hide some hiding places from the spawn point";
        // The sniper mode's vantage point of every spawn point, with its sets.
        for (int k = 0; k < count; ++k) {
            Object* vantage = under(w().findWithTag("GenerateGangstersPoints"),
                                    "Map" + std::to_string(n) + "/Pos" + std::to_string(k));
            ASSERT_TRUE(vantage) << "Pos" << k;
            for (const char* set : {"FreePoint", "TopPoint", "HidePoint", "Medical"})
                EXPECT_TRUE(vantage->findChild(set)) << "Pos" << k << " " << set;
        }
    }
}

// The turning figures of maps 2 and 4: a finger put down on one where the
// screen shows it switches its turn off, and a second tap on again.
TEST_F(LevelScenes, ATapOnATurntableWhereTheScreenShowsItSwitchesItsTurn) {
    for (int n : {2, 4}) {
        SCOPED_TRACE("map" + std::to_string(n));
        engine::ProcessState::resetAll();
        restart();
        play(n);
        AutoRotateObject* table = w().findComponent<AutoRotateObject>();
        engine::Camera* cam = engine::Camera::mainCamera();
        ASSERT_TRUE(table && cam);
        ASSERT_TRUE(table->rotating);
        // The view from 3 m off, level with it, its figure in the middle of the screen.
        const Vec3 at = table->transform().position();
        cam->transform().setPosition(at + Vec3{0, 0, -3});
        cam->transform().setRotation(engine::Quat{1, 0, 0, 0});
        const Vec3 onScreen = cam->worldToScreenPoint(at);
        auto& input = w().system<engine::InputSystem>().script();
        for (const bool on : {false, true}) {
            input.touchDown(7, {onScreen.x, onScreen.y});
            w().step(1.0f / 60);
            input.touchUp(7);
            w().step(1.0f / 60);
            EXPECT_EQ(table->rotating, on);
        }
    }
}

}  // namespace

namespace {

// A level scene, or a template it includes, with one field out of what the
// engine's libraries or the game's enemies and modes take, or without a part
// its modes need: the asset check and the game's scene load refuse it alike,
// with the field or the part named, and the game plays no level on it. The
// one-field changes of map1 here each played a level that never ended.
TEST_F(LevelScenes, AFieldOutOfRangeOrAMissingPartIsRefusedByTheCheckAndTheLoad) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;
        const char* file = "scenes/map1.json";
        const char* scene = "map1";
    };
    const Case cases[] = {
        {"\"cellSize\": 0.4", "\"cellSize\": 1000",
         "scenes/map1.json: Level: NavMeshSurface.cellSize: must be from 0.05 to 2, got 1000"},
        {"\"cellHeight\": 0.2", "\"cellHeight\": 0",
         "scenes/map1.json: Level: NavMeshSurface.cellHeight: must be from 0.05 to 2, got 0"},
        {"\"maxAgents\": 128", "\"maxAgents\": 0",
         "scenes/map1.json: Level: NavMeshSurface.maxAgents: must be from 1 to 1024, got 0"},
        // What the modes need of a level scene.
        {"\"name\": \"BombBreak\"", "\"name\": \"BombBreaks\"",
         "scenes/map1.json: GenerateGangstersPoints/Map1: no point set \"BombBreak\""},
        {"\"tag\": \"PlayerPosition\"", "\"tag\": \"Untagged\"",
         "scenes/map1.json: no object tagged \"PlayerPosition\" (the player's spawn points)"},
        {"\"name\": \"FPSPlayer\"", "\"name\": \"FpsPlayer\"", "scenes/map1.json: PlayerRigs: no \"FPSPlayer\""},
        {"\"name\": \"Pos0\"", "\"name\": \"Pos9\"",
         "scenes/map1.json: GenerateGangstersPoints/Map1: no vantage \"Pos0\" for spawn point PlayerPos0"},
        // Fields each within its own range that leave a level no one ends: no mesh the enemies walk, no
        // game, points the game does not find or no one reaches.
        {"\"agentRadius\": 0.5", "\"agentRadius\": 5",
         "scenes/map1.json: Level: NavMeshSurface.agentRadius: must be at most 1, got 5 (a wider keep-off from walls "
         "closes the doorways)"},
        {"\"cellSize\": 0.4", "\"cellSize\": 2",
         "scenes/map1.json: Level: NavMeshSurface.cellSize: must be at most the agentRadius 0.5, got 2 (coarser cells "
         "close the doorways)"},
        {"\"maxAgents\": 128", "\"maxAgents\": 128, \"agentMaxSlope\": 0",
         "scenes/map1.json: Level: NavMeshSurface.agentMaxSlope: must be above 0 (no floor is walkable at 0 degrees)"},
        {"\"maxAgents\": 128", "\"maxAgents\": 128, \"layerMask\": 0",
         "scenes/map1.json: Level: NavMeshSurface.layerMask: takes in none of the layers of the level's solids"},
        {"\"type\": \"NavMeshSurface\",", "\"type\": \"NavMeshSurface\", \"enabled\": false,",
         "scenes/map1.json: Level: the NavMeshSurface is disabled (the enemies would have no mesh to walk)"},
        {"\"name\": \"Level\",", "\"name\": \"Level\", \"active\": false,",
         "scenes/map1.json: Level: the NavMeshSurface is on an inactive object (the enemies would have no mesh to "
         "walk)"},
        {"{\"type\": \"LoadGame\",", "{\"type\": \"LoadGame\", \"enabled\": false,",
         "scenes/map1.json: LoadGame: the LoadGame is disabled (the level would never start)"},
        {"{\"template\": \"GamePlay\"}", "{\"template\": \"Player/ArmPlayer\"}",
         "scenes/map1.json: LoadGame: LoadGame.game: holds no GamePlayR (the level's modes and rules)"},
        {"\"tag\": \"GenerateGangstersPoints\"", "\"tag\": \"GenerateGangstersPoints\", \"active\": false",
         "scenes/map1.json: GenerateGangstersPoints: inactive (the game finds no points under it)"},
        {"\"tag\": \"GenerateGangstersPoints\"", "\"tag\": \"GenerateGangstersPoints\", \"position\": [0, -60, 0]",
         "scenes/map1.json: GenerateGangstersPoints/Map1/FreePoint: at (-10, -60, 14), off the level (Level spans "
         "(-40, -9, -40) to (40, 9, 40))"},
        {"\"tag\": \"PlayerPosition\"", "\"tag\": \"PlayerPosition\", \"position\": [500, 0, 0]",
         "scenes/map1.json: PlayerPosition/Map1/PlayerPos0: at (500, 0, -30), off the level (Level spans (-40, -9, "
         "-40) to (40, 9, 40))"},
        // The game's own numbers. A zombie no hit hurts cannot be killed: the crystal always falls.
        {"\"defense\": 1,", "\"defense\": 0,",
         "resources/Enemies/Zombie1.template.json: Zombie1: ZombieQ.defense: must be from 0.01 to 10, got 0",
         "resources/Enemies/Zombie1.template.json"},
        // A first-person body that falls upwards leaves the level for good.
        {"\"clipMask\": -6145,", "\"clipMask\": -6145, \"gravity\": -1000000,",
         "resources/FPS/FPSPlayer.template.json: FPSPlayer/Player: FPSRigidBodyWalker.gravity: must be from 0 to 100, "
         "got -1e+06",
         "resources/FPS/FPSPlayer.template.json"},
        // A street that sends a car every frame.
        {"\"minSpawnTimeOut\": 6,", "\"minSpawnTimeOut\": -1e30,",
         "scenes/map3.json: World/TrafficNorth: SpawnPool.minSpawnTimeOut: must be from 0.5 to 3600, got -1e+30",
         "scenes/map3.json", "map3"},
        // A zombie phase with nothing to spawn waits for its count for ever.
        {"\"zombies1\": [{\"template\": \"Enemies/Zombie1\"}]", "\"zombies1\": []",
         "scenes/map1.json: LoadGame: LoadGame.game: resources/GamePlay.template.json: GamePlay/Games: "
         "ZombieQModeManager.zombies1: must hold at least 1 template, got none",
         "resources/GamePlay.template.json"},
        {"\"bosss\": [{\"template\": \"Enemies/Boss\"}]", "\"bosss\": []",
         "scenes/map1.json: LoadGame: LoadGame.game: resources/GamePlay.template.json: GamePlay/Games: "
         "ZombieQModeManager.bosss: must hold at least 1 template, got none",
         "resources/GamePlay.template.json"},
    };
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(engine::Files::assetDir(), assets, std::filesystem::copy_options::recursive);
    engine::Files::setAssetDir(assets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const std::filesystem::path file = assets / c.file;
        const std::string original = engine::Files::readFile(file).value_or("");
        std::string text = original;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        ASSERT_TRUE(engine::Files::writeFileAtomic(file, text));
        engine::Resources::clearCache();
        EXPECT_EQ(engine::AssetCheck::run().error, c.error);
        engine::LogCapture log;
        EXPECT_FALSE(engine::SceneManager::loadSceneNow(c.scene));
        EXPECT_TRUE(log.containsPart(c.error)) << (log.lines().empty() ? "" : log.lines().back().text);
        ASSERT_TRUE(engine::Files::writeFileAtomic(file, original));
    }
    engine::Files::setAssetDir({});
}

}  // namespace

#include "game/GameR.h"

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "game/GameSoundResR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"

// The root's start-up (creating the catalogues, the profile and the level
// manager, starting the service layer) starts every layer above this one, so
// it lives at the top, in modes/GameRStart.cpp; here is the state it fills.

int GameR::gameState = GameState::MENU;
std::shared_ptr<engine::SceneLoadOperation> GameR::async;
bool GameR::bSound = true;
float GameR::sensitivityValue = GameR::kDefaultLook;
float GameR::smoothSpeed = GameR::kDefaultLook;
float GameR::fov = 30;
float GameR::fovmin = 5;
float GameR::fovmax = 50;
std::unique_ptr<MapManagerR> GameR::mapManager;
std::unique_ptr<WeaponManagerR> GameR::weaponManager;
std::unique_ptr<PropManagerR> GameR::propManager;
std::unique_ptr<ModeManagerR> GameR::modeManager;
engine::Handle<GameSoundResR> GameR::gameSoundRes;
std::string GameR::menuScene = "UI2";

ZK_PROCESS_STATE_VALUES(GameR, GameR::gameState, GameR::async, GameR::bSound, GameR::sensitivityValue,
                        GameR::smoothSpeed, GameR::fov, GameR::fovmin, GameR::fovmax, GameR::mapManager,
                        GameR::weaponManager, GameR::propManager, GameR::modeManager, GameR::gameSoundRes,
                        GameR::menuScene);

namespace {
// A level scene is named "map" and its map number.
bool isLevelName(const std::string& name) {
    return name.size() > 3 && name.starts_with("map") && name.find_first_not_of("0123456789", 3) == std::string::npos;
}
}  // namespace

bool GameR::IsMenuScene(int buildIndex) {
    const auto& scenes = engine::SceneManager::buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) return false;
    return !isLevelName(scenes[static_cast<std::size_t>(buildIndex)]);
}

// From the loaded scene itself, which knows its name and build index: a click
// sound asks on every click, and the build list is a file.
bool GameR::InMenuScene() {
    const engine::Scene& scene = engine::World::current().activeScene();
    return scene.buildIndex >= 0 && !isLevelName(scene.name);
}

void GameR::SetSensitivityValue(float sv) {
    sensitivityValue = sv;
    SavePrefs::SetFloat("sensitivity", sv);
    SavePrefs::Flush();
}

void GameR::SetSmoothSpeed(float ss) {
    smoothSpeed = ss;
    SavePrefs::SetFloat("smoothSpeed", ss);
    SavePrefs::Flush();
}

void GameR::SaveLookSettings() {
    SavePrefs::SetFloat("sensitivity", sensitivityValue);
    SavePrefs::SetFloat("smoothSpeed", smoothSpeed);
    SavePrefs::Flush();
}

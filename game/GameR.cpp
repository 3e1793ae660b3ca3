#include "game/GameR.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Device.h"
#include "game/GameSoundResR.h"
#include "game/LevelDisplay.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"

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
std::function<void()> GameR::startServices;
std::function<bool()> GameR::createLevelRules;
std::function<void()> GameR::createStandIns;

ZK_PROCESS_STATE_VALUES(GameR, GameR::gameState, GameR::async, GameR::bSound, GameR::sensitivityValue,
                        GameR::smoothSpeed, GameR::fov, GameR::fovmin, GameR::fovmax, GameR::mapManager,
                        GameR::weaponManager, GameR::propManager, GameR::modeManager, GameR::gameSoundRes,
                        GameR::menuScene);

namespace {

// A whole decimal integer (surrounding blanks and a sign allowed), as the
// phone's side sends it.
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

void GameR::bind(engine::ClassBinder<GameR>& b) { b.method("AddCoins", &GameR::AddCoins); }

void GameR::onCreate() {
    if (startServices) startServices();
    engine::Device::setKeepAwake(true);
    // The settings' sound switch silences everything heard, the first-person
    // kit's steps, shots and impacts too, which play without asking it.
    world().system<engine::AudioSystem>().followSwitch(&bSound);
    createManagers();
    createProfile();
    engine::Object* games = world().findWithTag("Games");
    gameSoundRes = games ? games->getComponent<GameSoundResR>() : nullptr;
    if (InMenuScene()) menuScene = engine::SceneManager::activeSceneName();
}

void GameR::createManagers() {
    if (!mapManager) mapManager = std::make_unique<MapManagerR>();
    if (!weaponManager) weaponManager = std::make_unique<WeaponManagerR>();
    if (!propManager) propManager = std::make_unique<PropManagerR>();
    if (!modeManager) modeManager = std::make_unique<ModeManagerR>();
    // The look settings are read with the level manager, once per process.
    if (createLevelRules && createLevelRules()) {
        sensitivityValue = SavePrefs::GetFloat("sensitivity", GameR::kDefaultLook);
        smoothSpeed = SavePrefs::GetFloat("smoothSpeed", GameR::kDefaultLook);
    }
}

void GameR::createProfile() {
    if (PlayerR::profile) return;
    PlayerR::profile = std::make_unique<PlayerR>();
    PlayerR::profile->initPlayer();
    if (createStandIns) createStandIns();
}

void GameR::AddCoins(const std::string& coins) {
    PlayerR* player = PlayerR::profile.get();
    if (!player) {
        engine::Log::warning("AddCoins: no player profile yet");
        return;
    }
    const std::optional<int> amount = player->grantCoins(coins, "AddCoins");
    if (!amount) return;
    LevelDisplay& display = LevelDisplay::current();
    display.ShowMessage("Got " + std::to_string(*amount) + " Coins.");
    // In the menu the store's labels show the balance.
    if (InMenuScene()) display.RefreshPlayData();
}

ZK_REGISTER_COMPONENT(GameR)

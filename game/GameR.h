#pragma once
// The game root, a component of the menu scene "UI2". All of its state is
// static and lives for the whole process: the game-state number every screen
// and actor consults, the look settings, the scope field-of-view limits, the
// last scene-load operation and the singleton managers.
//
// Each creation of the root (every load of the menu scene) asks the SDK to
// start and registers the reward interface; the managers and the player
// profile are built only at the first one, then kept for the process. What
// the start-up starts above this layer (the service layer's game side, the
// level's rules) it reaches through the hooks the top of the game sets
// (modes/GameRStart.cpp).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/GameState.h"

namespace engine {
class SceneLoadOperation;
}
class GameSoundResR;
class MapManagerR;
class ModeManagerR;
class PropManagerR;
class WeaponManagerR;

class GameR : public engine::Component {
    ZK_COMPONENT(GameR, engine::Component)
public:
    static constexpr float kDefaultLook = 0.5f;  // both look settings before any is saved

    static int gameState;  // GameState
    // The last asynchronous scene load a selection screen started; the
    // progress screen reads it and opens its activation gate.
    static std::shared_ptr<engine::SceneLoadOperation> async;
    static bool bSound;
    static float sensitivityValue;
    static float smoothSpeed;
    static float fov;     // arm-model scope field of view, degrees
    static float fovmin;  // narrowest scope field of view, degrees
    static float fovmax;  // widest, degrees
    static std::unique_ptr<MapManagerR> mapManager;
    static std::unique_ptr<WeaponManagerR> weaponManager;
    static std::unique_ptr<PropManagerR> propManager;
    static std::unique_ptr<ModeManagerR> modeManager;
    static engine::Handle<GameSoundResR> gameSoundRes;
    // Each screen set has a menu scene of its own; a level goes back to the one
    // it was started from ("UI2", the classic set's, at start).
    static std::string menuScene;

    static void bind(engine::ClassBinder<GameR>& b);
    void onCreate() override;

    // The start-up's steps above this layer, set once by the top of the game:
    // `startServices` at every creation, first (the SDK, the package name, the
    // reward interface); `createLevelRules` after the catalogues, while no
    // level manager exists yet (true when it made one); `createStandIns` once
    // the profile is made.
    static std::function<void()> startServices;
    static std::function<bool()> createLevelRules;
    static std::function<void()> createStandIns;

    static void SetGameState(int gs) { gameState = gs; }
    // The loaded scene is a menu scene: one of the build list's scenes that is
    // not a level ("map" followed by the map number).
    static bool InMenuScene();
    static bool IsMenuScene(int buildIndex);
    static void SetSensitivityValue(float sv);  // saved
    static void SetSmoothSpeed(float ss);       // saved
    // Saves both look settings as they stand, in one write (a level load keeps them).
    static void SaveLookSettings();

    // A coin grant by method name from the phone's side: `coins` is a
    // decimal integer as text; anything else changes nothing.
    void AddCoins(const std::string& coins);

private:
    static void createManagers();
    static void createProfile();
};

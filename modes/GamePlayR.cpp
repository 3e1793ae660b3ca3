/*
 * Prepares a level in two steps and then sets it going. Creation collects the components found on
 * the object tagged "Games" into static handles; four of these are references, so an assignment
 * here changes the handle that the component's own class publishes. The first frame then gives the
 * catalogues their weapon, map and decoy templates and calls GameManagerR::StartGame.
 */
#include "modes/GamePlayR.h"

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "game/GameR.h"
#include "game/GameResR.h"
#include "game/GameSoundResPlayR.h"
#include "game/MapManagerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/GameManagerR.h"
#include "player/ArmR.h"
#include "player/EffectsManagerR.h"
#include "player/MoveR.h"
#include "player/PlayerRManager.h"

engine::Handle<GameSoundResPlayR> GamePlayR::gameSoundResPlay;
engine::Handle<GameResR>& GamePlayR::gameRes = GameResR::inLevel;
engine::Handle<MoveR>& GamePlayR::move = MoveR::inLevel;
engine::Handle<EffectsManagerR>& GamePlayR::effectsManager = EffectsManagerR::inLevel;
engine::Handle<ArmR>& GamePlayR::arm = ArmR::inLevel;

ZK_PROCESS_STATE_VALUES(GamePlayR, GamePlayR::gameSoundResPlay);

namespace {
constexpr float kFullHealth = 100;
}

void GamePlayR::onCreate() {
    // A starting value only: StartGame sets the health again, with the power of the selected armor
    // added.
    if (PlayerRManager::player) PlayerRManager::player->setBlood(kFullHealth);
    engine::Object* games = world().findWithTag("Games");
    gameSoundResPlay = games ? games->getComponent<GameSoundResPlayR>() : nullptr;
    gameRes = games ? games->getComponent<GameResR>() : nullptr;
    move = games ? games->getComponent<MoveR>() : nullptr;
    effectsManager = games ? games->getComponent<EffectsManagerR>() : nullptr;
    arm = games ? games->getComponentInChildren<ArmR>(true) : nullptr;  // on "Arms", inside the rig
}

void GamePlayR::onStart() {
    if (GameR::weaponManager && !bGame) {
        if (GameResR* res = gameRes.get()) {
            // The templates go in before StartGame, which creates the map and equips the gun
            // through these same managers.
            GameR::weaponManager->SetWeaponsPref(res->weapons);
            if (GameR::mapManager) GameR::mapManager->setMapsRref(res->maps);
            if (GameR::propManager) GameR::propManager->SetDecoyPref(res->decoy);
        }
        bGame = true;
        bStartGame = true;
    }
    if (bStartGame) {
        bStartGame = false;
        if (GameManagerR* gm = GameManagerR::instance.get()) gm->StartGame();
    }
}

ZK_REGISTER_COMPONENT(GamePlayR)

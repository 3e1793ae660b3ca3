#include "modes/GameManagerR.h"

#include <string>

#include "enemies/GangsterManagerS.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameStringR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "modes/NumericalModeManagers.h"
#include "player/PlayerRManager.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "modes/ZombieQModeManager.h"
#include "player/ArmR.h"
#include "player/ScreenScale.h"
#include "screens/PlayUI.h"
#include "screens/ShowMessage.h"

int GameManagerR::rewardCoins = 0;

ZK_PROCESS_STATE_VALUES(GameManagerR, GameManagerR::rewardCoins);

namespace {
constexpr std::string_view kYDKey = "YDSTR";
}  // namespace

GameManagerR::GameManagerR() : ydcount(SavePrefs::GetInt(kYDKey, 0)) {}

void GameManagerR::destroyTagged(std::initializer_list<std::string_view> tags) {
    engine::World* w = engine::World::currentOrNull();
    if (!w) return;
    for (std::string_view tag : tags)
        for (engine::Object* o : w->findAllWithTag(tag)) w->destroy(*o);
}

void GameManagerR::ClearAll() { destroyTagged({"GangstersDeath", "Gangsters", "Medical", "Zombie", "ZombieDeath"}); }
void GameManagerR::ClearEffect() { destroyTagged({"EF", "Egg"}); }
void GameManagerR::ClearMap() { destroyTagged({"MAP"}); }

void GameManagerR::AddYDCount() {
    ++ydcount;
    if (ydcount <= kYDCountSaveLimit) {
        SavePrefs::SetInt(kYDKey, ydcount);
        SavePrefs::Flush();
    }
}

void GameManagerR::StartGame() {
    rewardCoins = 0;
    // The mode starts the countdown below, and the countdown stops at once on an
    // ended level: the end flags of the previous level must go first.
    bGameOver = false;
    bWin = false;
    ClearAll();
    ClearEffect();
    ClearMap();
    if (GameR::mapManager) GameR::mapManager->CreateMap();
    if (GameR::modeManager) GameR::modeManager->CreateModeRoles();
    PlayerR* player = PlayerRManager::player.get();
    if (GameR::weaponManager) {
        GameR::weaponManager->EquipeCurSelectedGun();
        engine::Log::infof("GameR.weaponManager.getCurSelectedGun:", GameR::weaponManager->getCurSelectedGun());
    }

    float blood = kFullHealth;
    float spread = kBareHandsSpread;
    if (GameR::propManager) {
        if (const PropR* armor = GameR::propManager->getCurSelectedArmor(); armor && armor->count > 0)
            blood = kFullHealth + armor->power;
        if (const PropR* gloves = GameR::propManager->getCurSelectedGloves(); gloves && gloves->count > 0)
            spread = static_cast<float>(gloves->power);
    }
    ArmR::lSize = spread * player::screenXScale();
    if (GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode) {
        const int level = ZombieQModeManager::curSelectLevel;
        blood += NumericalZombieModeManager::getPlayerDefense(player ? player->level : 0, level);
        if (ShowMessage* m = ShowMessage::msg.get())
            m->showMsg(GameStringR::Fill(GameStringR::needKill, "$", ZombieQModeManager::LevelEnemies(level)));
    }
    if (player) player->setBlood(blood);
    engine::Log::infof("player blood:", blood);

    if (PlayUI* ui = PlayUI::playUIScript.get()) ui->ShowPlay(true);
    if (player) {
        engine::Log::infof("player.curSelectedGun", player->curSelectedGun);
        engine::Log::infof("player.curSelectedMainGun", player->curSelectedMainGun);
        engine::Log::infof("player.curSelectedSubGun", player->curSelectedSubGun);
    }
}

int GameManagerR::PlayerPosIndex(int chosenLevel, int posCount) {
    return GangsterManagerS::VantageIndex(chosenLevel, posCount);
}

int GameManagerR::PlayerPosIndex() { return GangsterManagerS::VantageIndex(); }

bool GameManagerR::IsLookDownPosition() { return GangsterManagerS::LookDownVantage(); }

void GameManagerR::SetPlayerPosition() {
    engine::World* w = engine::World::currentOrNull();
    if (!w || !GameR::mapManager) return;
    const int k = PlayerPosIndex();
    engine::Object* points = w->findWithTag("PlayerPosition");
    engine::Object* map = points ? points->findChild("Map" + std::to_string(GameR::mapManager->curMapIndex1)) : nullptr;
    engine::Object* pos = map ? map->findChild("PlayerPos" + std::to_string(k)) : nullptr;
    engine::Log::infof("PlayerPos", k);
    if (!pos) return;
    if (engine::Object* player = w->findWithTag("Player")) player->transform().setPosition(pos->transform().position());
    if (engine::Object* camera = w->findWithTag("FPSCamera")) camera->transform().setRotation(pos->transform().rotation());
}

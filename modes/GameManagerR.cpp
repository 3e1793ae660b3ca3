#include "modes/GameManagerR.h"

#include <string>

#include "enemies/GangsterManagerS.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/GameStringR.h"
#include "game/LevelDisplay.h"
#include "game/LevelState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/EliteQModeManager.h"
#include "modes/GangsterQModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "modes/ModeRoles.h"
#include "modes/NumericalModeManagers.h"
#include "modes/WaveRules.h"
#include "modes/ZombieQModeManager.h"
#include "player/ArmR.h"
#include "player/PlayerRManager.h"
#include "player/ScreenScale.h"

std::unique_ptr<GameManagerR> GameManagerR::instance;
int& GameManagerR::rewardCoins = LevelState::tally.rewardCoins;

ZK_PROCESS_STATE_VALUES(GameManagerR, GameManagerR::instance);

namespace {
constexpr std::string_view kYDKey = "YDSTR";

int curMode() { return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode; }

// The chosen level of the mode, as the tally keeps it (0: a mode without levels).
int chosenLevel(int mode) {
    switch (mode) {
        case GameMode::SniperMode: return GangsterManagerS::curSelectLevel;
        case GameMode::ZombieMode: return ZombieQModeManager::curSelectLevel;
        case GameMode::HostageRescue: return HostageRescueModeManager::curSelectLevel;
        case GameMode::BreakBomb: return BreakBombModeManager::curSelectLevel;
        default: return 0;
    }
}
}  // namespace

GameManagerR::GameManagerR() : ydcount(SavePrefs::GetInt(kYDKey, 0)) { LevelRules::set(this); }

GameManagerR::~GameManagerR() {
    if (&LevelRules::current() == this) LevelRules::set(nullptr);
}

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
    // The mode starts the countdown below, and the countdown stops at once on an
    // ended level: the last level's end and counts must go first.
    LevelState::Clear();
    LevelState::tally.level = chosenLevel(curMode());
    ClearAll();
    ClearEffect();
    ClearMap();
    if (GameR::mapManager) GameR::mapManager->CreateMap();
    if (GameR::modeManager) ModeRoles::Create(GameR::modeManager->curMode);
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
    if (curMode() == GameMode::ZombieMode && GameR::modeManager) {
        const int level = ZombieQModeManager::curSelectLevel;
        blood += NumericalZombieModeManager::getPlayerDefense(player ? player->level : 0, level);
        LevelDisplay::current().ShowMessage(
            GameStringR::Fill(GameStringR::needKill, "$", ZombieQModeManager::LevelEnemies(level)));
    }
    if (player) player->setBlood(blood);
    engine::Log::infof("player blood:", blood);

    LevelDisplay::current().ShowPlay();
    if (player) {
        engine::Log::infof("player.curSelectedGun", player->curSelectedGun);
        engine::Log::infof("player.curSelectedMainGun", player->curSelectedMainGun);
        engine::Log::infof("player.curSelectedSubGun", player->curSelectedSubGun);
    }
}

void GameManagerR::EndLevel(LevelEnd reason) {
    // Once per level: a late kill, a second death or the countdown after a
    // win change nothing.
    if (LevelState::over || reason == LevelEnd::None) return;
    LevelState::over = true;
    LevelState::won = reason == LevelEnd::Won;
    LevelState::reason = reason;
    // The end's own writes (the finished game, and what the result panel
    // saves) land in one save.
    SavePrefs::Transaction end;
    AddYDCount();
    // Out of GAMEPLAY, the level's input, the player's damage and the
    // enemies' thinking stop; the result panel keeps the state it sets.
    GameR::gameState = GameState::QGAMEOVER;
    LevelDisplay::current().ShowResult(reason);
}

void GameManagerR::EnemyDied(const EnemyDeath& death) {
    // The tally closes with the level: the end books it whole (before any ad),
    // so a late kill (a grenade still in the air) neither shows nor pays.
    if (LevelState::over) return;
    LevelTally& t = LevelState::tally;
    t.kills += 1;
    if (death.headShot) t.headShots += 1;
    // The kill's reward grows with the hits it took; terrorists and the sniper
    // mode's gangsters show it as it is earned.
    const int coins = NumericalZombieModeManager::rewardCoins(death.hits);
    t.rewardCoins += coins;
    if (death.showCoins) LevelDisplay::current().ShowCoins(coins);
    switch (curMode()) {
        case GameMode::SniperMode:
            if (GangsterManagerS* m = GangsterManagerS::gangsterManagerScript.get()) m->GangsterDied(death);
            break;
        case GameMode::CompetitiveMode:
        case GameMode::KnifeMode:
            if (GangsterQModeManager* m = GangsterQModeManager::gangsterQModeManager.get()) m->CheckQGangsters();
            break;
        case GameMode::EliteMode:
            if (EliteQModeManager* m = EliteQModeManager::eliteQModeManager.get()) m->CheckQAndC();
            break;
        case GameMode::ZombieMode:
            if (ZombieQModeManager* m = ZombieQModeManager::zombieQModeManager.get()) m->CheckQZombies();
            break;
        case GameMode::HostageRescue:
            if (HostageRescueModeManager* m = HostageRescueModeManager::hostageRescueModeManager.get())
                m->CheckQGangsters();
            break;
        case GameMode::BreakBomb:
            if (BreakBombModeManager* m = BreakBombModeManager::breakBombModeManager.get()) m->CheckQGangsters();
            break;
        default:
            // MixedMode has no manager: nothing follows a kill.
            break;
    }
}

void GameManagerR::HostageRescued() {
    if (HostageRescueModeManager* m = HostageRescueModeManager::hostageRescueModeManager.get()) m->CheckHostage();
}

bool GameManagerR::TakesAim() const { return BreakBombModeManager::TakesAim(); }

// The aimed goal is the hostage mode's hostage, or else the break-bomb mode's bomb.
bool GameManagerR::PlayerAimsAt(engine::Object* aimed) {
    return curMode() == GameMode::HostageRescue ? HostageRescueModeManager::PlayerAimsAt(aimed)
                                                : BreakBombModeManager::PlayerAimsAt(aimed);
}

void GameManagerR::PlayerStopsAiming() { BreakBombModeManager::PlayerStopsAiming(); }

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
    if (engine::Object* camera = w->findWithTag("FPSCamera"))
        camera->transform().setRotation(pos->transform().rotation());
}

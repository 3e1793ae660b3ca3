#include "game/GameR.h"

#include <charconv>
#include <limits>
#include <optional>

#include "bridge/GameImp.h"
#include "bridge/GameZk.h"
#include "bridge/SDKImp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/io/Device.h"
#include "game/GameSoundResR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "modes/GameManagerR.h"
#include "player/PlayerRManager.h"
#include "screens/ShowMessage.h"
#include "screens/Store.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"  // SDKMgr.h reads AdMgr inline

// The game root's start-up: it starts the service layer, registers the reward
// interface and creates the process's singletons, the level manager and the
// player profile among them, so it sits above every folder it starts. The
// root's state and its scene tests are in game/GameR.cpp.

using engine::Log;

namespace {

constexpr const char* kPackageName = "com.vornhold.sniper3d";

// The one PlayerRManager not on any scene object: it gives the profile a
// controller with default values until a level's controller registers.
std::unique_ptr<PlayerRManager> standInManager;

// A whole decimal integer (surrounding blanks and a sign allowed), as the
// phone's side sends it.
std::optional<int> parseAmount(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;  // "+-5" is no number
    }
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Balance plus a grant, held at the int range instead of wrapping round.
int addClamped(int balance, int amount) {
    long long sum = static_cast<long long>(balance) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// The SDK keeps the callback object it was started with for the process, so
// this one lives as long: it has no state, and the process reset leaves it.
std::unique_ptr<SDKImp> sdkCallbacks;

// Asked at every menu load; the facade starts the SDK once per process and
// ignores the later requests.
void startSdk() {
    if (!sdkCallbacks) sdkCallbacks = std::make_unique<SDKImp>();
    ZkSDK::SDKMgr::Instance().InitSDK(sdkCallbacks.get(), true, platform::AdSize::Banner(),
                                      platform::AdPosition::Bottom);
}

}  // namespace

std::unique_ptr<GameManagerR> GameR::gameManager;

ZK_PROCESS_STATE_VALUES(GameRStart, GameR::gameManager, standInManager);

void GameR::bind(engine::ClassBinder<GameR>& b) { b.method("AddCoins", &GameR::AddCoins); }

void GameR::onCreate() {
    startSdk();
    engine::Device::setKeepAwake(true);
    // The settings' sound switch silences everything heard, the first-person
    // kit's steps, shots and impacts too, which play without asking it.
    world().system<engine::AudioSystem>().followSwitch(&bSound);
    GameZk::packageName = kPackageName;
    GameInterface::SetInterface(std::make_unique<GameImp>());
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
    if (!gameManager) {
        gameManager = std::make_unique<GameManagerR>();
        sensitivityValue = SavePrefs::GetFloat("sensitivity", GameR::kDefaultLook);
        smoothSpeed = SavePrefs::GetFloat("smoothSpeed", GameR::kDefaultLook);
    }
}

void GameR::createProfile() {
    if (PlayerRManager::player) return;
    PlayerRManager::player = std::make_unique<PlayerR>();
    PlayerRManager::player->initPlayer();
    standInManager = std::make_unique<PlayerRManager>();
    PlayerRManager::Register(standInManager.get());
}

void GameR::AddCoins(const std::string& coins) {
    const std::optional<int> amount = parseAmount(coins);
    if (!amount) {
        Log::warningf("AddCoins: not a whole number of coins: \"", coins, "\"");
        return;
    }
    PlayerR* player = PlayerRManager::player.get();
    if (!player) {
        Log::warning("AddCoins: no player profile yet");
        return;
    }
    player->setCoins(addClamped(player->coins(), *amount));
    if (ShowMessage::msg) ShowMessage::msg->showMsg("Got " + std::to_string(*amount) + " Coins.");
    if (InMenuScene() && Store::storeScript)
        Store::storeScript->UpdateStore();
}

ZK_REGISTER_COMPONENT(GameR)

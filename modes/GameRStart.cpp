// The game root's start-up steps above the data layer: the service layer's
// game side (the SDK with its callbacks, the package name, the reward
// interface), the level manager and the player's stand-in controller. The
// root (game/GameR.cpp) runs them through the hooks set here, in the order
// its creation sequence gives.
#include <memory>

#include "bridge/GameImp.h"
#include "bridge/GameInterface.h"
#include "bridge/GameZk.h"
#include "bridge/SDKImp.h"
#include "engine/core/ProcessState.h"
#include "game/GameR.h"
#include "game/PlayerR.h"
#include "modes/GameManagerR.h"
#include "player/PlayerRManager.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"  // SDKMgr.h reads AdMgr inline

namespace {

constexpr const char* kPackageName = "com.vornhold.sniper3d";

// The one PlayerRManager not on any scene object: it gives the profile a
// controller with default values until a level's controller registers.
std::unique_ptr<PlayerRManager> standInManager;

// The SDK keeps the callback object it was started with for the process, so
// this one lives as long: it has no state, and the process reset leaves it.
std::unique_ptr<SDKImp> sdkCallbacks;

// Asked at every menu load; the facade starts the SDK once per process and
// ignores the later requests.
void startServices() {
    if (!sdkCallbacks) sdkCallbacks = std::make_unique<SDKImp>();
    ZkSDK::SDKMgr::Instance().InitSDK(sdkCallbacks.get(), true, platform::AdSize::Banner(),
                                      platform::AdPosition::Bottom);
    GameZk::packageName = kPackageName;
    GameInterface::SetInterface(std::make_unique<GameImp>());
}

bool createLevelRules() {
    if (GameManagerR::instance) return false;
    GameManagerR::instance = std::make_unique<GameManagerR>();
    return true;
}

void createStandIns() {
    standInManager = std::make_unique<PlayerRManager>();
    PlayerRManager::Register(standInManager.get());
}

[[maybe_unused]] const bool hooked = [] {
    GameR::startServices = startServices;
    GameR::createLevelRules = createLevelRules;
    GameR::createStandIns = createStandIns;
    return true;
}();

}  // namespace

ZK_PROCESS_STATE_VALUES(GameRStart, standInManager);

/*
 * Turns game events and button presses into ad, SDK and Android calls, with a guard for the editor
 * and test mode. State changes share one hook that records the state, logs it, and then either
 * hands the continuation to the ad layer or runs it itself. The link calls read their address from
 * a Java class at the time of the press, and failures there end as log lines.
 */
#include "bridge/GameManager.h"

#include <exception>

#include "bridge/Ads.h"
#include "bridge/AdsManager.h"
#include "bridge/ConsentAdmob.h"
#include "bridge/GameZk.h"
#include "bridge/HostCall.h"
#include "bridge/LogsZk.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "platform/android/AndroidJava.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"  // SDKMgr.h reads AdMgr inline
#include "zksdk/config/SDKConfig.h"
#include "zksdk/tools/SdkTools.h"

using engine::Log;

bool GameManager::bTestMode = false;

ZK_PROCESS_STATE_VALUES(GameManager, GameManager::bTestMode);

namespace {
constexpr const char* kAdsIdClass = "zk.zksdk.ads.AdsId";

// A state-change hook: the state and the line first, then the ad or, guarded, the continuation at once.
void hook(int state, const char* line, GameManager::Action action, bool noAdZk) {
    // Written even when guarded, because ZkAds chooses its buttons by this state on each GUI pass.
    GameZk::gameState = state;
    Log::info(line);
    if (GameManager::Guarded()) {
        // Calling an empty std::function throws, so a hook without a continuation is let through
        // here.
        if (action) action();
        return;
    }
    if (noAdZk) AdsManager::ShowFullAdsNoAdZk(std::move(action));
    else AdsManager::ShowFullAds(std::move(action), true);
}

// Opens the URL of a static string field of the maker's id class.
void openIdUrl(const char* field) {
    try {
        ZkSDK::Tools::SdkTools::OpenUrl(platform::AndroidJava::current()->getStaticString(kAdsIdClass, field));
    } catch (const std::exception& e) {
        Log::error(std::string("GameManager: ") + field + ": " + e.what());
    }
}
}  // namespace

bool GameManager::Guarded() { return engine::Device::isEditor() || bTestMode; }

void GameManager::RateGame() {
    if (Guarded()) return;
    ZkSDK::SDKMgr::Rate(ZkSDK::Config::SDKConfig::PackageName());
}

void GameManager::ShareOther() {
    if (Guarded()) return;
    // Set before the share sheet covers the game, so the setting is already in place when the
    // player comes back.
    AdsManager::SetResumeAd(false);
    HostCall::ShareOther();
}

void GameManager::OpenDownload(const std::string& pName) {
    if (Guarded()) return;
    AdsManager::SetResumeAd(false);
    HostCall::OpenDownload(pName);
}

void GameManager::ShowLeaderboardsRequested() {
    if (Guarded()) return;
    AdsManager::SetResumeAd(false);
    HostCall::ShowLeaderboardsRequested();
}

void GameManager::ShowAchievementsRequested() {
    if (Guarded()) return;
    AdsManager::SetResumeAd(false);
    HostCall::ShowAchievementsRequested();
}

void GameManager::submitScore(const std::string& lbItem, long long score) {
    if (Guarded()) {
        Log::info("submitScore:" + std::to_string(score));
        return;
    }
    HostCall::submitScore(lbItem, score);
}

void GameManager::unlockAchievement(const std::string& amItem) {
    if (Guarded()) return;
    HostCall::unlockAchievement(amItem);
}

void GameManager::OpenPrivateURL() {
    if (Guarded()) {
        LogsZk::Log("OpenPrivateURL");
        return;
    }
    try {
        auto java = platform::AndroidJava::current();
        java->newObject(ConsentAdmob::kPluginClass);
        // In the EEA the dialog takes the place of the web page, and the return skips the link.
        // When the flag is false, or one of these calls throws, control goes on to the link below,
        // so the press still leads to the privacy page.
        if (java->getStaticBool(ConsentAdmob::kPluginClass, "isLocationInEea")) {
            java->callStatic(Ads::adsManagerClass, "showConsentDialog");
            return;
        }
    } catch (const std::exception& e) {
        Log::error(std::string("GameManager: OpenPrivateURL: ") + e.what());
    }
    openIdUrl("privacyPolicyUrl");
}

void GameManager::OpenTermsOfUse() {
    if (Guarded()) {
        LogsZk::Log("OpenTermsOfUse");
        return;
    }
    openIdUrl("termsOfuseUrl");
}

void GameManager::GameStart() {
    // Asks for no ad, so it needs neither a continuation nor the guard.
    GameZk::gameState = GameStateZk::MENU;
    Log::info("Zk++GameStart");
}
// For example, LoadGame sets the state to GAMEPLAY and logs its line; in test mode the action has
// run before LoadGame returns, otherwise it is moved to AdsManager::ShowFullAds.
void GameManager::LoadGame(Action action) { hook(GameStateZk::GAMEPLAY, "Zk++LoadGame", std::move(action), false); }
void GameManager::GamePause(Action action) { hook(GameStateZk::PAUSE, "Zk++GamePause", std::move(action), false); }
void GameManager::GameOver(Action action) { hook(GameStateZk::GAMEOVER, "Zk++GameOver", std::move(action), false); }
void GameManager::BackMenu(Action action) { hook(GameStateZk::MENU, "Zk++ExitMenu", std::move(action), false); }
// The last argument picks the ad call: leaving the game and asking for more games go through
// ShowFullAdsNoAdZk, the four hooks above through ShowFullAds.
void GameManager::ExitGame(Action action) { hook(GameStateZk::EXIT, "Zk++ExitGame", std::move(action), true); }
void GameManager::MoreGame(Action action) { hook(GameStateZk::MORE, "Zk++MoreGame", std::move(action), true); }

void GameManager::SetGameState(int gs) { GameZk::gameState = gs; }
void GameManager::SetPackage(const std::string& pn) { GameZk::packageName = pn; }

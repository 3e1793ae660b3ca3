/*
 * Fixture for tests that run the game against the test's own Android, ad, consent and Java
 * clients. SetUp clears what an earlier test left in the process, then installs the clients; a
 * test picks their behaviour with useScenario, starts the game with startGameWithAds and reads
 * back the recorded calls with callsOf.
 */
#include "BridgeTest.h"

#include "engine/core/ProcessState.h"
#include "game/PlayerR.h"
#include "player/PlayerRManager.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/config/SDKConfig.h"
#include "zksdk/tools/MainThreadDispatcher.h"

namespace bridgetest {

namespace {
// Queued main-thread work and held-back analytics are dropped first, so none of it runs against
// freshly reset state.
void resetProcess() {
    ZkSDK::Tools::MainThreadDispatcher::discardPending();
    ZkSDK::Analytics::Analytics::DiscardHeldBack();
    engine::ProcessState::resetAll();
    platform::PackageThread::resetClock();
    ZkSDK::Config::SDKConfig::IsTest = false;
}
}  // namespace

void BridgeTest::SetUp() {
    GameTest::SetUp();
    resetProcess();
    platform::AndroidHost::install(android);
    platform::MobileAdsClient::install(mobileAds);
    platform::VideoAdsClient::install(videoAds);
    platform::ConsentDialogs::install(consent);
    platform::AndroidJava::install(java);
    log.emplace();
}

void BridgeTest::TearDown() {
    log.reset();
    // The game is torn down while the clients are still installed, so calls it makes on its way
    // out still reach them.
    GameTest::TearDown();
    resetProcess();
    platform::AndroidHost::install(nullptr);
    platform::MobileAdsClient::install(nullptr);
    platform::VideoAdsClient::install(nullptr);
    platform::ConsentDialogs::install(nullptr);
    platform::AndroidJava::install(nullptr);
}

void BridgeTest::useScenario(const platform::AdScenario& s) {
    mobileAds->setScenario(s);
    videoAds->setScenario(s);
    consent->setScenario(s);
    java->setScenario(s);
}

void BridgeTest::startGameWithAds() {
    createRoot();
    advance(0.5f);  // the network is up
    advance(0.1f);  // its completion reaches the main thread: the first requests
    advance(0.5f);  // they fill
}

int BridgeTest::coins() const { return PlayerRManager::player ? PlayerRManager::player->coins() : -1; }

std::vector<std::string> BridgeTest::callsOf(const platform::CallScript& s, std::string_view prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // an empty prefix keeps every call.
    for (const auto& c : s.calls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

}  // namespace bridgetest

/*
 * Sets up the scripted ad packages that answer a run's ad requests, drives their clock from the
 * world, and reports what they showed. Installing a scenario replaces the process's current
 * clients and refreshes two pointers kept here, from which adsRecord() takes its counts.
 * followWorldTime() puts in the default scenario only when no mobile client is held, so one chosen
 * earlier by useAdsScenario() stays.
 */
#include "AdsOption.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "CommandLine.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/io/Files.h"
#include "platform/AdScenario.h"
#include "platform/AdScenarioFile.h"
#include "platform/PackageThread.h"
#include "platform/mobileads/ScriptedMobileAds.h"
#include "platform/videoads/ScriptedVideoAds.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/ad/InterstitialManager.h"

namespace app {

namespace {

// Moves the stand-ins' clock with the world's real time, at the start of each frame.
class StandInTime : public engine::System {
public:
    explicit StandInTime(engine::World& world) : world_(world) {}
    // The unscaled step keeps the packages answering at real speed when the game's own time is
    // slowed or stopped.
    void beginFrame() override { platform::PackageThread::advance(world_.clock().unscaledDeltaTime); }

private:
    engine::World& world_;
};

// Both stay null until install() runs, and a failed cast leaves null too, so readers test them
// first.
std::shared_ptr<platform::ScriptedMobileAds> mobile;
std::shared_ptr<platform::ScriptedVideoAds> video;

void install(const platform::AdScenario& s) {
    platform::installAdStandIns(s);
    // Read back only after installAdStandIns(), which is what makes the scripted clients current.
    mobile = std::dynamic_pointer_cast<platform::ScriptedMobileAds>(platform::MobileAdsClient::current());
    video = std::dynamic_pointer_cast<platform::ScriptedVideoAds>(platform::VideoAdsClient::current());
}

}  // namespace

bool useAdsScenario(const std::string& scenario) {
    std::filesystem::path path = scenario;
    std::error_code ec;
    // A path wins over a name: with a file called "fail" in the working directory, "fail" means
    // that file and not assets/ads/fail.json. The error_code form turns an unreadable path into a
    // plain false instead of an exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::filesystem::path named = engine::Files::assetDir() / "ads" / (scenario + ".json");
        if (!std::filesystem::is_regular_file(named, ec)) {
            std::fprintf(stderr,
                         "zkgame: --ads: no scenario file '%s'; give a path, or a scenario of assets/ads/: %s\n",
                         scenario.c_str(), assetNames("ads").c_str());
            return false;
        }
        path = named;
    }
    try {
        // The file is read in full before install() is entered, so a DataError leaves the clients
        // as they were.
        install(platform::AdScenarioFile::read(path));
        return true;
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "zkgame: --ads: %s\n", e.what());
        return false;
    }
}

void followWorldTime(engine::World& world) {
    if (!mobile) install(platform::AdScenario::Default());
    world.system<StandInTime>();
}

std::string adsRecord() {
    // Ads that opened on the screen: a show that failed, never answered or
    // answered after the run ended was never seen.
    const int interstitial =
        (mobile ? mobile->opened(platform::MobileAdKind::Interstitial) : 0) + (video ? video->opened(true) : 0);
    // The video client tells the kinds apart by a flag: true counted interstitials above, false
    // counts rewarded ads here.
    const int rewarded =
        (mobile ? mobile->opened(platform::MobileAdKind::Rewarded) : 0) + (video ? video->opened(false) : 0);
    return "ads: interstitial shown=" + std::to_string(interstitial) + " rewarded shown=" + std::to_string(rewarded) +
           " banner=" + (mobile && mobile->bannerVisible() ? "on screen" : "off");
}

std::string interstitialResult() {
    const ZkSDK::Ad::AdMgr* ads = ZkSDK::SDKMgr::Instance().AdMgr();
    const ZkSDK::Ad::InterstitialManager* m = ads ? ads->InterstitialManager() : nullptr;
    if (!m) return "none";
    // Asked before the last result, so a request still open is not reported by a stored outcome.
    if (m->IsWaiting()) return "still waiting";
    return ZkSDK::Ad::wordOf(m->LastShowResult());
}

}  // namespace app

#pragma once
// The headless video-ad network: answers start-up, loads and shows as its
// AdScenario says, on a PackageThread of its own ("video-ads"), and records
// "initialize <gameId> test=<0|1> perPlacement=<0|1>", "load <placement>",
// "show <placement>". Loads of the interstitial kind are the placements whose
// name holds "Interstitial"; the others are rewarded. A show: Fill starts it
// and completes it COMPLETED after `watch` seconds; Skip completes SKIPPED;
// Click taps it once before it completes; Fail reports a show failure; Never
// leaves it playing. A show of a placement that has not loaded fails NOT_READY.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/AdScenario.h"
#include "platform/CallScript.h"
#include "platform/PackageThread.h"
#include "platform/videoads/VideoAds.h"

namespace platform {

class ScriptedVideoAds : public VideoAdsClient {
public:
    explicit ScriptedVideoAds(AdScenario scenario = AdScenario::Default());

    void setScenario(const AdScenario& scenario);
    CallScript& record() { return *script_; }
    // How many ads of the interstitial (or else rewarded) placements started
    // on the screen (a show that fails or never answers starts nothing).
    int opened(bool interstitial) const;

    void Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad,
                    std::weak_ptr<VideoAdsInitializationListener> listener) override;
    void Load(const std::string& placementId, std::weak_ptr<VideoAdsLoadListener> listener) override;
    void Show(const std::string& placementId, std::weak_ptr<VideoAdsShowListener> listener) override;

private:
    struct Shared {
        mutable std::mutex mutex;
        AdScenario scenario;
        int starts = 0;
        std::map<bool, int> loads, shows, opened;  // by "is interstitial"
        std::map<std::string, bool> ready;         // placement → loaded and not shown
    };
    std::shared_ptr<CallScript> script_ = std::make_shared<CallScript>();
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::shared_ptr<PackageThread> thread_ = std::make_shared<PackageThread>("video-ads");
};

}  // namespace platform

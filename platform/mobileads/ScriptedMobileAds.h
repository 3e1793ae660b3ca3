#pragma once
// The headless mobile-ad network: answers start-up, loads and shows as its
// AdScenario says, on a PackageThread of its own ("mobile-ads"), and records
// what it was asked ("initialize", "load <kind> <unit> [npa=1]", "show ...",
// "hide ...", "destroy ..."). Show answers: Fill opens the ad, records an
// impression and a paid event, grants the reward (rewarded ads) and closes it
// after `watch` seconds; Skip opens and closes without a reward; Fail reports
// a failed show with the code; Never leaves it open.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/HandOffQueue.h"
#include "platform/AdScenario.h"
#include "platform/CallScript.h"
#include "platform/PackageThread.h"
#include "platform/mobileads/MobileAds.h"

namespace platform {

class ScriptedMobileAds : public MobileAdsClient, public std::enable_shared_from_this<ScriptedMobileAds> {
public:
    explicit ScriptedMobileAds(AdScenario scenario = AdScenario::Default());
    ~ScriptedMobileAds() override;

    void setScenario(const AdScenario& scenario);
    CallScript& record() { return *script_; }
    // The request of the last load of a kind, when there was one.
    AdRequest lastRequest(MobileAdKind kind) const;
    // The banner views made so far and whether each is on screen.
    bool bannerVisible() const;
    // How many full-screen ads of a kind opened on the screen (a show that
    // fails or never answers opens nothing).
    int opened(MobileAdKind kind) const;

    void initialize(std::function<void()> onInitComplete) override;
    std::shared_ptr<MobileAd> newInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<MobileAd> newRewardedAd(const std::string& adUnitId) override;
    std::shared_ptr<MobileAd> newBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void executeOnMainThread(std::function<void()> action) override;
    void update() override;
    // The stand-in serves ads by scenario only: recorded, and there is no suite.
    bool openMediationTestSuite() override;

private:
    class Ad;
    friend class Ad;
    struct Shared {
        mutable std::mutex mutex;
        AdScenario scenario;
        int loads[3] = {0, 0, 0};
        int shows[3] = {0, 0, 0};
        int opened[3] = {0, 0, 0};
        int starts = 0;
        AdRequest lastRequest[3];
        std::weak_ptr<Ad> visibleBanner;
    };
    std::shared_ptr<MobileAd> make(MobileAdKind kind, const std::string& unit);
    // What the package hands to the main thread (executeOnMainThread), run by update().
    engine::HandOffQueue<std::function<void()>> mainQueue_;
    std::vector<std::function<void()>> mainWork_;

    std::shared_ptr<CallScript> script_ = std::make_shared<CallScript>();
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    // Shared with the ad objects, which may outlive the client.
    std::shared_ptr<PackageThread> thread_ = std::make_shared<PackageThread>("mobile-ads");
};

}  // namespace platform

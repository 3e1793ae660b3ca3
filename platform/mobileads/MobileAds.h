#pragma once
// The mobile-ad network's client package: start-up with a completion, one ad
// object per request (banner view, interstitial, rewarded ad), requests with
// extras, and the package's own executor onto the app's main thread.
//
// Every listener of an ad object and the start-up completion are called on
// the package's own thread; executeOnMainThread queues an action that the
// package runs on the main thread at its next update(), which the host calls
// once per frame. Ad objects are created, loaded, shown, hidden and destroyed
// on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Installed.h"
#include "platform/mobileads/AdSize.h"

namespace platform {

// A failed load or show: the package's error code and its text.
struct AdError {
    // The package's codes.
    static constexpr int ERROR_CODE_INTERNAL_ERROR = 0;
    static constexpr int ERROR_CODE_INVALID_REQUEST = 1;
    static constexpr int ERROR_CODE_NETWORK_ERROR = 2;
    static constexpr int ERROR_CODE_NO_FILL = 3;

    int code = ERROR_CODE_INTERNAL_ERROR;
    std::string message;
};

// One ad request: key-value extras the network reads ("npa" = "1": serve
// non-personalised ads only).
struct AdRequest {
    std::map<std::string, std::string> extras;
    AdRequest& addExtra(const std::string& key, std::string value) {
        extras[key] = std::move(value);
        return *this;
    }
};

// The revenue of one paid event.
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode = "USD";
};

// What a rewarded ad grants once watched.
struct RewardItem {
    std::string type = "coins";
    double amount = 1;
};

// The events of one ad object; an empty member is not called.
struct AdListener {
    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void(const AdError&)> onAdFailedToShow;  // full-screen ads
    std::function<void()> onAdDidRecordImpression;         // full-screen ads
    std::function<void(const AdValue&)> onPaidEvent;
    std::function<void(const RewardItem&)> onUserEarnedReward;  // rewarded ads
};

enum class MobileAdKind { Banner, Interstitial, Rewarded };

// One network ad object for one ad unit id.
class MobileAd {
public:
    virtual ~MobileAd() = default;
    virtual MobileAdKind kind() const = 0;
    virtual const std::string& adUnitId() const = 0;
    // Replaces the listener; events of an earlier load then go to the new one.
    virtual void setListener(AdListener listener) = 0;
    virtual void loadAd(const AdRequest& request) = 0;
    // A loaded full-screen ad that has not been shown yet.
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // Banners only; nothing for full-screen ads.
    virtual void hide() = 0;
    // Frees the object (banners and interstitials; the rewarded object has
    // none to call): no further events.
    virtual void destroy() = 0;
};

class MobileAdsClient {
public:
    virtual ~MobileAdsClient() = default;
    // Starts the network; onInitComplete is called once, on the package's thread.
    virtual void initialize(std::function<void()> onInitComplete) = 0;
    virtual std::shared_ptr<MobileAd> newInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<MobileAd> newRewardedAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<MobileAd> newBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    // Any thread: runs `action` on the main thread at the next update().
    virtual void executeOnMainThread(std::function<void()> action) = 0;
    // Main thread, once per frame: runs the queued actions in order.
    virtual void update() = 0;
    // Opens the package's mediation test suite over the game; false when the
    // package has none.
    virtual bool openMediationTestSuite() = 0;

    static std::shared_ptr<MobileAdsClient> current() { return Installed<MobileAdsClient>::get(); }
    static void install(std::shared_ptr<MobileAdsClient> c) { Installed<MobileAdsClient>::install(std::move(c)); }
    static std::shared_ptr<MobileAdsClient> makeDefault();
};

}  // namespace platform

/*
 * Simulates the ad network: loads, shows and start-up take their outcomes in turn from the
 * scenario's answer lists, and the resulting events are posted to a PackageThread. Ad objects
 * share the scenario, the counters and the last requests with the client, while each guards its
 * own listener and flags with its own mutex. A full-screen ad goes from load to one show and then
 * needs another load; a banner becomes visible by loading. Actions for the main thread wait in a
 * separate queue until update() drains it.
 */
#include "platform/mobileads/ScriptedMobileAds.h"

#include <exception>

namespace platform {

namespace {
constexpr const char* kindWord(MobileAdKind k) {
    switch (k) {
        case MobileAdKind::Banner: return "banner";
        case MobileAdKind::Interstitial: return "interstitial";
        case MobileAdKind::Rewarded: return "rewarded";
    }
    return "?";
}
const AnswerList& loads(const AdScenario& s, MobileAdKind k) {
    switch (k) {
        case MobileAdKind::Banner: return s.mobile.banner;
        case MobileAdKind::Interstitial: return s.mobile.interstitial;
        case MobileAdKind::Rewarded: break;
    }
    // Rewarded leaves the switch and returns here, so the function has a result on every path.
    return s.mobile.rewarded;
}
const AnswerList& shows(const AdScenario& s, MobileAdKind k) {
    switch (k) {
        case MobileAdKind::Banner: return s.mobile.bannerShow;
        case MobileAdKind::Interstitial: return s.mobile.interstitialShow;
        case MobileAdKind::Rewarded: break;
    }
    return s.mobile.rewardedShow;
}
AdError errorOf(const ScriptedAnswer& a) {
    // A timeout has a fixed network error; the scenario's own code and message count only for
    // other failures.
    if (a.kind == ScriptedAnswer::Kind::TimeOut) return {AdError::ERROR_CODE_NETWORK_ERROR, "Request timed out."};
    return {a.code, a.message};
}
}  // namespace

// One ad object, which must be owned by a shared_ptr because later() relies on weak_from_this().
// Its mutex and the shared one are taken one after the other, never nested, so no lock order has
// to be kept between them.
class ScriptedMobileAds::Ad : public MobileAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(std::shared_ptr<Shared> shared, std::shared_ptr<CallScript> script, std::shared_ptr<PackageThread> thread,
       MobileAdKind kind, std::string unit)
        : shared_(std::move(shared)),
          script_(std::move(script)),
          thread_(std::move(thread)),
          kind_(kind),
          unit_(std::move(unit)) {}

    MobileAdKind kind() const override { return kind_; }
    const std::string& adUnitId() const override { return unit_; }
    void setListener(AdListener listener) override {
        std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
    }
    bool isLoaded() const override {
        std::lock_guard lock(mutex_);
        return loaded_ && !destroyed_;
    }

    void loadAd(const AdRequest& request) override {
        std::string detail = std::string(kindWord(kind_)) + " " + unit_;
        for (const auto& [k, v] : request.extras) detail += " " + k + "=" + v;
        script_->enter("load", detail);
        ScriptedAnswer a;
        {
            std::lock_guard lock(shared_->mutex);
            const int k = static_cast<int>(kind_);
            // The counter belongs to the ad kind, not to the object. If one interstitial has
            // loaded once, the first load of a second interstitial takes answer 1, not answer 0.
            a = loads(shared_->scenario, kind_).at(shared_->loads[k]++);
            shared_->lastRequest[k] = request;
        }
        switch (a.kind) {
            case ScriptedAnswer::Kind::Never: return;
            case ScriptedAnswer::Kind::Fail:
            case ScriptedAnswer::Kind::TimeOut: {
                const AdError e = errorOf(a);
                later(a.delay, [e](Ad& ad) { ad.emit(&AdListener::onAdFailedToLoad, e); });
                return;
            }
            // Every remaining answer kind counts as a successful load.
            default:
                later(a.delay, [](Ad& ad) {
                    {
                        std::lock_guard lock(ad.mutex_);
                        // Set before onAdLoaded is emitted, so a listener that calls show()
                        // straight away finds the ad ready.
                        ad.loaded_ = true;
                    }
                    // A banner view is put on screen by the package as soon as it has loaded.
                    if (ad.kind_ == MobileAdKind::Banner) ad.setVisible(true);
                    ad.emit(&AdListener::onAdLoaded);
                    if (ad.kind_ == MobileAdKind::Banner) ad.emit(&AdListener::onPaidEvent, AdValue{1200, "USD"});
                });
        }
    }

    void show() override {
        script_->enter("show", std::string(kindWord(kind_)) + " " + unit_);
        if (kind_ == MobileAdKind::Banner) {
            // Showing a banner that hasn't loaded does nothing here; the load itself will make it
            // visible.
            if (isLoaded()) setVisible(true);
            return;
        }
        bool ready;
        ScriptedAnswer a;
        {
            std::lock_guard lock(mutex_);
            // Readiness is read and cleared under one lock, so of two shows after a single load
            // only the first succeeds. The ad is used up even if the scenario then makes the show
            // fail or never answer.
            ready = loaded_ && !destroyed_;
            loaded_ = false;  // a full-screen ad is shown once
        }
        {
            std::lock_guard lock(shared_->mutex);
            // An answer is taken even when the ad isn't ready, so an early show moves the scenario
            // on to its next entry.
            a = shows(shared_->scenario, kind_).at(shared_->shows[static_cast<int>(kind_)]++);
        }
        if (!ready) {
            // Posted with no delay rather than emitted directly, so the listener still hears of
            // the failure on the package's thread and not from inside show().
            later(0, [](Ad& ad) {
                ad.emit(&AdListener::onAdFailedToShow,
                        AdError{AdError::ERROR_CODE_INTERNAL_ERROR, "The ad is not ready."});
            });
            return;
        }
        using K = ScriptedAnswer::Kind;
        switch (a.kind) {
            case K::Never: return;
            case K::Fail:
            case K::TimeOut: {
                const AdError e = errorOf(a);
                later(a.delay, [e](Ad& ad) { ad.emit(&AdListener::onAdFailedToShow, e); });
                return;
            }
            default: break;
        }
        // Skip closes the ad as usual but grants no reward.
        const bool rewarded = kind_ == MobileAdKind::Rewarded && a.kind != K::Skip;
        later(a.delay, [](Ad& ad) {
            {
                std::lock_guard lock(ad.shared_->mutex);
                ++ad.shared_->opened[static_cast<int>(ad.kind_)];
            }
            ad.emit(&AdListener::onAdOpening);
            ad.emit(&AdListener::onAdDidRecordImpression);
            ad.emit(&AdListener::onPaidEvent, AdValue{5000, "USD"});
        });
        // Timed from the show() call, not from the opening. With delay 1 and watch 5 the ad opens
        // after one second, and the reward and the close follow after six, reward first.
        later(a.delay + a.watch, [rewarded](Ad& ad) {
            if (rewarded) ad.emit(&AdListener::onUserEarnedReward, RewardItem{});
            ad.emit(&AdListener::onAdClosed);
        });
    }

    void hide() override {
        if (kind_ != MobileAdKind::Banner) return;
        script_->enter("hide", std::string(kindWord(kind_)) + " " + unit_);
        setVisible(false);
    }

    void destroy() override {
        script_->enter("destroy", std::string(kindWord(kind_)) + " " + unit_);
        {
            std::lock_guard lock(mutex_);
            // Events still pending are not cancelled; emit() sees this flag and drops them.
            destroyed_ = true;
        }
        if (kind_ == MobileAdKind::Banner) setVisible(false);
    }

    bool visible() const {
        std::lock_guard lock(mutex_);
        return visible_ && !destroyed_;
    }

private:
    template <class F>
    void later(double delay, F f) {
        // Holds the ad weakly, so a waiting event doesn't keep it alive; if the owner has let go
        // by then, the event is skipped.
        thread_->post(delay, [w = weak_from_this(), f] {
            if (auto ad = w.lock()) f(*ad);
        });
    }
    // Calls the listener member picked by the pointer, if it is set. The function is copied under
    // the lock and called outside it, so a listener may call setListener, show or destroy on the
    // same ad without deadlock.
    template <class M, class... A>
    void emit(M member, const A&... args) {
        std::function<void(const A&...)> fn;
        {
            std::lock_guard lock(mutex_);
            if (destroyed_) return;
            fn = listener_.*member;
        }
        if (fn) fn(args...);
    }
    void setVisible(bool on) {
        {
            std::lock_guard lock(mutex_);
            visible_ = on;
        }
        std::lock_guard lock(shared_->mutex);
        // Remembers the banner most recently made visible. Hiding doesn't clear it, since
        // bannerVisible() also asks the ad for its own flag.
        if (on) shared_->visibleBanner = weak_from_this();
    }

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<CallScript> script_;
    std::shared_ptr<PackageThread> thread_;
    MobileAdKind kind_;
    std::string unit_;
    mutable std::mutex mutex_;
    AdListener listener_;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool visible_ = false;
};

ScriptedMobileAds::ScriptedMobileAds(AdScenario scenario) { shared_->scenario = std::move(scenario); }
ScriptedMobileAds::~ScriptedMobileAds() = default;

void ScriptedMobileAds::setScenario(const AdScenario& scenario) {
    std::lock_guard lock(shared_->mutex);
    shared_->scenario = scenario;
}

AdRequest ScriptedMobileAds::lastRequest(MobileAdKind kind) const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lastRequest[static_cast<int>(kind)];
}

int ScriptedMobileAds::opened(MobileAdKind kind) const {
    std::lock_guard lock(shared_->mutex);
    return shared_->opened[static_cast<int>(kind)];
}

bool ScriptedMobileAds::bannerVisible() const {
    std::shared_ptr<Ad> banner;
    {
        std::lock_guard lock(shared_->mutex);
        banner = shared_->visibleBanner.lock();
    }
    // The ad is asked only after the shared lock is released, which keeps the two mutexes from
    // being held together.
    return banner && banner->visible();
}

void ScriptedMobileAds::initialize(std::function<void()> onInitComplete) {
    script_->enter("initialize");
    ScriptedAnswer a;
    {
        std::lock_guard lock(shared_->mutex);
        // Each call to initialize moves on to the next start answer, even when no completion was
        // given.
        a = shared_->scenario.mobile.start.at(shared_->starts++);
    }
    // The package has no start-up failure: it completes, late or never.
    if (a.kind == ScriptedAnswer::Kind::Never || a.kind == ScriptedAnswer::Kind::Fail || !onInitComplete) return;
    // A TimeOut answer also gets here, so it still completes after its delay.
    thread_->post(a.delay, std::move(onInitComplete));
}

std::shared_ptr<MobileAd> ScriptedMobileAds::make(MobileAdKind kind, const std::string& unit) {
    script_->enter("new", std::string(kindWord(kind)) + " " + unit);
    return std::make_shared<Ad>(shared_, script_, thread_, kind, unit);
}

std::shared_ptr<MobileAd> ScriptedMobileAds::newInterstitialAd(const std::string& adUnitId) {
    return make(MobileAdKind::Interstitial, adUnitId);
}
std::shared_ptr<MobileAd> ScriptedMobileAds::newRewardedAd(const std::string& adUnitId) {
    return make(MobileAdKind::Rewarded, adUnitId);
}
// Size and position are ignored, so they appear neither in the record nor in the ad's behaviour.
std::shared_ptr<MobileAd> ScriptedMobileAds::newBannerView(const std::string& adUnitId, AdSize, AdPosition) {
    return make(MobileAdKind::Banner, adUnitId);
}

void ScriptedMobileAds::executeOnMainThread(std::function<void()> action) {
    // Empty actions are dropped here, as calling one in update() would throw.
    if (action) mainQueue_.post(std::move(action));
}

bool ScriptedMobileAds::openMediationTestSuite() {
    script_->enter("openMediationTestSuite");
    return false;
}

void ScriptedMobileAds::update() {
    // An action that throws does not cost the others their turn: the batch
    // runs to its end, then the first failure goes on to the caller.
    std::exception_ptr failed;
    mainQueue_.drain(mainWork_, [&](std::function<void()>& action) {
        try {
            action();
        } catch (...) {
            // Only the first exception is kept; later ones in the same batch are discarded.
            if (!failed) failed = std::current_exception();
        }
    });
    if (failed) std::rethrow_exception(failed);
}

std::shared_ptr<MobileAdsClient> MobileAdsClient::makeDefault() { return std::make_shared<ScriptedMobileAds>(); }

}  // namespace platform

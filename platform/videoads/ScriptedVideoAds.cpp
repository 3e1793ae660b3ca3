/*
 * Acts out a video-ad network from a scenario. Each request is recorded, takes the next answer
 * from its list under the lock, and posts the resulting events to the package thread. Load and
 * Show are tied by the ready map: a good load marks the placement and a show uses the mark up.
 * Interstitial and rewarded placements keep separate answer lists and counters. Posted work holds
 * listeners weakly and locks them only when the event is due.
 */
#include "platform/videoads/ScriptedVideoAds.h"

namespace platform {

namespace {
// The match is case-sensitive and may fall anywhere in the name: "My_Interstitial_1" counts,
// "interstitial" does not.
bool isInterstitial(const std::string& placement) { return placement.find("Interstitial") != std::string::npos; }
// A time-out is reported as TIMEOUT even when the answer carries a name; the fallback serves other
// answers without one.
std::string errorName(const ScriptedAnswer& a, const char* fallback) {
    if (a.kind == ScriptedAnswer::Kind::TimeOut) return VideoAdsError::TIMEOUT;
    return a.name.empty() ? fallback : a.name;
}
}  // namespace

ScriptedVideoAds::ScriptedVideoAds(AdScenario scenario) { shared_->scenario = std::move(scenario); }

void ScriptedVideoAds::setScenario(const AdScenario& scenario) {
    std::lock_guard lock(shared_->mutex);
    shared_->scenario = scenario;
}

void ScriptedVideoAds::Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad,
                                  std::weak_ptr<VideoAdsInitializationListener> listener) {
    script_->enter("initialize", gameId + " test=" + (testMode ? "1" : "0") +
                                     " perPlacement=" + (enablePerPlacementLoad ? "1" : "0"));
    ScriptedAnswer a;
    {
        std::lock_guard lock(shared_->mutex);
        // The counter moves under the lock, so two calls cannot take the same position in the
        // list.
        a = shared_->scenario.video.start.at(shared_->starts++);
    }
    using K = ScriptedAnswer::Kind;
    // The answer has been used up all the same, so the next start-up takes the following one.
    if (a.kind == K::Never) return;
    const bool failed = a.kind == K::Fail || a.kind == K::TimeOut;
    const std::string name = errorName(a, VideoAdsError::INTERNAL_ERROR), message = a.message;
    thread_->post(a.delay, [listener, failed, name, message] {
        auto l = listener.lock();
        if (!l) return;
        if (failed) l->OnInitializationFailed(name, message);
        else l->OnInitializationComplete();
    });
}

void ScriptedVideoAds::Load(const std::string& placementId, std::weak_ptr<VideoAdsLoadListener> listener) {
    script_->enter("load", placementId);
    ScriptedAnswer a;
    const bool inter = isInterstitial(placementId);
    {
        std::lock_guard lock(shared_->mutex);
        const AnswerList& list = inter ? shared_->scenario.video.interstitial : shared_->scenario.video.rewarded;
        // The bool is the map key, and a key not seen before starts at 0.
        a = list.at(shared_->loads[inter]++);
    }
    using K = ScriptedAnswer::Kind;
    if (a.kind == K::Never) return;
    const bool failed = a.kind == K::Fail || a.kind == K::TimeOut;
    const std::string name = errorName(a, VideoAdsError::NO_FILL), message = a.message;
    thread_->post(a.delay, [shared = shared_, listener, placementId, failed, name, message] {
        // The mark is set before the listener hears of it, so a Show made from inside
        // OnAdsAdLoaded finds the placement ready. It is set even if the listener is gone, and a
        // failed load leaves an earlier mark in place.
        if (!failed) {
            std::lock_guard lock(shared->mutex);
            shared->ready[placementId] = true;
        }
        auto l = listener.lock();
        if (!l) return;
        if (failed) l->OnAdsFailedToLoad(placementId, name, message);
        else l->OnAdsAdLoaded(placementId);
    });
}

void ScriptedVideoAds::Show(const std::string& placementId, std::weak_ptr<VideoAdsShowListener> listener) {
    script_->enter("show", placementId);
    ScriptedAnswer a;
    bool ready;
    const bool inter = isInterstitial(placementId);
    {
        std::lock_guard lock(shared_->mutex);
        const AnswerList& list =
            inter ? shared_->scenario.video.interstitialShow : shared_->scenario.video.rewardedShow;
        a = list.at(shared_->shows[inter]++);
        // Reading and clearing in one step lets a load serve one show only, even when that show
        // then fails or never answers. A placement never loaded reads as false.
        ready = std::exchange(shared_->ready[placementId], false);
    }
    using K = ScriptedAnswer::Kind;
    // This comes before the scripted answer, which was already taken from the list, so a show that
    // is not ready still uses up a turn.
    if (!ready) {
        thread_->post(0, [listener, placementId] {
            if (auto l = listener.lock())
                l->OnAdsShowFailure(placementId, VideoAdsError::NOT_READY,
                                    "Placement " + placementId + " is not ready");
        });
        return;
    }
    if (a.kind == K::Never) return;
    if (a.kind == K::Fail || a.kind == K::TimeOut) {
        const std::string name = errorName(a, VideoAdsError::VIDEO_PLAYER_ERROR), message = a.message;
        thread_->post(a.delay, [listener, placementId, name, message] {
            if (auto l = listener.lock()) l->OnAdsShowFailure(placementId, name, message);
        });
        return;
    }
    // The opening is counted whether or not a listener is left, and the lock is dropped before the
    // listener is called.
    thread_->post(a.delay, [shared = shared_, inter, listener, placementId] {
        {
            std::lock_guard lock(shared->mutex);
            ++shared->opened[inter];
        }
        if (auto l = listener.lock()) l->OnAdsShowStart(placementId);
    });
    // The tap falls halfway through: with a delay of 1 and a watch of 10, the start comes at 1,
    // the tap at 6 and the completion at 11.
    if (a.kind == K::Click)
        thread_->post(a.delay + a.watch / 2, [listener, placementId] {
            if (auto l = listener.lock()) l->OnAdsShowClick(placementId);
        });
    // Only Skip ends as SKIPPED; a tapped ad still counts as COMPLETED.
    const ShowCompletionState end = a.kind == K::Skip ? ShowCompletionState::SKIPPED : ShowCompletionState::COMPLETED;
    thread_->post(a.delay + a.watch, [listener, placementId, end] {
        if (auto l = listener.lock()) l->OnAdsShowComplete(placementId, end);
    });
}

int ScriptedVideoAds::opened(bool interstitial) const {
    std::lock_guard lock(shared_->mutex);
    // A lookup with find adds no entry, which a const method could not do; a kind that has not
    // opened yet gives 0.
    auto it = shared_->opened.find(interstitial);
    return it == shared_->opened.end() ? 0 : it->second;
}

std::shared_ptr<VideoAdsClient> VideoAdsClient::makeDefault() { return std::make_shared<ScriptedVideoAds>(); }

}  // namespace platform

/*
 * Drives one placement of the video-ad network. A request or a show goes out to the platform
 * client together with the slot's listener, and each callback comes back as an event value posted
 * to the main thread. There one switch writes the log line, sends the analytics names and calls
 * the base class's handler for that state. Keeping all state changes in that switch means the
 * network's own threads never touch the slot.
 */
#include "zksdk/ad/videoads/VideoAdSlot.h"

#include "engine/core/Log.h"
#include "zksdk/EventEnums.h"
#include "zksdk/ad/MobileAdSlot.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/tools/MainThreadDispatcher.h"
#include "zksdk/tools/Masked.h"

namespace ZkSDK::Ad::VideoAds {

using engine::Log;
using N = ZkSDK::OnAdState;
using platform::ShowCompletionState;

// Both listeners of the network, forwarding to the slot on the main thread.
// The network holds it weakly, the slot strongly: once the slot is gone, so
// is the listener, and late callbacks find nobody.
class VideoAdSlot::Listener : public platform::VideoAdsLoadListener, public platform::VideoAdsShowListener {
public:
    // The shared cell owns only a pointer, not the slot itself. Its lifetime is what matters: it
    // goes when the listener goes, and every weak copy taken by a posted action then expires.
    explicit Listener(VideoAdSlot* slot) : self_(std::make_shared<VideoAdSlot*>(slot)) {}

    void OnAdsAdLoaded(const std::string&) override { post(Event::Loaded); }
    void OnAdsFailedToLoad(const std::string&, const std::string& error, const std::string& message) override {
        post(Event::FailedToLoad, error, message);
    }
    void OnAdsShowFailure(const std::string&, const std::string& error, const std::string& message) override {
        post(Event::FailedToShow, error, message);
    }
    void OnAdsShowStart(const std::string&) override { post(Event::Start); }
    void OnAdsShowClick(const std::string&) override { post(Event::Click); }
    void OnAdsShowComplete(const std::string&, ShowCompletionState state) override {
        post(Event::Complete, {}, {}, state);
    }

private:
    // Takes the strings by value and copies them into the action, because the references given to
    // a callback need not outlive that callback.
    void post(Event e, std::string error = {}, std::string message = {},
              ShowCompletionState state = ShowCompletionState::UNKNOWN) {
        // The action captures this weak copy and not the listener, which may be destroyed before
        // the dispatcher runs it. The lock then fails and the event is dropped.
        std::weak_ptr<VideoAdSlot*> self = self_;
        Tools::MainThreadDispatcher::executeInUpdate([self, e, error, message, state] {
            if (auto s = self.lock()) (*s)->OnNetworkEvent(e, error, message, state);
        });
    }
    std::shared_ptr<VideoAdSlot*> self_;
};

// The listener keeps the address of this object, so a slot must stay where it was constructed.
VideoAdSlot::VideoAdSlot(Ad::ADType type, int id, std::string adUnitId, bool isNpa)
    : AdBase(id, std::move(adUnitId), isNpa), m_Type(type), m_Listener(std::make_shared<Listener>(this)) {}

void VideoAdSlot::RequestAd() {
    Log::infof("AD: VideoAds ", wordOf(m_Type), " Load, Placement: ", Tools::Masked(AdUnitId()));
    platform::VideoAdsClient::current()->Load(AdUnitId(), m_Listener);
}

void VideoAdSlot::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    Log::infof("AD: VideoAds ", wordOf(m_Type), " Show, Placement: ", Tools::Masked(AdUnitId()));
    // The same object that was given to Load, since it implements both listener interfaces; load
    // and show events therefore meet in one place.
    platform::VideoAdsClient::current()->Show(AdUnitId(), m_Listener);
}

// Runs on the main thread through the listener's posted action. In each case the analytics names
// are built before the handler is called, so they carry the ad position as it stood when the event
// arrived.
void VideoAdSlot::OnNetworkEvent(Event event, const std::string& error, const std::string& message,
                                 ShowCompletionState state) {
    const std::string id = "Id_" + std::to_string(Id());
    const std::string_view kind = wordOf(m_Type);
    // Words 0 to 4 are AD, the type, the state, the id and the ad position. Cutting at 2 and 3
    // sends three names: for id 7 they end in the state, in "Id_7" and in the position.
    auto slotEvent = [&](N word) { Analytics::Analytics::Event({EventType::AD, m_Type, word, id, AdPos()}, {2, 3}); };
    switch (event) {
        case Event::Loaded:
            Log::infof("AD: VideoAds ", kind, " AdLoaded, Id:", Id());
            slotEvent(N::OnAdLoaded);
            HandleOnAdLoaded();
            break;
        case Event::FailedToLoad:
            Log::infof("AD: VideoAds ", kind, " AdFailedToLoad: ", error, " - ", message, " Id:", Id());
            // Six words cut at 2, 3 and 4 give four names, each longer by one word: up to the
            // state, the id, the error and finally the word made from the message.
            Analytics::Analytics::Event({EventType::AD, m_Type, N::OnAdFailedToLoad, id, error, EventWordOf(message)},
                                        {2, 3, 4});
            HandleOnAdFailedToLoad();
            break;
        case Event::FailedToShow:
            Log::infof("AD: VideoAds ", kind, " AdFailedToShow: ", error, " - ", message, " Id:", Id());
            // Three names here, the longest ending in the error; the message goes to the log only.
            Analytics::Analytics::Event({EventType::AD, m_Type, N::OnAdFailedToShow, id, error}, {2, 3});
            HandleOnAdFailedShow();
            break;
        case Event::Start:
            Log::infof("AD: VideoAds ", kind, " ShowStart, Id:", Id());
            slotEvent(N::OnAdOpening);
            HandleOnAdOpening();
            break;
        case Event::Click:
            Log::infof("AD: VideoAds ", kind, " ShowClick, Id:", Id());
            slotEvent(N::OnAdClick);
            // A tap on a rewarded video counts as its opening (it lifts the loading overlay).
            if (m_Type == Ad::ADType::Reward) HandleOnAdOpening();
            break;
        case Event::Complete:
            Log::infof("AD: VideoAds ", kind, " ShowComplete, Id:", Id(), ", State: ",
                       state == ShowCompletionState::COMPLETED ? "COMPLETED"
                       : state == ShowCompletionState::SKIPPED ? "SKIPPED"
                                                               : "UNKNOWN");
            slotEvent(N::OnAdDidRecordImpression);
            HandleOnAdDidRecordImpression();
            if (m_Type == Ad::ADType::Interstitial) {
                // An interstitial closes whatever the state is, SKIPPED and UNKNOWN included.
                HandleOnAdClosed();
            } else if (state == ShowCompletionState::COMPLETED) {
                // The reward is reported before the close, so code that reacts to the close can
                // already count on it.
                slotEvent(N::OnUserEarnedReward);
                HandleOnAdReward();
                HandleOnAdClosed();
            }
            break;
    }
}

}  // namespace ZkSDK::Ad::VideoAds

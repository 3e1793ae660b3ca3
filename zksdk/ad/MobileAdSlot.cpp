/*
 * Drives one ad unit through a network object that is replaced on every request, reading the
 * differences between kinds from a table. RequestAd makes the object, attaches the listeners and
 * starts the load. The listeners turn network callbacks into Event values, which OnNetworkEvent
 * handles on the main thread and passes on to the inherited HandleOn operations. All steps share
 * m_Ad, which is null until the first request.
 */
#include "zksdk/ad/MobileAdSlot.h"

#include "engine/core/Log.h"
#include "zksdk/EventEnums.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/tools/MainThreadDispatcher.h"

namespace ZkSDK::Ad {

using engine::Log;
using N = ZkSDK::OnAdState;

// The tables are filled by position, so the four flags must keep the order of MobileSlotKind's
// fields. Being function-local statics, they outlive the slots that hold a reference to them.
const MobileSlotKind& InterstitialKind() {
    static const MobileSlotKind k{Ad::ADType::Interstitial,
                                  true,
                                  true,
                                  false,
                                  false,
                                  "AD: Interstitial AdLoaded, Id:",
                                  "AD: Interstitial AdOpening, Id:",
                                  "AD: Interstitial AdClosed, Id:",
                                  "AD: Interstitial AdDidRecordImpression, Id:",
                                  "AD: Interstitial PaidEvent, Id:",
                                  "",
                                  "AD: Interstitial AdFailedToLoad with message: ",
                                  " Id:"};
    return k;
}
// The one kind with destroyReplaced false: a replaced rewarded object is released by dropping the
// slot's pointer, without a destroy() call.
const MobileSlotKind& RewardKind() {
    static const MobileSlotKind k{Ad::ADType::Reward,
                                  false,
                                  true,
                                  true,
                                  false,
                                  "AD: Reward AdLoaded, Id:",
                                  "AD: Reward AdOpening with message: Id:",
                                  "AD: Reward AdClosed, Id:",
                                  "AD: Reward AdDidRecordImpression, Id:",
                                  "AD: Reward PaidEvent, Id:",
                                  "AD: Reward UserEarnedReward, Id:",
                                  "AD: Reward AdFailedToLoad with message: ",
                                  " Id:"};
    return k;
}
// The impression and earned lines are empty because a banner subscribes to neither event. Setting
// either subscription flag needs a text here too.
const MobileSlotKind& BannerKind() {
    static const MobileSlotKind k{Ad::ADType::Banner,
                                  true,
                                  false,
                                  false,
                                  true,
                                  "AD: Banner AdLoaded, Id:",
                                  "AD: Banner AdOpened, Id:",
                                  "AD: Banner AdClosed, Id:",
                                  "",
                                  "AD: Banner PaidEvent, Id:",
                                  "",
                                  "AD: Banner AdFailedToLoad with message: ",
                                  "Id:"};
    return k;
}

// Works on its own copy, one character for one, so neighbouring separators are not merged: "Error:
// no fill." becomes "Error__no_fill_".
std::string EventWordOf(std::string text) {
    for (char& c : text)
        if (c == '.' || c == ' ' || c == ':' || c == '<' || c == '>') c = '_';
    return text;
}

// m_Self holds the only lasting strong reference to the slot's address. It dies with the slot, and
// from then on the listeners' weak copies no longer lock.
MobileAdSlot::MobileAdSlot(const MobileSlotKind& kind, int id, std::string adUnitId, bool isNpa,
                           platform::AdSize adSize, platform::AdPosition adPosition)
    : AdBase(id, std::move(adUnitId), isNpa),
      m_Kind(kind),
      m_AdSize(adSize),
      m_AdPosition(adPosition),
      m_Self(std::make_shared<MobileAdSlot*>(this)) {}

MobileAdSlot::~MobileAdSlot() {
    if (m_Ad && m_Kind.destroyReplaced) m_Ad->destroy();
}

// With alwaysLoadsAnew set, as for banners, this is false even while a loaded banner is held.
bool MobileAdSlot::IsLoaded() const { return !m_Kind.alwaysLoadsAnew && m_Ad && m_Ad->isLoaded(); }

void MobileAdSlot::CreateAd() {
    AdBase::CreateAd();
    auto client = platform::MobileAdsClient::current();
    // Must come before the assignments below, which drop the slot's pointer to the old object.
    if (m_Ad && m_Kind.destroyReplaced) m_Ad->destroy();
    // Only the banner uses the stored size and position; the other two kinds carry the
    // constructor's defaults unread.
    switch (m_Kind.type) {
        case Ad::ADType::Interstitial: m_Ad = client->newInterstitialAd(AdUnitId()); break;
        case Ad::ADType::Reward: m_Ad = client->newRewardedAd(AdUnitId()); break;
        case Ad::ADType::Banner: m_Ad = client->newBannerView(AdUnitId(), m_AdSize, m_AdPosition); break;
    }
    // Attached here, before RequestAd calls loadAd, so that no result of the load can arrive
    // without a listener.
    m_Ad->setListener(Listener());
}

platform::AdListener MobileAdSlot::Listener() {
    std::weak_ptr<MobileAdSlot*> self = m_Self;
    // Runs on the network's thread: capture, post, nothing more.
    auto post = [self](Event e, platform::AdError error = {}) {
        // The error is captured by value because the network's reference may be gone when the
        // dispatcher runs this. The lock is taken inside the posted function, on the main thread,
        // so a slot destroyed while the event was queued is noticed.
        Tools::MainThreadDispatcher::executeInUpdate([self, e, error] {
            if (auto s = self.lock()) (*s)->OnNetworkEvent(e, error);
        });
    };
    platform::AdListener l;
    l.onAdLoaded = [post] { post(Event::Loaded); };
    l.onAdFailedToLoad = [post](const platform::AdError& e) { post(Event::FailedToLoad, e); };
    l.onAdOpening = [post] { post(Event::Opening); };
    l.onAdClosed = [post] { post(Event::Closed); };
    // The paid value, like the reward item below, is not forwarded: the slot learns only that the
    // event happened.
    l.onPaidEvent = [post](const platform::AdValue&) { post(Event::Paid); };
    if (m_Kind.subscribesShowEvents) {
        l.onAdFailedToShow = [post](const platform::AdError& e) { post(Event::FailedToShow, e); };
        l.onAdDidRecordImpression = [post] { post(Event::Impression); };
    }
    if (m_Kind.subscribesReward) l.onUserEarnedReward = [post](const platform::RewardItem&) { post(Event::Earned); };
    return l;
}

void MobileAdSlot::RequestAd() {
    CreateAd();
    m_Ad->loadAd(GetAdRequest());
}

void MobileAdSlot::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    // Before the first request there is nothing to show, yet AdBase::Show has already been given
    // the position.
    if (!m_Ad) return;
    if (m_Kind.type == Ad::ADType::Banner) m_Ad->hide();
    m_Ad->show();
}

void MobileAdSlot::Hide() {
    AdBase::Hide();
    // Only a banner can be taken off the screen from here; for the full-screen kinds just the base
    // class's part runs.
    if (m_Ad && m_Kind.type == Ad::ADType::Banner) m_Ad->hide();
}

void MobileAdSlot::OnNetworkEvent(Event event, const platform::AdError& error) {
    const std::string id = "Id_" + std::to_string(Id());
    const Ad::ADType kind = ADType();
    // Reads AdPos() at the moment of the call. Each case reports before its HandleOn call, so the
    // report carries the position as it stood before the state operation.
    auto slotEvent = [&](N word) { Analytics::Analytics::Event({EventType::AD, kind, word, id, AdPos()}, {2, 3}); };
    switch (event) {
        case Event::Loaded:
            // A fresh banner shows only when its manager shows it.
            if (m_Ad && m_Kind.type == Ad::ADType::Banner) m_Ad->hide();
            Log::infof(m_Kind.loaded, Id());
            slotEvent(N::OnAdLoaded);
            HandleOnAdLoaded();
            break;
        case Event::FailedToLoad:
            Log::infof(m_Kind.failedToLoad, error.message, m_Kind.failedToLoadId, Id());
            // The message goes through EventWordOf for analytics only; the debug line above keeps
            // the original text.
            Analytics::Analytics::Event(
                {EventType::AD, kind, N::OnAdFailedToLoad, id, error.code, EventWordOf(error.message)}, {2, 3, 4});
            HandleOnAdFailedToLoad();
            break;
        case Event::Opening:
            Log::infof(m_Kind.opening, Id());
            slotEvent(N::OnAdOpening);
            HandleOnAdOpening();
            break;
        case Event::Closed:
            Log::infof(m_Kind.closed, Id());
            slotEvent(N::OnAdClosed);
            HandleOnAdClosed();
            break;
        case Event::FailedToShow:
            // Two wordings cover this case, since a banner does not subscribe to failed shows.
            if (kind == Ad::ADType::Reward)
                Log::infof("AD: Reward AdFailedToShow with message: ", error.message, "Id:", Id());
            else Log::infof("AD: Interstitial FailedToShow, Id:", Id(), ", Error: ", error.message);
            Analytics::Analytics::Event({EventType::AD, kind, N::OnAdFailedToShow, id, error.code}, {2, 3});
            HandleOnAdFailedShow();
            break;
        case Event::Impression:
            Log::infof(m_Kind.impression, Id());
            slotEvent(N::OnAdDidRecordImpression);
            HandleOnAdDidRecordImpression();
            break;
        case Event::Paid:
            Log::infof(m_Kind.paid, Id());
            slotEvent(N::OnPaidEvent);
            HandleOnPaidEvent();
            break;
        case Event::Earned:
            // Reported before its debug line, unlike every other event.
            slotEvent(N::OnUserEarnedReward);
            Log::infof(m_Kind.earned, Id());
            HandleOnAdReward();
            break;
    }
}

// Size and position keep their defaults, which only a banner reads.
Interstitial::Interstitial(int id, std::string adUnitId, bool isNpa)
    : MobileAdSlot(InterstitialKind(), id, std::move(adUnitId), isNpa) {}
Reward::Reward(int id, std::string adUnitId, bool isNpa) : MobileAdSlot(RewardKind(), id, std::move(adUnitId), isNpa) {}
Banner::Banner(int id, std::string adUnitId, bool isNpa, platform::AdSize adSize, platform::AdPosition adPosition)
    : MobileAdSlot(BannerKind(), id, std::move(adUnitId), isNpa, adSize, adPosition) {}

}  // namespace ZkSDK::Ad

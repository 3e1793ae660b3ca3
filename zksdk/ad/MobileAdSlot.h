#pragma once
// The mobile-ad network's slots: one slot class for the three ad kinds, told
// apart by a table of what differs (the network object made, whether the old
// one is destroyed, which events are subscribed, the debug lines). Interstitial,
// Reward and Banner are its three named kinds.
//
// Each network request makes a new network object for the unit id and loads
// it with GetAdRequest(). The network calls the listeners on its own thread;
// each listener only posts the event, with its arguments, to the main-thread
// dispatcher, where the slot logs it, reports it to analytics and calls the
// state operation. A slot that is gone by then ignores its events.
#include <memory>
#include <string>

#include "platform/mobileads/MobileAds.h"
#include "zksdk/ad/AdBase.h"

namespace ZkSDK::Ad {

// What differs between the three kinds of mobile-ad slot.
struct MobileSlotKind {
    Ad::ADType type;
    bool destroyReplaced;       // the previous network object is destroyed before a new one is made
    bool subscribesShowEvents;  // failed show and impression
    bool subscribesReward;
    bool alwaysLoadsAnew;  // IsLoaded is always false
    // Debug lines, each followed by the slot's Id.
    const char* loaded;
    const char* opening;
    const char* closed;
    const char* impression;
    const char* paid;
    const char* earned;
    const char* failedToLoad;  // + error text + failedToLoadId + Id
    const char* failedToLoadId;
};

class MobileAdSlot : public AdBase {
public:
    MobileAdSlot(const MobileSlotKind& kind, int id, std::string adUnitId, bool isNpa, platform::AdSize adSize = {},
                 platform::AdPosition adPosition = platform::AdPosition::Bottom);
    ~MobileAdSlot() override;

    using AdBase::RequestAd;
    Ad::ADType ADType() const override { return m_Kind.type; }
    bool IsLoaded() const override;
    void CreateAd() override;
    void Show(const std::string& adPos) override;
    void Hide() override;

    // The network object of the last request (none before the first).
    platform::MobileAd* NetworkAd() const { return m_Ad.get(); }

protected:
    void RequestAd() override;

private:
    enum class Event { Loaded, FailedToLoad, Opening, Closed, FailedToShow, Impression, Paid, Earned };
    // On the main thread: the debug line, the analytics event, the state operation.
    void OnNetworkEvent(Event event, const platform::AdError& error);
    platform::AdListener Listener();

    const MobileSlotKind& m_Kind;
    platform::AdSize m_AdSize;
    platform::AdPosition m_AdPosition;
    std::shared_ptr<platform::MobileAd> m_Ad;
    // Listeners hold this weakly: an event that arrives after the slot is gone is dropped.
    std::shared_ptr<MobileAdSlot*> m_Self;
};

class Interstitial : public MobileAdSlot {
public:
    Interstitial(int id, std::string adUnitId, bool isNpa);
};

class Reward : public MobileAdSlot {
public:
    Reward(int id, std::string adUnitId, bool isNpa);
};

class Banner : public MobileAdSlot {
public:
    Banner(int id, std::string adUnitId, bool isNpa, platform::AdSize adSize, platform::AdPosition adPosition);
};

// The kinds' tables.
const MobileSlotKind& InterstitialKind();
const MobileSlotKind& RewardKind();
const MobileSlotKind& BannerKind();

// A network error text as one analytics word: '.', ' ', ':', '<' and '>' become '_'.
std::string EventWordOf(std::string text);

}  // namespace ZkSDK::Ad

#pragma once
// The base of every network's slot: its unit id, its last event and load
// state, the handler of its last request and the request's time-out.
//
// A network adapter implements the network request (RequestAd()), IsLoaded
// and its own part of Show and Hide, and turns the network's events into the
// Handle… operations below on the main thread (networks call back on their
// own threads: the adapter posts to the main-thread dispatcher first).
//
// Load states: None → OnAdLoading (request) → OnAdLoaded or OnAdFailedToLoad
// (answer); a full-screen slot goes to OnAdShow when shown and a failed show
// puts it back to OnAdFailedToLoad; a banner stays OnAdLoaded while shown. A
// time-out answers the request but keeps OnAdLoading: the network is not
// told to stop, and its late answer still updates the slot.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "platform/mobileads/MobileAds.h"
#include "zksdk/ad/IAd.h"

namespace ZkSDK::Ad {

class AdBase : public IAd {
public:
    // Real seconds a request may stay unanswered before the chain moves on.
    static constexpr float kRequestTimeOutSeconds = 30.0f;

    AdBase(int id, std::string adUnitId, bool isNpa);
    ~AdBase() override;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    int Id() const override { return m_Id; }
    const std::string& AdUnitId() const override { return m_AdUnitId; }
    bool IsNpa() const override { return m_IsNpa; }
    void SetIsNpa(bool isNpa) override { m_IsNpa = isNpa; }
    IAd* NextAd() const override { return m_NextAd; }
    void SetNextAd(IAd* next) override { m_NextAd = next; }
    Ad::AdState AdState() const override { return m_AdState; }
    void SetAdState(Ad::AdState state) override { m_AdState = state; }
    Ad::AdState AdLoadState() const override { return m_AdLoadState; }
    void SetAdLoadState(Ad::AdState state) override { m_AdLoadState = state; }
    const std::string& AdPos() const override { return m_AdPos; }

    // Makes the network object; overrides call this base part first.
    virtual void CreateAd();
    // Stores the handler, then answers at once when an ad is ready, or issues
    // the network request and starts its time-out.
    void RequestAd(StateHandler aStateHandler) override;
    // Base parts: overrides call them first, then the network's show or hide.
    void Show(const std::string& adPos) override;
    void Hide() override;

    // The mobile-ad network's request for this slot: the extra "npa" = "1"
    // when it must ask for non-personalised ads.
    platform::AdRequest GetAdRequest() const;

protected:
    // The network request itself.
    virtual void RequestAd() = 0;

    // Each takes the current handler first, then sets the state, then calls
    // the handler with the new state and this slot.
    void HandleOnAdLoading();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdTimeOutToLoad();
    void HandleOnAdShow();
    void HandleOnAdFailedShow();
    void HandleOnAdOpening();
    void HandleOnAdDidRecordImpression();
    void HandleOnPaidEvent();
    void HandleOnAdHided();
    void HandleOnAdReward();
    void HandleOnAdClosed();

    // AD, kind, word, "Id_"+Id, AdPos: also cut after words 3 and 4.
    void SendSlotEvent(std::string_view word) const;

private:
    void Report(Ad::AdState state, const Ad::AdState* loadState, bool answered);
    void StartRequestTimeOut();
    engine::Routine RequestTimeOut();

    int m_Id;
    std::string m_AdUnitId;
    bool m_IsNpa;
    Ad::AdState m_AdState = Ad::AdState::None;
    Ad::AdState m_AdLoadState = Ad::AdState::None;
    IAd* m_NextAd = nullptr;
    std::string m_AdPos = "None";
    StateHandler m_AdStateHandler;
    bool m_IsRequestAdComplete = false;
    // The time-out runs on the ad layer's object, under a name of this slot's own.
    engine::Handle<engine::Component> m_RequestTimeOutHost;
    std::string m_RequestTimeOut;
};

}  // namespace ZkSDK::Ad

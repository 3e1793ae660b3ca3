#pragma once
// The video-ad network's slots, the last of the full-screen and rewarded
// chains. AdUnitId is the placement name; the network holds the loaded ad,
// so IsLoaded is always false and every request goes to the network. The
// non-personalised flag is kept but this network is not told it.
//
// The network's load and show listeners only post to the main-thread
// dispatcher. A completed show reports, in one main-thread action, the
// impression and then the close; a rewarded one that was watched to the end
// reports the earned reward between them, and one skipped (or ended in the
// undetermined state) reports the impression only and stays shown.
#include <memory>
#include <string>

#include "platform/videoads/VideoAds.h"
#include "zksdk/ad/AdBase.h"

namespace ZkSDK::Ad::VideoAds {

class VideoAdSlot : public AdBase {
public:
    VideoAdSlot(Ad::ADType type, int id, std::string adUnitId, bool isNpa);

    using AdBase::RequestAd;
    Ad::ADType ADType() const override { return m_Type; }
    bool IsLoaded() const override { return false; }
    void Show(const std::string& adPos) override;

protected:
    void RequestAd() override;

private:
    class Listener;
    enum class Event { Loaded, FailedToLoad, FailedToShow, Start, Click, Complete };
    void OnNetworkEvent(Event event, const std::string& error, const std::string& message,
                        platform::ShowCompletionState state);

    Ad::ADType m_Type;
    std::shared_ptr<Listener> m_Listener;
};

class Interstitial : public VideoAdSlot {
public:
    Interstitial(int id, std::string adUnitId, bool isNpa)
        : VideoAdSlot(Ad::ADType::Interstitial, id, std::move(adUnitId), isNpa) {}
};

class Reward : public VideoAdSlot {
public:
    Reward(int id, std::string adUnitId, bool isNpa)
        : VideoAdSlot(Ad::ADType::Reward, id, std::move(adUnitId), isNpa) {}
};

}  // namespace ZkSDK::Ad::VideoAds

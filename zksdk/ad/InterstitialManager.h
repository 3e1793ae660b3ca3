#pragma once
// Shows a full-screen ad at the game's fixed moments, then lets the game go
// on: the continuation runs at the first releasing event of the request (no
// ad, failed load or show, opening, impression, close, ads removed). So the
// game continues underneath a shown ad, and never waits longer than the ad.
// Outside test mode, interstitials are at least ShowInterstitialCDTime
// seconds apart, measured from the last show; a request inside that gap
// continues at once.
#include <functional>
#include <limits>
#include <string>

#include "zksdk/ad/AdManagerBase.h"
#include "zksdk/ad/NetworkAds.h"

namespace ZkSDK::Ad {

class InterstitialManager : public AdManagerBase {
public:
    InterstitialManager(bool isLoadedShow, bool isNpa,
                        const SlotFactories& factories = NetworkSlotFactories(Ad::ADType::Interstitial));

    Ad::ADType ADType() const override { return Ad::ADType::Interstitial; }

    // A continuation still pending from an earlier request is dropped.
    void ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction);
    void AdStateHandlerInterstitial(Ad::AdState adState, IAd* ad);

    float ShowInterstitialCDTime = 10.0f;  // seconds

private:
    double m_PreShowInterstitialTime = std::numeric_limits<float>::lowest();
    std::function<void()> m_ShowNextAction;
};

}  // namespace ZkSDK::Ad

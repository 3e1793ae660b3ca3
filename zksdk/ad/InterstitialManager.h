#pragma once
// Shows a full-screen ad at the game's fixed moments, then lets the game go
// on: the continuation runs once, at the first releasing event of the
// request (no ad, failed load or show, opening, impression, close, ads
// removed), or when the loading overlay closes unanswered (its own time-out,
// SdkLoading::kCloseSeconds of real time), whichever comes first. So the game
// continues underneath a shown ad, and never waits longer than the overlay:
// a show that never answers is given up as a failed one would be.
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

    // How the last released request ended, for the run's report.
    enum class ShowResult { None, Shown, Failed, TimedOut, Skipped };

    // A continuation still pending from an earlier request is dropped.
    void ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction);
    void AdStateHandlerInterstitial(Ad::AdState adState, IAd* ad);

    // True from a request until its continuation was released.
    bool IsWaiting() const { return m_IsWaiting; }
    ShowResult LastShowResult() const { return m_LastShowResult; }

    float ShowInterstitialCDTime = 10.0f;  // seconds

private:
    // Ends the open request: records how, hides the overlay when asked, then
    // runs its continuation. With no request open it only hides the overlay,
    // so each request is released exactly once.
    void Release(ShowResult result, bool hideOverlay);

    double m_PreShowInterstitialTime = std::numeric_limits<float>::lowest();
    std::function<void()> m_ShowNextAction;
    bool m_IsWaiting = false;
    unsigned m_Request = 0;  // numbers the requests: a superseded one is not given up
    ShowResult m_LastShowResult = ShowResult::None;
};

// "shown", "failed", "timed out", "skipped" or "none".
const char* wordOf(InterstitialManager::ShowResult result);

}  // namespace ZkSDK::Ad

#pragma once
// The game's ad facade: the screens ask here for full-screen ads at their
// fixed moments (level end, leaving a level from pause, more games, the
// classic store's play path), for banners, and for rewarded ads that pay
// coins or lend a weapon, without knowing the SDK.
//
// Full-screen requests share one queue of continuations and one continuation
// handed to the SDK: the first time the SDK releases any request, every
// queued continuation runs once, in queue order, and the queue empties. The
// SDK releases a request at its first ending event (no ad, failure, the ad's
// opening, ads removed), so the screen goes on underneath a shown ad, or
// when its loading overlay gives up on an ad that never answers (6 seconds
// of real time): no continuation waits longer.
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AdsManager {
public:
    using Action = std::function<void()>;

    // Continuations waiting for the current full-screen ad; an entry may be empty.
    static std::vector<Action> interstitialAction;

    // bNoAdzk has no effect.
    static void ShowFullAds(Action action = {}, bool bNoAdzk = true);
    static void ShowFullAdsNoAdZk(Action action);
    static void ShowBanner();
    static void HideBanner();
    static bool HasRewardAds() { return true; }
    static bool HasInterstitialAds() { return true; }
    static void SetResumeAd(bool) {}
    static void ShowAdsZk() {}
    static void ShowAdsExitZk() {}

    // A rewarded ad that pays through the reward interface once earned. With
    // no reward item (the classic store's free-coins button) the request
    // replaces any pending reward continuation, so the earned ad pays the
    // reward interface's default 2000 coins.
    static void ShowRewardAds(const std::optional<std::string>& rewardItem);
    // Keeps i in GameImp::fr; the earned ad calls the reward interface.
    static void ShowRewardAds(int i, const std::optional<std::string>& rewardItem);
    // The screens' form: `action` becomes the pending reward continuation.
    static void ShowRewardAds(Action action, int i, const std::optional<std::string>& rewardItem);

private:
    // The one continuation every full-screen request hands to the SDK.
    static void RunInterstitialActions();
    static void AskForReward(const std::optional<std::string>& rewardItem);
};

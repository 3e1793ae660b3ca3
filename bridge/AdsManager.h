#pragma once
// The screens' ad facade over the SDK. Only the calls of the level screens
// stand so far; each goes straight to the SDK facade, which runs a
// full-screen ad's continuation at once while no ad layer is up.
#include <functional>

class AdsManager {
public:
    // A full-screen ad, then `action` (may be empty). `bNoAdzk` changes nothing.
    static void ShowFullAds(std::function<void()> action = {}, bool bNoAdzk = true);
    static void ShowBanner();
    static void HideBanner();
};

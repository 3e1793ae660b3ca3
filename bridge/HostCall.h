#pragma once
// The game's own Android intents: the store page of a package, the share
// sheet, and leaderboard and achievement calls that do nothing. Main thread.
//
// No failure of the Android side escapes into the caller (a button handler):
// it is logged as an error line; a store page that cannot be opened in the
// store app falls back to the market address and then to the store's web
// address.
#include <string>

class HostCall {
public:
    static constexpr const char* StorePackage = "com.android.vending";
    static constexpr const char* MarketUrl = "market://details?id=";

    static void OpenGooglePlay(const std::string& pName);
    static void OpenDownload(const std::string& pName);
    static void RateGame();
    static void ShareOther();
    static void ShowMoreGames() {}
    static void submitScore(const std::string& /*lbItem*/, long long /*score*/) {}
    static void ShowLeaderboardsRequested() {}
    static void unlockAchievement(const std::string& /*amItem*/) {}
    static void ShowAchievementsRequested() {}
};

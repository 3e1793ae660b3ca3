#pragma once
// The screens' bridge to the store page, sharing, rating and leaderboards.
// The phone-side calls behind it come with the Android bridge; until then
// each entry point does nothing.
#include <string>

class GameManager {
public:
    static void RateGame() {}
    static void ShareOther() {}
    static void OpenDownload(const std::string& /*pName*/) {}
    static void ShowLeaderboardsRequested() {}
};

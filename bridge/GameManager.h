#pragma once
// The game's static bridge for rating, sharing, store pages, the privacy and
// terms links, and the state-change hooks that ask for a full-screen ad.
//
// Guarded operations (all but the setters) reach neither Android nor the SDK
// in the desktop editor or in test mode: a hook then runs its continuation
// at once, so the screen flow goes on without ads. The hooks set the state
// and write their log line before the guard is tested. Main thread only.
#include <functional>
#include <string>

class GameManager {
public:
    using Action = std::function<void()>;

    static bool bTestMode;

    static void RateGame();
    static void ShareOther();
    static void OpenDownload(const std::string& pName);
    static void ShowLeaderboardsRequested();
    static void ShowAchievementsRequested();
    static void submitScore(const std::string& lbItem, long long score);
    static void unlockAchievement(const std::string& amItem);
    // The EU consent dialog for players in the EEA, else the privacy page.
    static void OpenPrivateURL();
    static void OpenTermsOfUse();

    static void GameStart();
    static void LoadGame(Action action);
    static void GamePause(Action action);
    static void GameOver(Action action);
    static void BackMenu(Action action);
    static void ExitGame(Action action);
    static void MoreGame(Action action);

    static void SetTestMode(bool bTest) { bTestMode = bTest; }
    static void SetGameState(int gs);
    static void SetPackage(const std::string& pn);

    // The editor or test mode.
    static bool Guarded();
};

// The level end on the authored layout: results by mode family, once per
// level, wear, lent guns, and leaving by the back key before the result.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "HudTest.h"
#include "enemies/GangsterManagerS.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/EliteQModeManager.h"
#include "modes/GameManagerR.h"
#include "modes/GangsterQModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "modes/ZombieQModeManager.h"
#include "player/PlayerRManager.h"
#include "screens/BtnClick.h"
#include "screens/OverUI.h"
#include "screens/PlayRateKor1.h"
#include "screens/PlayUI.h"
#include "screens/WpRecommend.h"

namespace hudtest {
namespace {

// The reward, kill and head-shot figures all differ, so a value booked or shown in the wrong place
// fails a check instead of matching by chance.
constexpr int kReward = 300;
constexpr int kKills = 7;
constexpr int kHeads = 2;
// The extra 0.1 s carries a wait just past the delay, so the result panel is already open when the
// checks run.
constexpr float kToResult = OverUI::kOverDelay + 0.1f;

PlayerR& profile() { return *PlayerRManager::player; }
ModeManagerR& modes() { return *GameR::modeManager; }

class LevelEndTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        GameR::mapManager->curMapIndex1 = 1;  // map index 0 for the per-map keys
    }
    // The mode is set before the end is raised because rewards, tallies and unlocks are booked by
    // mode. A win ignores the reason. For a loss, kReasonTimeUp gives TimeUp and any other value
    // gives PlayerDied.
    void endLevel(int mode, bool win, int reason = 0) {
        modes().curMode = mode;
        // The level ends as the rules end it: once, with its reason.
        const LevelEnd end = win                               ? LevelEnd::Won
                             : reason == OverUI::kReasonTimeUp ? LevelEnd::TimeUp
                                                               : LevelEnd::PlayerDied;
        GameManagerR::instance->EndLevel(end);
    }
    // Counts the stars' own active flags, which say nothing about whether the panel around them is
    // open. Check resultOpen() as well when visibility matters.
    int starsShown() {
        int n = 0;
        for (const auto& s : over->stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    bool resultOpen() { return layout->findChild("HUD/Over/QOver")->activeSelf(); }
};

// The level's tally of kills and head shots, and every mode's start time.
void setCounters(float start) {
    LevelState::tally.kills = kKills;
    LevelState::tally.headShots = kHeads;
    GangsterQModeManager::playTime = ZombieQModeManager::playTime = EliteQModeManager::playTime =
        GangsterManagerS::playTime = HostageRescueModeManager::playTime = BreakBombModeManager::playTime = start;
}

// One row of the by-mode test. Rows are filled by position, so a new field has to be added to
// every row in the same place.
struct EndCase {
    const char* name;
    int mode;
    bool win;
    int reason;
    // Hits over shots decides the stars in the modes that award them: 8 of 10 shows three, 7 or 6
    // of 10 two, 5 of 10 one. Firing no shot at all counts as full accuracy and shows three.
    int shots, hits;
    const char* title;
    // A lost level still pays the coins collected in it; the mixed mode row expects none even for
    // a win.
    int coinsGained;
    int starsShown;
    // Run last, once the result is open, so it sees the final state of the profile and the
    // managers.
    std::function<void()> check;  // tallies, unlocks, level numbers, saved stars
};

// The table is built before any fixture exists, so profile() and modes() may be called only inside
// the lambdas, which run during the test.
const std::vector<EndCase> kEndCases = {
    {"competitive win", GameMode::CompetitiveMode, true, 0, 10, 8, "YOU WIN!", kReward, 3,
     [] {
         EXPECT_EQ(profile().CWin, 1);
         EXPECT_EQ(profile().CKills, kKills);
         EXPECT_EQ(profile().CHeadShots, kHeads);
         // The sniper counter still holds an older sniper level's kills.
         EXPECT_EQ(profile().killCount, 0);
     }},
    {"competitive loss", GameMode::CompetitiveMode, false, 0, 10, 8, "YOU FAIL", kReward, 0,
     [] { EXPECT_EQ(profile().CLost, 1); }},
    {"knife win at 0.6", GameMode::KnifeMode, true, 0, 10, 6, "YOU WIN!", kReward, 2,
     [] { EXPECT_EQ(profile().KWin, 1); }},
    {"elite loss keeps the best kills", GameMode::EliteMode, false, 0, 10, 1, "YOU FAIL", kReward, 0,
     [] { EXPECT_EQ(profile().EKills, kKills); }},
    {"zombie win at exactly 0.7", GameMode::ZombieMode, true, 0, 10, 7, "YOU WIN!", kReward, 2,
     [] {
         // Level 3 was set as both reached and selected, so the win moves both to 4. The accuracy
         // of exactly 0.7 stays at two stars: the third needs more.
         EXPECT_EQ(modes().zombieModeLevel(), 4);
         EXPECT_EQ(ZombieQModeManager::curSelectLevel, 4);
     }},
    {"sniper win", GameMode::SniperMode, true, 0, 10, 9, "YOU WIN!", kReward, 0,
     [] {
         // From level 1 the win unlocks and selects level 2. No stars are shown despite 9 hits in
         // 10, and here killCount does take the level's kills.
         EXPECT_EQ(modes().getSniperModeLevel(0), 2);
         EXPECT_EQ(GangsterManagerS::curSelectLevel, 2);
         EXPECT_EQ(profile().killCount, kKills);
     }},
    {"hostage win without a shot", GameMode::HostageRescue, true, 0, 0, 0, "YOU WIN!", kReward, 3,
     [] {
         EXPECT_EQ(modes().getHostageRescueModeLevel(0), 3);  // level 2 reached and played: 3 unlocked
         EXPECT_EQ(modes().getStars(GameMode::HostageRescue, 0, 2), 3);
         EXPECT_EQ(HostageRescueModeManager::curSelectLevel, 3);
     }},
    {"break-bomb win at 0.5", GameMode::BreakBomb, true, 0, 10, 5, "YOU WIN!", kReward, 1,
     [] {
         // Stars are saved under the level just played, 1, while the selection has already moved
         // on to 2.
         EXPECT_EQ(modes().getStars(GameMode::BreakBomb, 0, 1), 1);
         EXPECT_EQ(BreakBombModeManager::curSelectLevel, 2);
     }},
    {"break-bomb time up", GameMode::BreakBomb, false, 1, 10, 9, "TIME UP", kReward, 0,
     [] {
         // A loss unlocks nothing, saves no stars and leaves the selection alone, even with 9 hits
         // in 10 shots.
         EXPECT_EQ(modes().getBombBreakModeLevel(0), 1);
         EXPECT_EQ(modes().getStars(GameMode::BreakBomb, 0, 1), 0);
         EXPECT_EQ(BreakBombModeManager::curSelectLevel, 1);
     }},
    {"mixed win pays nothing", GameMode::MixedMode, true, 0, 10, 9, "YOU WIN!", 0, 0, [] {}},
};
class LevelEndByModeTest : public LevelEndTest, public ::testing::WithParamInterface<EndCase> {};

// Each row gets the same starting state and is checked twice, right after the end and again after
// the result opens, so a second payment or count at the result would show.
TEST_P(LevelEndByModeTest, PaysCountsUnlocksAndAwardsStars) {
    const EndCase& c = GetParam();
    ZombieQModeManager::curSelectLevel = 3;
    modes().zombieModeLevel(3);
    GangsterManagerS::curSelectLevel = 1;
    modes().setHostageRescueModeLevel(0, 2);
    setCounters(static_cast<float>(now()) - 42);
    profile().shootCount = c.shots;
    profile().shoothited = c.hits;
    LevelState::tally.rewardCoins = kReward;
    // Coins and games are compared as differences from here, so the starting balance does not
    // matter.
    const int coins = profile().getCoins();
    const int played = profile().PlayCount();

    endLevel(c.mode, c.win, c.reason);
    EXPECT_EQ(GameR::gameState, GameState::QGAMEOVER);
    EXPECT_EQ(text("HUD/Over/Result"), c.title);
    EXPECT_EQ(profile().getCoins(), coins + c.coinsGained) << "paid with the level's end, before its ad";
    EXPECT_EQ(profile().PlayCount(), played + 1);
    // Three seconds more than the result needs. The time shown must still be the one from when the
    // panel opened; a clock left running would read 47 or more.
    seconds(kToResult + 3);
    EXPECT_TRUE(resultOpen());
    EXPECT_EQ(profile().getCoins(), coins + c.coinsGained);
    EXPECT_EQ(profile().PlayCount(), played + 1);
    EXPECT_EQ(starsShown(), c.starsShown);
    if (c.mode != GameMode::MixedMode) {
        EXPECT_EQ(text("HUD/Over/QOver/Kills/Value"), std::to_string(kKills));
        EXPECT_EQ(text("HUD/Over/QOver/HeadShots/Value"), std::to_string(kHeads));
        EXPECT_EQ(text("HUD/Over/QOver/Time/Value"), "44");  // 42 s before the end, 2.3 s to the result
    }
    c.check();
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelEndByModeTest, ::testing::ValuesIn(kEndCases), [](const auto& info) {
    std::string n = info.param.name;
    // Test names allow only letters, digits and underscores, so "knife win at 0.6" becomes
    // "knife_win_at_0_6". Two row names must not become equal this way.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(LevelEndTest, ALevelEndsOnceAndTheNextLevelStartCountsAgain) {
    PropManagerR& props = *GameR::propManager;
    props.getCurSelectedArmor()->setCount(3, false);
    props.getCurSelectedGloves()->setCount(1, false);
    LevelState::tally.rewardCoins = kReward;
    const int coins = profile().getCoins();
    const int finished = GameManagerR::instance->ydcount;

    endLevel(GameMode::CompetitiveMode, false);
    seconds(1);
    // The crystal falls or a late kill arrives after the player died.
    LevelState::won = true;
    // Called once before the result opens and again after it, with the won flag now set. Neither
    // call may change the title, pay again or book a win.
    over->ShowGameOver(0);
    seconds(kToResult + 1);
    over->ShowGameOver(1);
    seconds(kToResult + 1);
    EXPECT_EQ(text("HUD/Over/Result"), "YOU FAIL");
    EXPECT_EQ(profile().getCoins(), coins + kReward);
    EXPECT_EQ(profile().CLost, 1);
    EXPECT_EQ(profile().CWin, 0);
    EXPECT_EQ(GameManagerR::instance->ydcount, finished + 1);
    EXPECT_EQ(OverUI::playCount, 1);
    // Every finished level uses up one owned armour and one pair of gloves.
    EXPECT_EQ(props.getCurSelectedArmor()->count, 2);
    EXPECT_EQ(props.getCurSelectedGloves()->count, 0);

    // The next level starts: its end counts.
    GameManagerR::instance->StartGame();
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    LevelState::tally.rewardCoins = kReward;  // its kills
    endLevel(GameMode::CompetitiveMode, true);
    seconds(kToResult);
    EXPECT_EQ(profile().getCoins(), coins + 2 * kReward);
    EXPECT_EQ(profile().CWin, 1);
}

TEST_F(LevelEndTest, TheBackKeyBeforeTheResultBooksItAndLeavesForTheMenu) {
    modes().setHostageRescueModeLevel(0, 2);
    profile().shootCount = 4;
    profile().shoothited = 4;
    LevelState::tally.rewardCoins = kReward;
    const int coins = profile().getCoins();

    endLevel(GameMode::HostageRescue, true);
    seconds(1);  // the title is up; the result panel has not opened
    ASSERT_FALSE(resultOpen());
    // One second is less than the result delay, so the key arrives while the end is booked but the
    // panel is still closed.
    input().backKey();
    steps(2);  // pressed, then released
    EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    // Fatal on failure, because the next lines dereference the load.
    ASSERT_TRUE(GameR::async);
    EXPECT_EQ(GameR::async->sceneName(), "UI2");
    // The menu scene is loading but held back from taking over.
    EXPECT_FALSE(GameR::async->allowSceneActivation);
    EXPECT_EQ(profile().getCoins(), coins + kReward);
    EXPECT_EQ(modes().getHostageRescueModeLevel(0), 3);
    EXPECT_EQ(modes().getStars(GameMode::HostageRescue, 0, 2), 3);
    EXPECT_EQ(HostageRescueModeManager::curSelectLevel, 3);

    // Nor does the result come over the loading later, or pay twice.
    seconds(kToResult);
    EXPECT_EQ(profile().getCoins(), coins + kReward);
    EXPECT_EQ(HostageRescueModeManager::curSelectLevel, 3);
}

TEST_F(LevelEndTest, ALentGunGoesBackToTheOwnedGunOfItsSlot) {
    WeaponManagerR& guns = *GameR::weaponManager;
    // A main-slot trial: the owned main gun returns, the sub gun is in hand.
    const int ownedMain = guns.getCurSelectedMainGun();
    const int ownedSub = guns.getCurSelectedSubGun();
    ASSERT_TRUE(guns.GetWeapon(ownedMain)->active);
    // Records the owned gun that the end of the level must put back in the main slot.
    WpRecommend::preMainGun = ownedMain;
    WeaponR& tried = *guns.GetWeapon(6);  // AWP, not owned at a fresh install
    ASSERT_FALSE(tried.active);
    // Marks the gun as lent; the level's end clears this to 0 again.
    tried.tryGunWatchedAds = 1;
    guns.EquipeGun(6);

    endLevel(GameMode::CompetitiveMode, true);
    EXPECT_EQ(guns.getCurSelectedMainGun(), ownedMain);
    EXPECT_EQ(guns.getCurSelectedGun(), ownedSub);
    EXPECT_EQ(tried.tryGunWatchedAds, 0);
}

TEST_F(LevelEndTest, RestartReplaysTheWonLevelAndNextPlaysTheFollowingOne) {
    GangsterManagerS::curSelectLevel = 4;
    endLevel(GameMode::SniperMode, true);
    seconds(kToResult);
    ASSERT_EQ(GangsterManagerS::curSelectLevel, 5);
    // Lowered so that the refill to 100 by the restart can be seen.
    profile().setBlood(10);
    w().system<engine::UiSystem>().click("RestartBtn");
    EXPECT_EQ(GangsterManagerS::curSelectLevel, 4);
    EXPECT_EQ(profile().getBlood(), 100);
}

// The level's end adds one to the games played, so 2 before makes the third and 5 the sixth. The
// other rows each break one condition: a fourth game, a loss, and a dialog already shown three
// times.
TEST_F(LevelEndTest, TheRateDialogComesOnTheThirdAndSixthWonGameAtMostThreeTimes) {
    struct Case {
        int gamesBefore, rateCount;
        bool win, asks;
    } cases[] = {
        {2, 0, true, true}, {5, 2, true, true}, {3, 0, true, false}, {2, 0, false, false}, {5, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gamesBefore) + " games, rated " + std::to_string(c.rateCount));
        profile().PlayCount(c.gamesBefore);
        profile().rateCount = c.rateCount;
        // Only the first end of a level counts, so each row needs its own start.
        GameManagerR::instance->StartGame();  // a new level
        endLevel(GameMode::CompetitiveMode, c.win);
        seconds(kToResult);
        // The count rises when the dialog appears, before it is answered.
        EXPECT_EQ(profile().rateCount, c.rateCount + (c.asks ? 1 : 0));
        // The display's own rate dialog, answered through the router.
        PlayRateKor1* rate = PlayRateKor1::playRateScript.get();
        ASSERT_TRUE(rate && rate->playRateKor1);
        EXPECT_EQ(rate->playRateKor1->activeSelf(), c.asks);
        if (c.asks) {
            EXPECT_EQ(GameR::gameState, GameState::RATE);
            w().system<engine::UiSystem>().click("PlayRate/Dialog/Close");
            // Closing the dialog restores the state saved when it opened, which also leaves the
            // next row a clean start.
            EXPECT_EQ(GameR::gameState, rate->preState);
            EXPECT_NE(GameR::gameState, GameState::RATE);
            EXPECT_FALSE(rate->playRateKor1->activeSelf());
        }
    }
}

}  // namespace
}  // namespace hudtest

// The level's rules as the actors and the display reach them: the one end of
// a level and a death's report, on a competitive level of map 1 started from
// the menu as a player starts it.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/Terrorist.h"
#include "engine/data/SceneManager.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "modes/GameManagerR.h"
#include "modes/GangsterQModeManager.h"
#include "modes/NumericalModeManagers.h"
#include "tests/game/GameTest.h"
#include "tests/game/RecordingDisplay.h"

namespace {

// What the rules told the display, in order.
using gametest::RecordingDisplay;

// Loads a real level by way of the menu scene and then speaks to it only as actors do, through
// LevelRules::current(). Tests report deaths or end the level, then compare three places that must
// agree: LevelState with its tally, the static counts of the managers, and the calls the recording
// display received. startLevel has to come first, since it sets the target, loads the map and
// attaches the display.
class LevelRulesTest : public gametest::GameTest {
protected:
    static constexpr float kFrame = 1.0f / 30;

    // Steps whole frames; the margin keeps rounding from adding one, so 0.5 seconds is 15 frames.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) w().step(kFrame);
    }
    // A competitive level of map 1 with `toKill` gangsters, running, its
    // display recorded.
    void startLevel(int toKill) {
        // A failed ASSERT in this helper leaves only the helper, and the calling test goes on.
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("UI2"));
        run(0.5f);
        // Mode, map and target are set before map1 loads, because the level sends its first wave
        // from them as it starts.
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->SetCurMapIndex(1);
        GangsterQModeManager::eCount = toKill;
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
        run(0.5f);
        ASSERT_TRUE(GameManagerR::instance);
        // Deaths and ends go through current(), while the checks read GameManagerR; both must be
        // the same object.
        ASSERT_EQ(&LevelRules::current(), GameManagerR::instance.get());
        ASSERT_TRUE(GangsterQModeManager::gangsterQModeManager);
        ASSERT_FALSE(LevelState::over);
        // Calls recorded for an earlier level in the same test are dropped, so results() speaks
        // for this level alone.
        display.calls.clear();
        display.listen();
    }
    void TearDown() override {
        // The display is a member of the fixture, so it is detached before the world comes down
        // and before it is destroyed itself.
        LevelDisplay::set(nullptr);
        GameTest::TearDown();
    }
    // Only the living are returned, so the list shrinks with each death.
    std::vector<Terrorist*> wave() const {
        std::vector<Terrorist*> out;
        for (const auto& o : GangsterQModeManager::gangsterQModeManager->gangstersList)
            if (Terrorist* t = o ? o->getComponent<Terrorist>() : nullptr; t && t->roleState != RoleState::Die)
                out.push_back(t);
        return out;
    }
    // A gangster dies as its role base reports it: down first, then the report.
    // `hits` it took price the kill (NumericalZombieModeManager::rewardCoins).
    static void dies(Terrorist& t, bool headShot, int hits) {
        // The census that follows a report goes by role states, so a gangster not yet down would
        // still count as living.
        t.ChangeRoleState(RoleState::Die);
        LevelRules::current().EnemyDied({.victim = t.object(), .headShot = headShot, .hits = hits});
    }

    RecordingDisplay display;
};

TEST_F(LevelRulesTest, TheFirstEndIsTheLevelsAndASecondChangesNothing) {
    struct Case {
        LevelEnd first, second;
        bool won;
    };
    // The rows cover a win followed by a loss, a loss followed by a win, the same end twice, and
    // two different losses. In each, the first end must stand.
    const Case cases[] = {
        {LevelEnd::Won, LevelEnd::PlayerDied, true},
        {LevelEnd::TimeUp, LevelEnd::Won, false},
        {LevelEnd::PlayerDied, LevelEnd::PlayerDied, false},
        {LevelEnd::CrystalLost, LevelEnd::TimeUp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        // Each case gets a fresh start, as the previous one left its level over.
        restart();
        startLevel(4);
        ASSERT_EQ(GameR::gameState, GameState::GAMEPLAY);
        // Read before either end, so a rise of exactly one shows that the second call booked
        // nothing.
        const int games = GameManagerR::instance->ydcount;
        LevelRules::current().EndLevel(c.first);
        LevelRules::current().EndLevel(c.second);
        EXPECT_TRUE(LevelState::over);
        EXPECT_EQ(LevelState::won, c.won);
        EXPECT_EQ(LevelState::reason, c.first);
        EXPECT_EQ(display.results(), std::vector<LevelEnd>{c.first}) << "one result panel, for the first end";
        EXPECT_EQ(GameManagerR::instance->ydcount, games + 1) << "one finished game";
        EXPECT_NE(GameR::gameState, GameState::GAMEPLAY);
        EXPECT_FALSE(LevelState::InputLive());
        // Kills after the end (the end booked the tally) neither count, win nor send a wave.
        const int kills = LevelState::tally.kills, coins = LevelState::tally.rewardCoins;
        // Nobody has died yet, so the whole wave reports. In a running level its last death would
        // either win or request another wave.
        for (Terrorist* t : wave()) dies(*t, false, 0);
        EXPECT_EQ(LevelState::tally.kills, kills);
        EXPECT_EQ(LevelState::tally.rewardCoins, coins);
        EXPECT_EQ(LevelState::reason, c.first);
        EXPECT_EQ(display.results().size(), 1u);
        // The wave is now cleared, yet an ended level must not ask for more.
        EXPECT_FALSE(GangsterQModeManager::gangsterQModeManager->isInvoking("CreateQG"));
    }
}

TEST_F(LevelRulesTest, EachDeathCountsIntoTheTallyAndTheLastOneWinsTheLevel) {
    startLevel(2);
    // Kept from the start, because wave() would no longer return the first gangster after its
    // death and the indices would shift.
    const std::vector<Terrorist*> first = wave();
    ASSERT_EQ(first.size(), 2u) << "two to kill: one wave of two";
    EXPECT_EQ(LevelState::tally.wave, 1);

    // Prices come from the pricing function itself, so the test holds for other prices. It asks
    // after the level has started, since the gun in hand sets them.
    const int forOne = NumericalZombieModeManager::rewardCoins(1), forFour = NumericalZombieModeManager::rewardCoins(4);
    ASSERT_GT(forOne, 0) << "the gun in hand pays for its kills";
    dies(*first[0], true, 1);
    EXPECT_EQ(LevelState::tally.kills, 1);
    EXPECT_EQ(LevelState::tally.headShots, 1);
    EXPECT_EQ(LevelState::tally.rewardCoins, forOne);
    EXPECT_EQ(GangsterQModeManager::killedCount, 1) << "the mode's count is the tally's";
    EXPECT_EQ(GameManagerR::rewardCoins, forOne);
    EXPECT_GE(display.count("RefreshPlayData"), 1) << "the census refreshes the display";
    EXPECT_FALSE(LevelState::over);

    // Not a head shot, so kills rise to 2 while head shots stay at 1, and the price for four hits
    // is added to the first.
    dies(*first[1], false, 4);
    EXPECT_EQ(LevelState::tally.kills, 2);
    EXPECT_EQ(LevelState::tally.headShots, 1);
    EXPECT_EQ(LevelState::tally.rewardCoins, forOne + forFour);
    EXPECT_TRUE(LevelState::over);
    EXPECT_TRUE(LevelState::won);
    EXPECT_EQ(display.results(), std::vector<LevelEnd>{LevelEnd::Won});
}

TEST_F(LevelRulesTest, AClearedWaveShortOfTheTargetSendsTheNextOneAndTheNextLevelStartsFromNothing) {
    // Forty is well beyond one wave, so clearing the first cannot win.
    startLevel(40);
    for (Terrorist* t : wave()) dies(*t, false, 1);
    const int killed = LevelState::tally.kills;
    EXPECT_GE(killed, 2);
    EXPECT_FALSE(LevelState::over);
    EXPECT_TRUE(GangsterQModeManager::gangsterQModeManager->isInvoking("CreateQG"));
    // Long enough for the pending CreateQG call to run and send wave 2.
    run(3.2f);
    EXPECT_EQ(LevelState::tally.wave, 2);
    EXPECT_FALSE(wave().empty());
    EXPECT_EQ(LevelState::tally.kills, killed) << "a new wave keeps the level's count";

    // The level's start clears the last level's end and counts.
    LevelRules::current().EndLevel(LevelEnd::PlayerDied);
    // The level was ended just above, so there is an end, a kill count and a wave number of 2 to
    // clear; the wave then reads 1 because the start sends a first wave again.
    GameManagerR::instance->StartGame();
    EXPECT_FALSE(LevelState::over);
    EXPECT_EQ(LevelState::reason, LevelEnd::None);
    EXPECT_EQ(LevelState::tally.kills, 0);
    EXPECT_EQ(LevelState::tally.rewardCoins, 0);
    EXPECT_EQ(LevelState::tally.wave, 1);
}

}  // namespace

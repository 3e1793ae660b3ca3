/*
 * Checks the player's profile: its defaults, which calls save, what comes back after a restart and
 * how match results are added up. Values live in memory and under "P." keys in the prefs; some
 * setters write both, others memory only, and the tests tell them apart by counting saves or by
 * restarting. Loading also repairs what it reads, replacing unusable guns and working out the
 * damage factor again from the defence level.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "player/PlayerRManager.h"
#include "tests/game/GameTest.h"

using engine::Prefs;
using gametest::GameTest;

namespace {

class PlayerProfileTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        createRoot();
    }
    // Looked up at each call, because restartGame() leaves a new profile behind and a reference
    // kept from before it would be stale.
    PlayerR& p() { return *PlayerRManager::player; }
    // A new process that reads the profile back.
    void restartGame() {
        restart();
        createRoot();
    }
};

TEST_F(PlayerProfileTest, AFreshInstallStartsWithTheDefaultsAndSavesItsBalance) {
    EXPECT_EQ(p().coins(), 15000);
    EXPECT_EQ(Prefs::getInt("P.coins"), 15000) << "the starting balance is on disk";
    EXPECT_EQ(p().getCurSelectedMainGun(), 1);
    EXPECT_EQ(p().getCurSelectedSubGun(), 4);
    // The gun in hand starts as the sub gun, 4, not the main gun.
    EXPECT_EQ(p().getCurSelectedGun(), 4);
    EXPECT_EQ(p().pid, "pid");
    EXPECT_EQ(p().blood, 100);
    EXPECT_EQ(p().deflevel(), 0);
    EXPECT_FLOAT_EQ(p().defensePower, 1);
    for (int tally : {p().CWin, p().CLost, p().CKills, p().CHeadShots, p().EWin, p().EKills, p().SWin, p().SKills,
                      p().KWin, p().KHeadShots, p().killCount, p().playCount, p().rateCount})
        EXPECT_EQ(tally, 0);
}

TEST_F(PlayerProfileTest, SavingSettersSaveOnceAndMemoryOnlyOperationsNever) {
    // One table row per operation, with the number of saves it must cause. The rows share one
    // profile and run in order, which does no harm as only the saves are compared, not the values.
    struct Case {
        const char* what;
        std::function<void(PlayerR&)> act;
        int saves;
    };
    const Case cases[] = {
        {"setCoins", [](PlayerR& p) { p.setCoins(5); }, 1},
        {"setDefense", [](PlayerR& p) { p.setDefense(2.5f); }, 1},
        {"setDefLevel", [](PlayerR& p) { p.setDefLevel(3); }, 1},
        {"setLevel", [](PlayerR& p) { p.setLevel(2); }, 1},
        {"setLevelUpgrade", [](PlayerR& p) { p.setLevelUpgrade(0.5f); }, 1},
        {"setCurSelectedGun", [](PlayerR& p) { p.setCurSelectedGun(1); }, 1},
        {"setCurSelectedMainGun", [](PlayerR& p) { p.setCurSelectedMainGun(1); }, 1},
        {"setCurSelectedSubGun", [](PlayerR& p) { p.setCurSelectedSubGun(4); }, 1},
        {"setGift2", [](PlayerR& p) { p.setGift2(true); }, 1},
        {"IsPlayedGame", [](PlayerR& p) { p.IsPlayedGame(true); }, 1},
        {"PlayCount", [](PlayerR& p) { p.PlayCount(3); }, 1},
        {"AddRateCount", [](PlayerR& p) { p.AddRateCount(); }, 1},
        {"addKillCount", [](PlayerR& p) { p.addKillCount(4); }, 1},
        {"setName", [](PlayerR& p) { p.setName("Ana"); }, 1},
        {"setSKills", [](PlayerR& p) { p.setSKills(8); }, 1},
        {"setCTJ", [](PlayerR& p) { p.setCTJ(true, 1, 1); }, 1},
        {"setSTJ", [](PlayerR& p) { p.setSTJ(false, 1, 0); }, 1},
        {"setETJ", [](PlayerR& p) { p.setETJ(false, 1, 0); }, 1},
        {"coins property", [](PlayerR& p) { p.coins(99); }, 0},
        {"defense property", [](PlayerR& p) { p.defense(9); }, 0},
        {"deflevel property", [](PlayerR& p) { p.deflevel(9); }, 0},
        {"health",
         [](PlayerR& p) {
             // Health belongs to the running match: setting, losing and regaining it must not
             // touch the disk.
             p.setBlood(40);
             p.ReduceBlood(5);
             p.AddBlood(1);
         },
         0},
        {"getCTJ", [](PlayerR& p) { p.getCTJ(2); }, 0},
    };
    // The count must match exactly. setCTJ, for one, changes several tallies but may save only
    // once, so a save per tally would fail here.
    for (const Case& c : cases) EXPECT_EQ(savesDuring([&] { c.act(p()); }), c.saves) << c.what;
}

TEST_F(PlayerProfileTest, OnlySavedChangesSurviveARestart) {
    // The setters below do save, yet the balance still comes back as 15000: each writes its own
    // value and does not carry the unsaved 1 coin along to the disk.
    p().coins(1);  // memory only
    p().setDefense(7.5f);
    p().setDefLevel(7);
    p().setLevelUpgrade(0.25f);
    p().setGift3(true);
    p().setName("Ana");
    p().IsPlayedGame(true);
    p().PlayCount(6);
    p().setKWin(2);
    restartGame();
    EXPECT_EQ(p().coins(), 15000);
    EXPECT_FLOAT_EQ(p().defense(), 7.5f);
    EXPECT_EQ(p().deflevel(), 7);
    EXPECT_EQ(p().level, 7) << "both defence levels are saved as \"P.level\" and read back";
    EXPECT_FLOAT_EQ(p().levelUpgrade, 0.25f) << "and so is its progress";
    EXPECT_TRUE(p().bGift3);
    EXPECT_EQ(p().name, "Ana");
    EXPECT_TRUE(p().IsPlayedGame());
    EXPECT_EQ(p().PlayCount(), 6);
    EXPECT_EQ(p().KWin, 2);

    p().setCoins(123);
    // The other direction of the shared key: setLevel(3) is read back as deflevel 3 too, replacing
    // the 7 saved before. Whichever setter runs last decides both.
    p().setLevel(3);
    restartGame();
    EXPECT_EQ(p().coins(), 123);
    EXPECT_EQ(p().level, 3);
    EXPECT_EQ(p().deflevel(), 3);
}

TEST_F(PlayerProfileTest, TheDefenceLevelSetsTheDamageFactor) {
    struct Case {
        int level;
        float factor;
    };
    // A higher level lowers the factor: 0 gives 1, 10000 gives 0.5. At 30000 it has reached 0.3
    // and 100000 gives no less, so damage never falls to nothing. The memory-only property is
    // enough to update it.
    for (Case c : {Case{0, 1.0f}, Case{10000, 0.5f}, Case{30000, 0.3f}, Case{100000, 0.3f}}) {
        p().deflevel(c.level);
        EXPECT_FLOAT_EQ(p().defensePower, c.factor) << c.level;
    }
    p().setDefLevel(10000);
    restartGame();
    EXPECT_FLOAT_EQ(p().defensePower, 0.5f) << "recomputed at load";
}

TEST_F(PlayerProfileTest, ASavedGunThatIsNotOwnedFallsBackInMemoryOnly) {
    // The saved guns and those the load should settle on. Slot defaults are 1 for main and 4 for
    // sub. In the first row gun 1 stays in the sub slot, so there an owned gun is kept even when
    // it is the other slot's default.
    struct Case {
        const char* what;
        int main;
        int sub;
        int expectMain;
        int expectSub;
    };
    const Case cases[] = {
        {"owned guns stay", 7, 1, 7, 1},
        {"a gun no longer owned", 6, 2, 1, 4},
        {"no gun", GUNS::NULL_, GUNS::NULL_, 1, 4},
        {"outside the catalogue", 55, -1, 1, 4},
    };
    for (const Case& c : cases) {
        Prefs::setInt("P.curSelectedMainGun", c.main);
        Prefs::setInt("P.curSelectedSubGun", c.sub);
        // Written straight to the prefs, past the setters, to give the load values that normal
        // play might not produce, such as 55 or -1.
        Prefs::save();
        restartGame();
        EXPECT_EQ(p().getCurSelectedMainGun(), c.expectMain) << c.what;
        EXPECT_EQ(p().getCurSelectedSubGun(), c.expectSub) << c.what;
        // After a load the sub gun is the one in hand, so it has to follow the corrected sub slot
        // and not the number that was saved.
        EXPECT_EQ(p().getCurSelectedGun(), c.expectSub) << c.what;
        // The fallback is not written back, so the saved choice is still there at a later start.
        EXPECT_EQ(Prefs::getInt("P.curSelectedMainGun"), c.main) << "the store keeps the saved gun";
    }
}

// The Desert Eagle is gun 9, the number the "no gun" mark has always been
// saved as: a bought and equipped one stays equipped across a restart, while a
// 9 with no Desert Eagle owned (or in the main slot, where it never goes)
// still gives the slot's default.
TEST_F(PlayerProfileTest, ASavedDesertEagleIsAGunAndTheNoGunMarkStaysTheDefault) {
    // The number 9 has two meanings, and ownership together with the slot decides: owned and in
    // the sub slot it is kept, not owned it becomes 4, and in the main slot it becomes 1 even when
    // owned.
    struct Case {
        const char* what;
        bool owned;
        int main, sub;
        int expectMain, expectSub;
    };
    const Case cases[] = {
        {"a bought Desert Eagle in the sub slot", true, 1, GUNS::NULL_, 1, GUNS::NULL_},
        {"the mark, no Desert Eagle owned", false, GUNS::NULL_, GUNS::NULL_, 1, 4},
        {"the mark in the main slot, a Desert Eagle owned", true, GUNS::NULL_, 7, 1, 7},
    };
    for (const Case& c : cases) {
        // Ownership is stored before the restart, since the load needs it to decide what a saved 9
        // stands for.
        SavePrefs::SetBool("W.activedeagle", c.owned);
        Prefs::setInt("P.curSelectedMainGun", c.main);
        Prefs::setInt("P.curSelectedSubGun", c.sub);
        Prefs::save();
        restartGame();
        // Confirms the overlap the cases rest on: looking up the mark's number does find a real
        // weapon.
        ASSERT_EQ(GameR::weaponManager->GetWeapon(GUNS::NULL_)->name, "Desert Eagle");
        EXPECT_EQ(p().getCurSelectedMainGun(), c.expectMain) << c.what;
        EXPECT_EQ(p().getCurSelectedSubGun(), c.expectSub) << c.what;
        EXPECT_EQ(p().getCurSelectedGun(), c.expectSub) << c.what;
    }
}

TEST_F(PlayerProfileTest, CompetitiveResultsCountOnTheCurrentMap) {
    // Starting tallies for map 3 are planted in the prefs only. A win with 5 kills and 2 headshots
    // must build on them: wins 1 + 1, kills 10 + 5, headshots 3 + 2, while losses stay at 1.
    // Starting from the zeros in memory would wipe the map's record.
    Prefs::setInt("P.CWinMap3", 1);
    Prefs::setInt("P.CLostMap3", 1);
    Prefs::setInt("P.CKillsMap3", 10);
    Prefs::setInt("P.CHeadShotsMap3", 3);
    GameR::mapManager->SetCurMapIndex(3);
    p().setCTJ(true, 5, 2);
    EXPECT_EQ(Prefs::getInt("P.CWinMap3"), 2);
    EXPECT_EQ(Prefs::getInt("P.CLostMap3"), 1);
    EXPECT_EQ(Prefs::getInt("P.CKillsMap3"), 15);
    EXPECT_EQ(Prefs::getInt("P.CHeadShotsMap3"), 5);
    // Loads map 1's tallies into the same fields, so CWin shows 0 although map 3 has 2. The fields
    // hold one map's results at a time.
    p().getCTJ(1);
    EXPECT_EQ(p().CWin, 0);
    EXPECT_EQ(Prefs::getInt("P.CWin"), 0) << "the totals are another set of keys";
}

TEST_F(PlayerProfileTest, EliteGamesKeepTheBestKillCount) {
    p().setEKills(15);
    // 12 kills do not beat 15, so the record stays; 20 below replaces it even in a lost game. The
    // win and the 4 headshots passed in leave their tallies at 0.
    p().setETJ(true, 12, 4);
    EXPECT_EQ(p().EKills, 15);
    p().setETJ(false, 20, 4);
    EXPECT_EQ(p().EKills, 20);
    EXPECT_EQ(p().EWin, 0);
    EXPECT_EQ(p().EHeadShots, 0);
    restartGame();
    EXPECT_EQ(p().EKills, 20);
}

TEST_F(PlayerProfileTest, SniperAndKnifeResultsAddToTheTotals) {
    // Unlike the elite record these are sums: 5 + 1 makes 6 kills, and one game won and one lost
    // count once each. The knife result goes to its own tallies.
    p().setSTJ(true, 5, 2);
    p().setSTJ(false, 1, 0);
    p().setKTJ(true, 3, 1);
    restartGame();
    EXPECT_EQ(p().SWin, 1);
    EXPECT_EQ(p().SLost, 1);
    EXPECT_EQ(p().SKills, 6);
    EXPECT_EQ(p().SHeadShots, 2);
    EXPECT_EQ(p().KWin, 1);
    EXPECT_EQ(p().KKills, 3);
}

}  // namespace

// The mode number tables, the kill reward and the factory that equips a
// freshly spawned gangster.
#include <gtest/gtest.h>

#include "enemies/Terrorist.h"
#include "engine/core/Random.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/WeaponManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/GameManagerR.h"
#include "modes/GangsterQModeManager.h"
#include "modes/NumericalFactory.h"
#include "modes/NumericalModeManagers.h"
#include "player/PlayerRManager.h"
#include "tests/game/GameTest.h"

namespace {

using gametest::GameTest;

class NumericalTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        createRoot();
    }
};

// rewardCoins is handed only the hit count. It takes the gun from the player, the mode from the
// mode manager and the price from the weapon, so each row sets all three before the call.
TEST_F(NumericalTest, KillRewardIsTwiceThePricePerBulletTimesHitsOrSixtyForTheGrenade) {
    struct Case {
        int gun;
        int mode;
        int clipPrice;
        int bulletsPerClip;
        int hits;
        int coins;
    };
    // The first row pays 2 × 300 / 30 × 3 = 60. Gun 0 shows that the price per bullet keeps its
    // fraction: 450 / 20 = 22.5, doubled 45, where whole-number division would give 44. The
    // grenade, gun 8, pays 60 whatever the hits, even none, and ignores the zombie mode's 1.3.
    const Case cases[] = {
        {4, GameMode::CompetitiveMode, 300, 30, 3, 60},
        {4, GameMode::ZombieMode, 300, 30, 3, 39},  // 1.3 × 10 × 3
        {4, GameMode::KnifeMode, 300, 30, 0, 0},    // no counted hit, no pay
        {4, GameMode::EliteMode, 7, 3, 2, 9},       // 2 × (7 / 3 × 2), truncated
        {0, GameMode::CompetitiveMode, 450, 20, 1, 45},
        {8, GameMode::CompetitiveMode, 300, 30, 5, 60},
        {8, GameMode::ZombieMode, 300, 30, 0, 60},
        {4, GameMode::CompetitiveMode, 300, 0, 3, 0},  // no clip size: no price per bullet
    };
    for (const Case& c : cases) {
        GameR::modeManager->curMode = c.mode;
        PlayerRManager::player->curSelectedGun = c.gun;
        // A reference to the manager's own weapon, because rewardCoins looks the same weapon up by
        // number; a copy would leave the old prices in force.
        WeaponR& w = *GameR::weaponManager->GetWeapon(c.gun);
        w.clipPrice = c.clipPrice;
        w.bulletsPerClip = c.bulletsPerClip;
        EXPECT_EQ(NumericalZombieModeManager::rewardCoins(c.hits), c.coins)
            << "gun " << c.gun << " mode " << c.mode << " hits " << c.hits;
    }
}

TEST_F(NumericalTest, LevelTablesOfHostagesBombsGangstersAndTimeLimits) {
    struct Row {
        int level;
        int hostages, hrGangsters, hrSeconds;
        int bombs, bbGangsters, bbSeconds;
    };
    // Hostages and bombs follow the level in cycles of six, capped at five, so 6 gives 5 and 7
    // gives 1. Rescue gangsters run from 1 to 10 and start again at level 11; bomb gangsters are
    // one ahead and start again at level 10. Both limits are 20 seconds per gangster plus 30 per
    // hostage or bomb: level 7 has 7 gangsters and 1 hostage, 140 + 30 = 170.
    const Row rows[] = {
        {1, 1, 1, 50, 1, 2, 70},    {2, 2, 2, 100, 2, 3, 120},   {3, 3, 3, 150, 3, 4, 170},  {4, 4, 4, 200, 4, 5, 220},
        {5, 5, 5, 250, 5, 6, 270},  {6, 5, 6, 270, 5, 7, 290},   {7, 1, 7, 170, 1, 8, 190},  {8, 2, 8, 220, 2, 9, 240},
        {9, 3, 9, 270, 3, 10, 290}, {10, 4, 10, 320, 4, 1, 140}, {11, 5, 1, 170, 5, 2, 190}, {12, 5, 2, 190, 5, 3, 210},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(NumericalHostageRescueModeManager::getNeedRescueHostageCount(r.level), r.hostages) << r.level;
        EXPECT_EQ(NumericalHostageRescueModeManager::getGangstersCount(r.level), r.hrGangsters) << r.level;
        EXPECT_EQ(NumericalHostageRescueModeManager::getTimeLimit(r.level), r.hrSeconds) << r.level;
        EXPECT_EQ(NumericalBreakBombModeManager::getNeedBreakBombCount(r.level), r.bombs) << r.level;
        EXPECT_EQ(NumericalBreakBombModeManager::getGangstersCount(r.level), r.bbGangsters) << r.level;
        EXPECT_EQ(NumericalBreakBombModeManager::getTimeLimit(r.level), r.bbSeconds) << r.level;
    }
}

TEST_F(NumericalTest, ZombieCountsDefenceAndUpgradePricesByLevel) {
    // Levels 1 and 2 have a single enemy. From 3 on, these rows follow the level modulo 20,
    // rounded up to a multiple of three: 7 gives 9, and 24 leaves 4 and gives 6. A remainder of 0,
    // at levels 20 and 40, gives 3.
    const int unBoss[][2] = {{1, 1},   {2, 1},   {3, 3},  {4, 6},  {6, 6},  {7, 9},   {12, 12},
                             {18, 18}, {19, 21}, {20, 3}, {23, 3}, {24, 6}, {39, 21}, {40, 3}};
    for (const auto& [level, count] : unBoss) {
        EXPECT_EQ(NumericalZombieModeManager::getEnemyCountUnBoss(level), count) << level;
        EXPECT_EQ(NumericalZombieModeManager::getEnemyCountMediumBoss(level), count) << level;
    }
    for (const auto& [level, bosses] : {std::pair{9, 1}, {10, 2}, {11, 1}, {20, 2}})
        EXPECT_EQ(NumericalZombieModeManager::getEnemyCountBoss(level), bosses) << level;
    // The first argument at 0 means no bonus. The second scales it in proportion: 4 instead of 10
    // turns 420 into 168.
    EXPECT_EQ(NumericalZombieModeManager::getPlayerDefense(0, 5), 0);
    EXPECT_FLOAT_EQ(NumericalZombieModeManager::getPlayerDefense(10, 4),
                    0.4f * NumericalZombieModeManager::getPlayerDefense(10, 10));
    EXPECT_FLOAT_EQ(NumericalZombieModeManager::getPlayerDefense(10, 10), 420);
    EXPECT_EQ(NumericalZombieModeManager::needCoinsUpgrade(0), 2750);
    EXPECT_EQ(NumericalZombieModeManager::needCoinsUpgrade(1), 3050);
    // The index is (level - 1) modulo the number of templates, so level 6 of 3 gives 5 % 3 = 2. An
    // empty list gives 0, where the modulo would divide by zero.
    for (const auto& [level, count, index] : {std::tuple{1, 3, 0}, {4, 3, 0}, {6, 3, 2}, {1, 0, 0}})
        EXPECT_EQ(NumericalZombieModeManager::getZombieType(level, count), index) << level << " of " << count;
    EXPECT_FLOAT_EQ(NumericalZombieModeManager::getHp(1, ZMB::Zombie), 33);
    EXPECT_FLOAT_EQ(NumericalZombieModeManager::getHp(10, ZMB::Boss), 11000);
    // A kind outside the table gets no health instead of another kind's value.
    EXPECT_EQ(NumericalZombieModeManager::getHp(10, 7), 0);
    EXPECT_EQ(NumericalZombieModeManager::getAtk(2, ZMB::Boss), 1);
    EXPECT_FLOAT_EQ(NumericalZombieModeManager::getAtk(10, ZMB::Zombie), 18);
}

TEST_F(NumericalTest, EliteAttackAndRewardsScoreRewards) {
    EXPECT_FLOAT_EQ(NumericalEliteModeManager::getAtk(2, 1), 9.1f);
    EXPECT_EQ(NumericalEliteModeManager::getAtk(6, 7), 20);  // 20.3 capped
    EXPECT_EQ(NumericalEliteModeManager::rewardCoins(1), 7);
    EXPECT_EQ(NumericalEliteModeManager::rewardCoins(30), 154);
    EXPECT_EQ(NumericalEliteModeManager::rewardCoinsHeadShot(20), 168);
    // (kill + head) × 5 + (kill × 7 + head × 7 × 1.2 + ai), truncated.
    EXPECT_EQ(NumericalCompetitiveModeManager::rewardCoins(0, 0, 50), 0);
    // The full sum is 50.4, cut to 50. Without a kill or headshot the ai term pays nothing by
    // itself, which is why the call with 50 above gives 0.
    EXPECT_EQ(NumericalCompetitiveModeManager::rewardCoins(3, 1, 1), 50);  // 20 + (21 + 8.4 + 1)
    EXPECT_EQ(NumericalSniperModeManager::rewardCoins(3, 1, 1), 50);
    EXPECT_EQ(NumericalKnifeModeManager::rewardCoins(3, 1, 1), 4);
}

TEST_F(NumericalTest, GangstersHitSoftlyAndRarelyInTheFirstGames) {
    struct Case {
        int ydcount;
        float atkMin, atkMax;
        float hitRate;  // at ai 50
    };
    // The two eased values end at different counts. The attack is held at 1 in the first game and
    // ranges from 2 to 9 from the second, while the hit rate is still 0.1 at count 4 and follows
    // the ai at 5.
    const Case cases[] = {{1, 1, 1, 0.1f}, {2, 2, 9, 0.1f}, {4, 2, 9, 0.1f}, {5, 2, 9, 0.45f}};
    for (const Case& c : cases) {
        GameManagerR::instance->ydcount = c.ydcount;
        // The attack is drawn at random, so repeated draws are held against the range instead of
        // one value.
        for (int i = 0; i < 20; ++i) {
            const float atk = NumericalCompetitiveModeManager::getAtk();
            EXPECT_GE(atk, c.atkMin);
            EXPECT_LE(atk, c.atkMax);
        }
        EXPECT_FLOAT_EQ(NumericalCompetitiveModeManager::getHitRate(50), c.hitRate) << c.ydcount;
    }
    // Count 2 would give 0.1 in competitive mode. Break-bomb's own table does not ease the hit
    // rate, yet its attack stays at 1.
    GameManagerR::instance->ydcount = 2;
    EXPECT_FLOAT_EQ(NumericalBreakBombModeManager::getHitRate(50), 0.45f);
    EXPECT_EQ(NumericalBreakBombModeManager::getAtk(), 1);
}

TEST_F(NumericalTest, FactoryEquipsByModeWithTheModesDifficulty) {
    engine::Object& o = w().createObject("G");
    Terrorist& t = o.addComponent<Terrorist>();
    // Past the first games, so the hit rates depend on the difficulty and not on the flat 0.1.
    GameManagerR::instance->ydcount = 9;
    // The two difficulties differ so that roleAi and the hit rate show which manager the factory
    // read.
    GangsterQModeManager::ai = 20;
    BreakBombModeManager::ai = 50;
    struct Case {
        int mode;
        int gtType;
        float interval;
        float roleAi;
        float hitRate;
    };
    const Case cases[] = {
        {GameMode::CompetitiveMode, GType::GTAK47, 0.101f, 20, 0.27f},
        {GameMode::CompetitiveMode, GType::GTM4, 0.066f, 20, 0.27f},
        // Break-bomb gangsters take the competitive numbers with their own difficulty.
        {GameMode::BreakBomb, GType::GTM4, 0.066f, 50, 0.45f},
        {GameMode::KnifeMode, GType::GTAK47, 0.3f, 20, 0.44f},
    };
    for (const Case& c : cases) {
        GameR::modeManager->curMode = c.mode;
        // One role is equipped again for each row. The gun type must be set before the call,
        // because in the gun modes it decides the attack interval: 0.101 for the AK47 and 0.066
        // for the M4.
        t.gtType = c.gtType;
        t.blood = 5;
        NumericalFactory::EquipZombieNumerical(&t, false);
        EXPECT_FLOAT_EQ(t.attackTimeInterval, c.interval) << c.mode;
        EXPECT_FLOAT_EQ(t.roleAi, c.roleAi) << c.mode;
        EXPECT_FLOAT_EQ(t.hitPlayRandom, c.hitRate) << c.mode;
        EXPECT_EQ(t.blood, 100);
        EXPECT_EQ(t.defense, 1);
        EXPECT_GE(t.attackforce, c.mode == GameMode::KnifeMode ? 10 : 2) << c.mode;
        EXPECT_LE(t.attackforce, c.mode == GameMode::KnifeMode ? 24 : 9) << c.mode;
    }
    // Other modes leave the role alone.
    GameR::modeManager->curMode = GameMode::ZombieMode;
    // The marker 5 would become 100 if the factory touched the role.
    t.blood = 5;
    NumericalFactory::EquipZombieNumerical(&t, false);
    EXPECT_EQ(t.blood, 5);
}

}  // namespace

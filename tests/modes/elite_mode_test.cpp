// The elite mode on the arena: mixed waves of gangsters and zombies, their
// sizes and numbers, kills of both kinds, and no wave after the player died.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/Terrorist.h"
#include "enemies/ZombieQ.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "modes/EliteQModeManager.h"
#include "modes/GameManagerR.h"
#include "modes/ModeRoles.h"
#include "tests/enemies/ArenaTest.h"

namespace {

// Plays waves that mix gangsters and zombies, using the elite manager that the level rig already
// carries. ModeRoles::Create sends the first wave; after that, clearing a wave requests CreateQGZ,
// and about three seconds of world steps bring the next. Both kinds sit in the manager's gzList,
// and the Enemy pair lets tests read the state of either and kill it the same way.
class EliteModeTest : public arena::ArenaTest {
protected:
    void SetUp() override {
        arena::Layout layout;
        // Room for the largest wave, six, on distinct points.
        layout.freePoints = {{-6, 0, -8}, {0, 0, -8}, {6, 0, -8}, {-6, 0, -14}, {0, 0, -14}, {6, 0, -14}, {0, 0, -20}};
        // Takes the place of ArenaTest::SetUp, so the arena is built with these points from the
        // outset. The manager can be fetched only afterwards.
        start(layout);
        GameR::modeManager->curMode = GameMode::EliteMode;
        manager = EliteQModeManager::eliteQModeManager.get();
        ASSERT_NE(manager, nullptr) << "the level rig carries the elite manager";
    }
    struct Enemy {
        Terrorist* gangster;
        ZombieQ* zombie;
        // Reads the zombie when there is no gangster, so at least one pointer must be set;
        // living() checks that before it asks.
        int state() const { return gangster ? gangster->roleState : zombie->roleState; }
    };
    // The dead are left out, so the result is empty once a wave is cleared, even if gzList still
    // holds its objects.
    std::vector<Enemy> living() const {
        std::vector<Enemy> out;
        for (const auto& o : manager->gzList) {
            if (!o) continue;
            Enemy e{o->getComponent<Terrorist>(), o->getComponent<ZombieQ>()};
            if ((e.gangster || e.zombie) && e.state() != RoleState::Die) out.push_back(e);
        }
        return out;
    }
    // Shoots with gunShot(true) for both kinds, which is why the head shot count can be compared
    // with the kill count.
    static void kill(const Enemy& e) {
        if (e.gangster) {
            while (e.gangster->roleState != RoleState::Die) e.gangster->TakeShot(arena::gunShot(true));
        } else {
            while (e.zombie->roleState != RoleState::Die) e.zombie->TakeShot(arena::gunShot(true));
        }
    }
    // 31 steps of 0.1 make 3.1 seconds, just enough for the requested wave to arrive.
    void killWaveAndWait() {
        for (const Enemy& e : living()) kill(e);
        for (int i = 0; i < 31; ++i) w().step(0.1f);
    }

    EliteQModeManager* manager = nullptr;
};

TEST_F(EliteModeTest, AWaveMixesZombiesAndGangstersByTheDrawAndArmsTheGangstersByItsSize) {
    // Wave of 3; per enemy: its point, the kind draw (above 2 a zombie), then
    // the zombie's template, or the gangster's set and template.
    engine::Random::scriptInts({3, 0, 3, 2, 0, 9, 0, 0, 2, 1, 0});
    // Create makes the draws, so the script must be in place first. It reads as 3 enemies; 0, 3, 2
    // for a zombie of template 2; 0, 9, 0 for a zombie of template 0; and 0, 2, 1, 0 for a
    // gangster, as 2 is not above 2, from set 1 with template 0.
    ModeRoles::Create(GameR::modeManager->curMode);
    EXPECT_EQ(EliteQModeManager::gzCount, 10000000);
    EXPECT_EQ(manager->curWave, 1);
    const std::vector<Enemy> wave = living();
    ASSERT_EQ(wave.size(), 3u);
    ASSERT_TRUE(wave[0].zombie);
    EXPECT_EQ(wave[0].zombie->zType, ZType::Boss) << "the third template is a boss-type zombie";
    EXPECT_EQ(wave[0].zombie->object().name(), "Boss(Clone)");
    ASSERT_TRUE(wave[1].zombie);
    EXPECT_EQ(wave[1].zombie->zType, ZType::Zombie1);
    ASSERT_TRUE(wave[2].gangster);
    EXPECT_EQ(wave[2].gangster->gtType, GType::GTM4);
    EXPECT_FLOAT_EQ(wave[2].gangster->attackforce, (0.2f + 1.2f) * 7);
    EXPECT_FLOAT_EQ(wave[2].gangster->attackTimeInterval, 0.066f);
    // Only whole-number draws are scripted, so this value is held to a range.
    EXPECT_GE(wave[2].gangster->hitPlayRandom, 0.2f);
    EXPECT_LE(wave[2].gangster->hitPlayRandom, 0.4f);
    // The first wave has its roles at once: at least one hunts the player.
    int hunting = 0;
    for (const Enemy& e : wave) hunting += e.state() == RoleState::FindingPlayer;
    EXPECT_GE(hunting, 1);
}

TEST_F(EliteModeTest, WavesGrowFromTwoToFourUpToTwoToSixAndKillsOfBothKindsCount) {
    ModeRoles::Create(GameR::modeManager->curMode);
    // The largest size allowed for waves 1 to 5: it rises by one up to 6 and stays there, while
    // the smallest stays 2.
    const int most[] = {4, 5, 6, 6, 6};
    int kills = 0;
    for (int wave = 1; wave <= 5; ++wave) {
        SCOPED_TRACE(wave);
        EXPECT_EQ(manager->curWave, wave);
        const std::vector<Enemy> enemies = living();
        ASSERT_GE(enemies.size(), 2u);
        ASSERT_LE(enemies.size(), static_cast<std::size_t>(most[wave - 1]));
        // Added before the kills, because living() would be empty afterwards.
        kills += static_cast<int>(enemies.size());
        killWaveAndWait();
        EXPECT_EQ(EliteQModeManager::killedCount, kills);
        EXPECT_EQ(EliteQModeManager::headshots, kills);
    }
    EXPECT_FALSE(LevelState::won);
}

TEST_F(EliteModeTest, NoWaveComesAfterThePlayerDied) {
    ModeRoles::Create(GameR::modeManager->curMode);
    // Killed without waiting, so the next wave is still pending when the level is marked over.
    for (const Enemy& e : living()) kill(e);
    ASSERT_TRUE(manager->isInvoking("CreateQGZ"));
    LevelState::over = true;
    for (int i = 0; i < 31; ++i) w().step(0.1f);
    EXPECT_EQ(manager->curWave, 1);
    EXPECT_TRUE(living().empty());
}

}  // namespace

// The zombie mode on the arena: phases by cumulative kills, the templates a
// level uses, the crystal's health, the level-start bonus and message, and
// the crystal's watcher.
#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "enemies/TargetCamera.h"
#include "enemies/ZombieQ.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "modes/GameManagerR.h"
#include "modes/ModeRoles.h"
#include "modes/ZombieQModeManager.h"
#include "player/PlayerRManager.h"
#include "screens/QDT.h"
#include "screens/ShowMessage.h"
#include "tests/enemies/ArenaTest.h"
#include "tests/game/RecordingDisplay.h"

namespace {

std::shared_ptr<engine::Template> enemy(const char* name) {
    return engine::Resources::load<engine::Template>(std::string("Enemies/") + name);
}

class ZombieModeTest : public arena::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        display.listen();
        GameR::modeManager->curMode = GameMode::ZombieMode;
        manager = ZombieQModeManager::zombieQModeManager.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use manager
        // without checking it.
        ASSERT_NE(manager, nullptr) << "the level rig carries the zombie manager";
    }
    // The manager's list also holds corpses and handles to destroyed objects. Both are left out,
    // so an empty result means nothing is left to fight.
    std::vector<ZombieQ*> living() const {
        std::vector<ZombieQ*> out;
        for (const auto& o : manager->zombiesList)
            if (ZombieQ* z = o ? o->getComponent<ZombieQ>() : nullptr; z && z->roleState != RoleState::Die)
                out.push_back(z);
        return out;
    }
    // Kills the living wave and lets the next one come; returns the new wave.
    std::vector<ZombieQ*> nextWave() {
        for (ZombieQ* z : living())
            while (z->roleState != RoleState::Die) z->TakeShot(arena::gunShot(true));
        // 31 steps of 0.1 make 3.1 seconds, enough for the pending wave to appear.
        for (int i = 0; i < 31; ++i) w().step(0.1f);
        return living();
    }
    // The current wave's banner came with the warning.
    bool warned() const {
        const auto& c = display.calls;
        // Searches from the newest call back to the last banner.
        auto banner =
            std::find_if(c.rbegin(), c.rend(), [](const std::string& s) { return s.starts_with("ShowRounds"); });
        // Looks only at the calls made after that banner, so a warning from an earlier wave does
        // not count. When there is none, find returns the end of the range, which is the banner
        // itself.
        return std::find(c.rbegin(), banner, "ShowWarning") != banner;
    }

    ZombieQModeManager* manager = nullptr;
    gametest::RecordingDisplay display;
};

TEST_F(ZombieModeTest, LevelOneIsOneOfEachKindInThreeWavesWithTheWarningBeforeTheBoss) {
    ZombieQModeManager::curSelectLevel = 1;
    ModeRoles::Create(GameR::modeManager->curMode);
    struct Wave {
        int zmb, zType;
        float reach;
        bool warning;
    };
    const Wave waves[] = {{ZMB::Zombie, ZType::Zombie1, 1.5f, false},
                          {ZMB::MediumBoss, ZType::Zombie2, 1.5f, false},
                          {ZMB::Boss, ZType::Boss, 2.5f, true}};
    // Creating the level already puts the first wave on the field, so nothing has to be stepped
    // here.
    std::vector<ZombieQ*> wave = living();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(ZombieQModeManager::curWave, i + 1);
        EXPECT_EQ(warned(), waves[i].warning);
        ASSERT_EQ(wave.size(), 1u);
        EXPECT_EQ(wave[0]->zmb, waves[i].zmb);
        EXPECT_EQ(wave[0]->zType, waves[i].zType);
        EXPECT_FLOAT_EQ(wave[0]->REACHTARGETDISTANCE, waves[i].reach);
        EXPECT_FALSE(LevelState::over);
        // Moves on twice only. The boss of the third wave stays alive for the kill after the loop,
        // which must end the level at once, without another frame.
        if (i < 2) wave = nextWave();
    }
    wave[0]->SetZmb(ZMB::Boss);
    while (wave[0]->roleState != RoleState::Die) wave[0]->TakeShot(arena::gunShot(true));
    EXPECT_TRUE(LevelState::over);
    EXPECT_TRUE(LevelState::won);
    EXPECT_EQ(ZombieQModeManager::killedCount, 3);
    // nextWave and the last kill both use head shots, so all three kills are counted here as well.
    EXPECT_EQ(ZombieQModeManager::headshots, 3);
    EXPECT_FALSE(manager->isInvoking("CreateQZ"));
}

TEST_F(ZombieModeTest, KillsOfAPhaseCountTowardTheNextAndMediumBossesComeOnlyAfterTwelveZombies) {
    ZombieQModeManager::curSelectLevel = 10;
    // Scripts the draw for the first wave's size, which is why exactly five are expected below.
    // The later waves are checked against a range.
    engine::Random::scriptInts({5});
    ModeRoles::Create(GameR::modeManager->curMode);
    // Level 10 rounds up to twelve for both ordinary and medium enemies, and as a tenth level it
    // has two bosses.
    EXPECT_EQ(ZombieQModeManager::zombiesCount, 12);
    EXPECT_EQ(ZombieQModeManager::mediumBossCount, 12);
    EXPECT_EQ(ZombieQModeManager::bossCount, 2);
    std::vector<ZombieQ*> wave = living();
    EXPECT_EQ(wave.size(), 5u);
    // Waves of 3 to 5 ordinary zombies, the last one cut to what is left of the 12.
    while (ZombieQModeManager::killedCount < 12) {
        // After two waves of five, 2 are left. Both limits then become 2, so the third wave must
        // have exactly two zombies and none of the next kind.
        const int left = 12 - ZombieQModeManager::killedCount;
        ASSERT_GE(static_cast<int>(wave.size()), std::min(3, left));
        ASSERT_LE(static_cast<int>(wave.size()), std::min(5, left));
        for (ZombieQ* z : wave) EXPECT_EQ(z->zmb, ZMB::Zombie);
        wave = nextWave();
    }
    ASSERT_FALSE(wave.empty());
    for (ZombieQ* z : wave) EXPECT_EQ(z->zmb, ZMB::MediumBoss);
    // The counter is not set back between phases; the phase follows from the total.
    EXPECT_EQ(ZombieQModeManager::killedCount, 12);
}

TEST_F(ZombieModeTest, APhaseUsesTheTemplateOfItsLevelInTurn) {
    // Three different templates in a known order make the choice visible in the object's name. The
    // index is (level - 1) % 3, so level 3 takes the last, level 4 the first again and level 5 the
    // second.
    manager->bosss = {enemy("Boss"), enemy("Zombie2"), enemy("Zombie1")};
    struct Case {
        int level;
        const char* boss;  // the template the bosses of that level come from
    };
    const Case cases[] = {{1, "Boss(Clone)"}, {3, "Zombie1(Clone)"}, {4, "Boss(Clone)"}, {5, "Zombie2(Clone)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ZombieQModeManager::curSelectLevel = c.level;
        manager->CreateQZombies();
        // Jumps to the boss phase by pretending that both earlier phases are done. This has to
        // follow CreateQZombies, which sets the two counts for the level.
        ZombieQModeManager::killedCount = ZombieQModeManager::zombiesCount + ZombieQModeManager::mediumBossCount;
        manager->CreateQZ();
        w().step(0.02f);  // the cleared first wave is gone at the end of the frame
        const std::vector<ZombieQ*> wave = living();
        ASSERT_FALSE(wave.empty());
        for (ZombieQ* z : wave) EXPECT_EQ(z->object().name(), c.boss);
    }
}

TEST_F(ZombieModeTest, TheCrystalStartsAtOneHundredPlusThePlayersDefenceBonus) {
    struct Case {
        int playerLevel, zombieLevel;
        float crystal;
    };
    // A player of level 0 gets no bonus. Level 5 on zombie level 3 adds 126, and level 2 on zombie
    // level 4 adds 2.4 × 7 × 5 = 84, for a crystal of 184.
    const Case cases[] = {{0, 7, 100}, {5, 3, 226}, {2, 4, 100 + 2.4f * 7 * 5}};
    for (const Case& c : cases) {
        PlayerRManager::player->level = c.playerLevel;
        ZombieQModeManager::curSelectLevel = c.zombieLevel;
        manager->CreateQZombies();
        EXPECT_FLOAT_EQ(ZombieQModeManager::crystalBlood, c.crystal) << c.playerLevel << " on " << c.zombieLevel;
        EXPECT_FLOAT_EQ(ZombieQModeManager::fullCrystalBlood, c.crystal);
        w().step(0.02f);
    }
}

TEST_F(ZombieModeTest, LevelStartAddsTheBonusToHealthAndSaysHowManyToKill) {
    PlayerRManager::player->level = 5;
    ZombieQModeManager::curSelectLevel = 3;
    GameR::modeManager->curMode = GameMode::CompetitiveMode;
    GameManagerR::instance->StartGame();
    // Health after a start in another mode, with the same equipment and player level, so the
    // difference below is the zombie mode's bonus alone. It is the same 126 that the crystal gets
    // for these levels.
    const float elsewhere = PlayerRManager::player->blood;
    GameR::modeManager->curMode = GameMode::ZombieMode;
    GameManagerR::instance->StartGame();
    EXPECT_FLOAT_EQ(PlayerRManager::player->blood, elsewhere + 126);
    // Level 3 has three zombies, three medium bosses and one boss, 7 in all.
    EXPECT_EQ(display.count("ShowMessage Protect SJ,Need Kill 7 Zombie."), 1);
    EXPECT_EQ(ZombieQModeManager::curWave, 1);
}

TEST_F(ZombieModeTest, TheCrystalBelowZeroLosesARunningLevelOnceAndNothingElse) {
    ZombieQModeManager::curSelectLevel = 1;
    ModeRoles::Create(GameR::modeManager->curMode);
    w().step(0.02f);
    ASSERT_EQ(w().findAllWithTag("EF").empty(), false);
    TargetCamera* watcher = w().find("Crystal(Clone)")->getComponent<TargetCamera>();
    ASSERT_NE(watcher, nullptr);
    PlayerR& player = *PlayerRManager::player;

    // The limit is strict: the level is lost below 0, not at 0.
    ZombieQModeManager::crystalBlood = 0;
    w().step(0.02f);
    EXPECT_FALSE(LevelState::over) << "a crystal at exactly 0 still stands";
    EXPECT_FLOAT_EQ(TargetCamera::sliderValue, 0);

    // The player died first: the crystal falling afterwards ends nothing.
    LevelState::over = true;
    LevelState::won = false;
    player.blood = 0;
    ZombieQModeManager::crystalBlood = -3;
    w().step(0.02f);
    // bLive still true shows that the watcher did not react, which the flag over cannot show
    // because it was already set.
    EXPECT_TRUE(watcher->bLive);

    // Another mode's level never sees the last zombie level's crystal.
    GameR::modeManager->curMode = GameMode::CompetitiveMode;
    LevelState::over = false;
    // The crystal is still at -3 here, so only the mode keeps this running level from being lost.
    w().step(0.02f);
    EXPECT_TRUE(watcher->bLive);
    EXPECT_FALSE(LevelState::over);

    // A restarted zombie level gets a whole crystal.
    GameR::modeManager->curMode = GameMode::ZombieMode;
    player.blood = 100;
    // Fills the crystal again before the next step. Otherwise the -3 left over would lose the new
    // level in its first frame.
    manager->CreateQZombies();
    w().step(0.02f);
    EXPECT_FALSE(LevelState::over);
    // The slider is a share of the full crystal, 1 for a whole one and 0 for an empty one.
    EXPECT_FLOAT_EQ(TargetCamera::sliderValue, 1);

    ZombieQModeManager::crystalBlood = -0.5f;
    w().step(0.02f);
    EXPECT_TRUE(LevelState::over);
    EXPECT_FALSE(LevelState::won);
    // Losing the crystal also takes the player's remaining 100 health.
    EXPECT_FLOAT_EQ(player.blood, 0);
    EXPECT_FALSE(watcher->bLive);
}

TEST_F(ZombieModeTest, AfterTheLevelEndsNoWaveComesAndNoWinIsCounted) {
    ZombieQModeManager::curSelectLevel = 1;
    ModeRoles::Create(GameR::modeManager->curMode);
    std::vector<ZombieQ*> wave = living();
    ASSERT_EQ(wave.size(), 1u);
    while (wave[0]->roleState != RoleState::Die) wave[0]->TakeShot(arena::gunShot(false));
    // The next wave is already scheduled when the level ends, which is the case under test.
    ASSERT_TRUE(manager->isInvoking("CreateQZ"));
    LevelState::over = true;  // the player died meanwhile
    for (int i = 0; i < 31; ++i) w().step(0.1f);
    // The delay has run out by now, and neither the wave number nor the field has changed.
    EXPECT_EQ(ZombieQModeManager::curWave, 1);
    EXPECT_TRUE(living().empty());
    // Three kills are all that level 1 asks for, one of each kind, so the check would win if the
    // level were still running.
    ZombieQModeManager::killedCount = 3;
    manager->CheckQZombies();
    EXPECT_FALSE(LevelState::won);
}

}  // namespace

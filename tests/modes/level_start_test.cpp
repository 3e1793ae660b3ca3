/*
 * Starts levels through GameManagerR::StartGame on a freshly built root and checks what the start
 * leaves behind: the player's health, spread and gun, the level flags and the tagged objects. The
 * tests write static state such as LevelState::over and the screen size, so the fixture resets
 * process and device before createRoot. The last test calls restart and createRoot itself, to see
 * which part of the game count survives.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "modes/GameManagerR.h"
#include "player/ArmR.h"
#include "player/PlayerRManager.h"
#include "screens/PlayUI.h"
#include "tests/game/GameTest.h"
#include "tests/game/RecordingDisplay.h"

namespace {

using gametest::GameTest;

class LevelStartTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::ProcessState::resetAll();
        engine::Device::reset();
        createRoot();
        w().createObject("PlayUI").addComponent<PlayUI>();
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::Device::reset();
    }
    // Reads the static on each call, so after a restart and a new createRoot it gives the current
    // manager.
    GameManagerR& gm() { return *GameManagerR::instance; }
    PlayerR& player() { return *PlayerRManager::player; }
};

TEST_F(LevelStartTest, HealthSpreadAndGunFollowTheModeAndTheSelectedEquipment) {
    struct Case {
        const char* name;
        int mode;
        int armorCount, gloveCount;
        int gunInHand;  // before the start; 8 (the grenade) is in neither slot
        int screenWidth;
        float health, spread;
        int gunAfter;
    };
    // Selected: Light Armor (power 20) and Cloth Gloves (power 30).
    const Case cases[] = {
        {"bare", GameMode::CompetitiveMode, 0, 0, 4, 800, 100, 20, 4},
        {"armour", GameMode::CompetitiveMode, 1, 0, 4, 800, 120, 20, 4},
        {"gloves on a wide screen", GameMode::SniperMode, 0, 2, 1, 1600, 100, 60, 1},
        {"grenade in hand gives way to the main gun", GameMode::EliteMode, 1, 1, 8, 800, 120, 30, 1},
        {"knife mode takes the sub gun", GameMode::KnifeMode, 0, 0, 1, 800, 100, 20, 4},
    };
    // Armour adds its power to the base, 100 + 20 = 120, and a count of 0 adds nothing even though
    // the piece is selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Device::setScreenSize(c.screenWidth, 480);
        GameR::modeManager->curMode = c.mode;
        GameR::propManager->getCurSelectedArmor()->count = c.armorCount;
        GameR::propManager->getCurSelectedGloves()->count = c.gloveCount;
        player().curSelectedGun = c.gunInHand;
        // These stale values differ from the expected ones, so a start that skips one of them
        // fails its check.
        player().blood = 3;
        LevelState::over = true;
        GameManagerR::rewardCoins = 40;
        GameR::gameState = GameState::PAUSE;

        // Built anew for each row, so the count of 1 belongs to this start alone.
        gametest::RecordingDisplay display;
        gm().StartGame();
        EXPECT_FLOAT_EQ(player().blood, c.health);
        EXPECT_FLOAT_EQ(ArmR::lSize, c.spread);
        EXPECT_EQ(player().curSelectedGun, c.gunAfter);
        EXPECT_FALSE(LevelState::over);
        EXPECT_EQ(GameManagerR::rewardCoins, 0);
        EXPECT_EQ(display.count("ShowPlay"), 1) << "the display opens the level";
    }
}

TEST_F(LevelStartTest, ClearsActorsEffectsAndMapObjectsOfTheLastLevel) {
    const char* cleared[] = {"GangstersDeath", "Gangsters", "Medical", "Zombie", "ZombieDeath", "EF", "Egg", "MAP"};
    for (const char* tag : cleared) w().createObject(tag).setTag(tag);
    w().createObject("Kept").setTag("Player");
    gm().StartGame();
    // The objects leave the world with the step, so the lookups have to follow it.
    w().step(0.02f);
    for (const char* tag : cleared) EXPECT_EQ(w().findWithTag(tag), nullptr) << tag;
    EXPECT_NE(w().findWithTag("Player"), nullptr);
}

TEST_F(LevelStartTest, FinishedGamesAreSavedUpToSevenAndCountedOnInMemory) {
    gm().ydcount = 6;
    // The first call goes from 6 to 7 and is saved. The second reaches 8 in memory only, so 7
    // comes back after the restart.
    gm().AddYDCount();
    gm().AddYDCount();
    EXPECT_EQ(gm().ydcount, 8);
    restart();
    createRoot();
    EXPECT_EQ(gm().ydcount, 7);
}

}  // namespace

#include <gtest/gtest.h>

#include "FpsRig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "game/GameManagerR.h"
#include "game/GameR.h"
#include "game/PlayerRManager.h"
#include "player/Ironsights.h"

namespace fpstest {
namespace {

using BodyTest = FpsRigTest;

TEST_F(BodyTest, DamageIsScaledByTheDefenceFactor) {
    struct Case {
        int deflevel;
        float taken;  // of 10 damage
    };
    const Case cases[] = {{0, 10}, {10000, 5}, {23334, 3}, {60000, 3}};
    spawnRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "defence level " << c.deflevel);
        PlayerRManager::player->deflevel(c.deflevel);
        blood() = 100;
        player->gotHitTimer = 1e9f;  // no pain sounds in the way
        w().find("Player")->sendMessage("ApplyDamage", engine::Value(10.0f));
        EXPECT_NEAR(100 - blood(), c.taken, 1e-3f);
    }
}

TEST_F(BodyTest, TheHitThatReachesZeroLosesTheLevelOnce) {
    spawnRig();
    blood() = 5;
    player->ApplyDamage(8);
    EXPECT_FLOAT_EQ(blood(), 0);
    EXPECT_TRUE(GameR::gameManager->bGameOver);
    EXPECT_FALSE(GameR::gameManager->bWin);
    EXPECT_EQ(plays("die1"), 1);
    EXPECT_TRUE(walker->cancelSprint);
    GameR::gameManager->bGameOver = false;
    player->ApplyDamage(8);  // after death: ignored
    EXPECT_FALSE(GameR::gameManager->bGameOver);
    EXPECT_EQ(plays("die1"), 1);
}

TEST_F(BodyTest, DamageOutsidePlayIsIgnored) {
    spawnRig();
    GameR::gameState = GameState::PAUSE;
    player->ApplyDamage(30);
    EXPECT_FLOAT_EQ(blood(), 100);
}

TEST_F(BodyTest, PainSoundFollowsTheHitAndHasACoolDown) {
    struct Case {
        float health, damage;
        const char* clip;
    };
    const Case cases[] = {{100, 35, "hit2"}, {50, 10, "hit1"}, {45, 10, "hit2"}};
    spawnRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " at " << c.health);
        w().system<engine::AudioSystem>().clearPlays();
        blood() = c.health;
        player->gotHitTimer = -1;
        player->ApplyDamage(c.damage);
        EXPECT_EQ(plays(c.clip), 1);
        seconds(0.3f);
        player->ApplyDamage(1);  // within the pain sound's cool-down
        EXPECT_EQ(plays("hit1") + plays("hit2"), 1);
    }
}

TEST_F(BodyTest, HealingRaisesHealthUpToTheLevelMaximum) {
    struct Case {
        float health, heal, after;
        bool healed;
    };
    const Case cases[] = {{50, 25, 75, true}, {90, 25, 100, true}, {100, 25, 100, false}, {0, 25, 0, false}};
    spawnRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heal << " at " << c.health);
        blood() = c.health;
        EXPECT_EQ(player->HealPlayer(c.heal), c.healed);
        EXPECT_FLOAT_EQ(blood(), c.after);
    }
}

TEST_F(BodyTest, EachZoomPressTogglesTheZoomAndCrouchAndJumpFlagsLastOneStep) {
    spawnRig();
    select(2);  // a gun that can zoom
    ui->bZoom = true;
    steps();
    EXPECT_TRUE(player->zoomed);
    EXPECT_FALSE(ui->bZoom);
    steps(10);
    EXPECT_TRUE(player->zoomed);
    ui->bZoom = true;
    steps();
    EXPECT_FALSE(player->zoomed);
    // With hold mode a press zooms for its one step only.
    rig->findChild("Player")->getComponent<Ironsights>()->zoomMode = Ironsights::hold;
    steps();
    ui->bZoom = true;
    steps();
    EXPECT_TRUE(player->zoomed);
    steps();
    EXPECT_FALSE(player->zoomed);
    ui->bCrouch = ui->bJump = true;
    steps();
    EXPECT_FALSE(ui->bCrouch);
    EXPECT_FALSE(ui->bJump);
}

TEST_F(BodyTest, TheEmptyHandsNeverZoom) {
    spawnRig();
    select(0);
    ui->bZoom = true;
    steps();
    EXPECT_FALSE(player->zoomed);
}

}  // namespace
}  // namespace fpstest

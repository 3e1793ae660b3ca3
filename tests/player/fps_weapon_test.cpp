/*
 * Fires the rig's weapons at boxes placed in front of the camera and checks shots, hits,
 * ammunition, reloads, recoil, healing and the aim at bombs and hostages. A test selects a slot,
 * holds the fire button for a span of game time, then reads the player's shot tally, the damage
 * log on the target and the rounds and clips of the slot or its record. How long fire is held
 * matters: an automatic gun keeps firing, others act once for each press. The trigger, level
 * controls and mode flags are static state that these tests set or clear themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FpsRig.h"
#include "ShotCases.h"
#include "enemies/Hostage.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/PropR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/GamePlayR.h"
#include "modes/GameResR.h"
#include "modes/HostageRescueModeManager.h"
#include "player/FireBtnClick.h"
#include "player/Ironsights.h"
#include "player/PlayerRManager.h"
#include "player/SmoothMouseLook.h"

using engine::Vec3;

namespace fpstest {
namespace {

// Fixture that spawns the rig and builds targets that log the damage messages they get, so that
// hits can be counted apart from shots.
class WeaponTest : public FpsRigTest {
protected:
    void SetUp() override {
        FpsRigTest::SetUp();
        spawnRig();
    }
    // A target straight ahead of the camera, `distance` metres away.
    DamageLog& target(const std::string& tag, float distance = 10, float size = 2, bool withBody = false) {
        // The view looks along +z as the rig is spawned, so a box at this offset lies in the line
        // of fire without any aiming.
        const Vec3 eye = cameraPos();
        engine::Object& o = box("Target", eye + Vec3(0, 0, distance), Vec3(size), tag, withBody);
        return o.addComponent<DamageLog>();
    }
    Vec3 cameraPos() { return w().find("Main Camera")->transform().position(); }
    // Looks up the slot in hand at each call, so it gives another weapon after a select. A
    // reference kept from before the select stays with the old one.
    WeaponBehavior& gun() { return *weapons->current(); }
    int shots() const { return PlayerRManager::player->shootCount; }
    Ironsights& sights() { return *rig->findChild("Player")->getComponent<Ironsights>(); }
};

TEST_F(WeaponTest, AnAutomaticRifleFiresAtItsRateAndEachShotLeavesTheMagazine) {
    select(1);  // G36C: 0.1 s between shots, 30 a magazine
    DamageLog& t = target("GangsterBody");
    const int before = shots();
    holdFire(1.0f);
    const int fired = shots() - before;
    // At 0.1 s a shot, one second has room for ten. Nine is accepted too, since shots can only
    // fall on steps of the simulation. Ten shots leave 20 rounds in the magazine.
    EXPECT_GE(fired, 9);
    EXPECT_LE(fired, 10);
    EXPECT_EQ(static_cast<int>(t.hits.size()), fired);
    EXPECT_EQ(gun().bulletsLeft(), 30 - fired);
    EXPECT_EQ(record(0).bullets, 30 - fired);  // the slot's own record
}

TEST_F(WeaponTest, ASemiAutomaticWeaponFiresOncePerPress) {
    select(8);  // the pistol
    const int before = shots();
    // Holding fire for a whole second still gives one shot; the release at the end of the hold is
    // what allows the second call to fire again.
    holdFire(1.0f);
    EXPECT_EQ(shots() - before, 1);
    holdFire(0.5f);
    EXPECT_EQ(shots() - before, 2);
}

TEST_F(WeaponTest, HitsSendDamageByTheTagOfWhatWasHit) {
    struct Case {
        const char* tag;
        std::vector<bool> hits;
    };
    // Each entry in hits is one damage message, true for a head and false for a body. The empty
    // list means that an untagged box gets no message at all.
    const Case cases[] = {{"GangsterHead", {true}}, {"GangsterBody", {false}}, {"Untagged", {}}};
    select(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        DamageLog& t = target(c.tag);
        holdFire(0.4f);
        EXPECT_EQ(t.heads(), c.hits);
        // The box has to be gone before the next case builds its own in the same place, or the
        // next shot would strike the old one.
        w().destroyImmediate(t.object());
    }
}

TEST_F(WeaponTest, AShotgunSendsOneMessagePerProjectileWithinItsSpread) {
    select(6);  // M590: eight projectiles
    const int before = shots();
    DamageLog& wide = target("GangsterHead", 5, 2);
    holdFire(0.2f);
    // The wide box catches the whole spread, so all eight projectiles arrive as separate messages,
    // each one a head hit.
    EXPECT_EQ(wide.heads(), std::vector<bool>(8, true));
    EXPECT_EQ(shots() - before, 1);  // one trigger shot, however many projectiles
    w().destroyImmediate(wide.object());

    // A small head: the spread sends most projectiles past it; without spread all hit.
    DamageLog& small = target("GangsterHead", 5, 0.1f);
    seconds(1.0f);
    holdFire(0.2f);
    EXPECT_LT(small.hits.size(), 8u);
    // Cleared so that the next count covers a single shot. With the spread at zero the same small
    // box takes all eight, which shows that the spread, and not the size or the aim, made the
    // earlier ones miss.
    small.hits.clear();
    gun().shotSpreadAmt = 0;
    seconds(1.0f);
    holdFire(0.2f);
    EXPECT_EQ(small.hits.size(), 8u);
}

TEST_F(WeaponTest, AHitPushesARigidBodyAlongTheShot) {
    select(8);
    DamageLog& t = target("GangsterBody", 5, 1, true);
    // Without gravity the box stays in the line of fire, and the speed along z comes from the shot
    // alone.
    t.object().getComponent<engine::RigidBody>()->setUseGravity(false);
    holdFire(0.1f);
    EXPECT_GT(t.object().getComponent<engine::RigidBody>()->velocity().z, 0.1f);
}

TEST_F(WeaponTest, AMedicalKitTopsHealthUpTo100AndGoes) {
    struct Case {
        float health, after;
    };
    // 50 is raised to 100, while 150 stays as it is and is not cut down to 100. The kit is used up
    // in both cases.
    const Case cases[] = {{50, 100}, {150, 150}};
    select(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        blood() = c.health;
        engine::Object& kit = box("Kit", cameraPos() + Vec3(0, 0, 4), Vec3(1), "Medical");
        engine::Handle<engine::Object> handle(kit);
        holdFire(0.5f);
        EXPECT_FLOAT_EQ(blood(), c.after);
        EXPECT_FALSE(handle);
    }
}

TEST_F(WeaponTest, AnEmptyMagazineReloadsOneClipAfterTheReloadTime) {
    select(1);
    gun().bulletsLeft(0);
    const int clips = record(0).clips;
    steps(2);
    EXPECT_TRUE(sights().reloading);
    // The magazine must still be empty here and full 0.3 s later, so the rounds arrive all at once
    // at the end of the reload, which falls between the two checks.
    seconds(1.6f);
    EXPECT_EQ(gun().bulletsLeft(), 0);
    seconds(0.3f);
    EXPECT_FALSE(sights().reloading);
    EXPECT_EQ(gun().bulletsLeft(), 30);
    EXPECT_EQ(record(0).clips, clips - 1);
    // Without spare clips no reload starts.
    gun().ammo(0);
    gun().bulletsLeft(0);
    seconds(0.5f);
    EXPECT_FALSE(sights().reloading);
    EXPECT_EQ(gun().bulletsLeft(), 0);
}

// The clips and rounds of the first-person guns are the player's, as on the
// arm-model rig: a clip a reload used stays used after a restart, clips bought
// in the level stay bought, and the rounds fired from the magazine of a gun put
// away stay fired.
TEST_F(WeaponTest, SpentClipsStaySpentAndBoughtClipsStayBoughtAcrossARestart) {
    select(1);  // the G36C, gun 0
    const int clips = record(0).clips;
    // Clips bought on the display: saved on the record, then read by the slot.
    record(0).setClips(clips + 3, false);
    // The record was changed behind the slot's back, so the slot has to read it again before it
    // reloads.
    gun().SetAmmo();
    gun().bulletsLeft(0);
    seconds(2.2f);  // the reload uses one
    ASSERT_EQ(record(0).clips, clips + 2);
    ASSERT_EQ(gun().bulletsLeft(), 30);
    holdFire(0.5f);
    const int rounds = gun().bulletsLeft();
    ASSERT_LT(rounds, 30);
    select(2);  // the G36C is put away

    restartLevel();
    // Read from the weapon manager before a new rig is spawned, so these values must have survived
    // in the records themselves. The later checks show that the new rig takes them over.
    EXPECT_EQ(GameR::weaponManager->GetWeapon(0)->clips, clips + 2);
    EXPECT_EQ(GameR::weaponManager->GetWeapon(0)->bullets, rounds);
    spawnRig();
    select(1);
    EXPECT_EQ(gun().ammo(), clips + 2);
    EXPECT_EQ(gun().bulletsLeft(), rounds);
}

TEST_F(WeaponTest, SprintingCompletesALateReloadAndCancelsAnEarlyOne) {
    struct Case {
        float share;  // of the reload time, when the sprint starts
        bool completed;
    };
    // The point from which a reload counts as done lies between 0.4 and 0.6 of the reload time. A
    // late sprint gives the full 30 rounds and takes a clip, an early one keeps the 5 rounds and
    // the clip.
    const Case cases[] = {{0.6f, true}, {0.4f, false}};
    select(1);
    player->sprint = engine::Key::LeftShift;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        gun().bulletsLeft(5);
        const int clips = gun().ammo();
        LevelState::controls.reload = true;
        steps();
        ASSERT_TRUE(sights().reloading);
        // The request is cleared as soon as the reload starts, so one press cannot start a second
        // reload.
        EXPECT_FALSE(LevelState::controls.reload);
        seconds(gun().reloadTime * c.share);
        // The stick is pushed forward first, so the player is already moving when the sprint key
        // goes down.
        stick(0, 1);
        steps();
        input().keyDown(engine::Key::LeftShift);
        steps(2);
        EXPECT_FALSE(sights().reloading);
        EXPECT_EQ(gun().bulletsLeft(), c.completed ? 30 : 5);
        EXPECT_EQ(gun().ammo(), c.completed ? clips - 1 : clips);
        input().keyUp(engine::Key::LeftShift);
        stick(0, 0);
        seconds(1.0f);
    }
    // The next full reload uses a clip as usual.
    gun().bulletsLeft(5);
    const int clips = gun().ammo();
    LevelState::controls.reload = true;
    seconds(2.0f);
    EXPECT_EQ(gun().bulletsLeft(), 30);
    EXPECT_EQ(gun().ammo(), clips - 1);
}

TEST_F(WeaponTest, AReloadButtonPressedWhileFiringWaitsForTheTrigger) {
    select(1);
    FireBtnClick::bPressedFireBtn = true;
    seconds(0.3f);
    LevelState::controls.reload = true;
    seconds(0.3f);
    // The request is neither acted on nor dropped while the trigger is held; it stays set, and the
    // reload starts after the release without a second press.
    EXPECT_TRUE(LevelState::controls.reload);
    EXPECT_FALSE(sights().reloading);
    FireBtnClick::bPressedFireBtn = false;
    seconds(0.2f);
    EXPECT_FALSE(LevelState::controls.reload);
    EXPECT_TRUE(sights().reloading);
}

TEST_F(WeaponTest, WithoutAmmunitionOrUnderWaterEachPressClicksOnce) {
    select(1);
    gun().bulletsLeft(0);
    gun().ammo(0);
    // Earlier sounds are cleared so that the clicks can be counted from zero: two presses of half
    // a second give two clicks, however long each one is held.
    w().system<engine::AudioSystem>().clearPlays();
    holdFire(0.5f);
    holdFire(0.5f);
    EXPECT_EQ(plays("dryFire"), 2);

    gun().ammo(3);
    gun().bulletsLeft(30);
    gun().fireableUnderwater = false;
    // Set directly, with no water in the scene, because held breath is the state that stops this
    // gun. The magazine is full again, so the third click can only come from that.
    walker->holdingBreath = true;
    const int before = shots();
    holdFire(0.5f);
    EXPECT_EQ(shots(), before);
    EXPECT_EQ(plays("dryFire"), 3);
}

TEST_F(WeaponTest, AMeleeSwingHitsWithoutUsingTheMagazine) {
    select(8);
    // A swing delay above zero makes the pistol strike instead of shoot. The target is 1 wide and
    // centred 1.2 ahead, so its near face is 0.7 from the camera.
    gun().meleeSwingDelay = 0.5f;
    DamageLog& t = target("GangsterBody", 1.2f, 1);
    const int bullets = gun().bulletsLeft();
    holdFire(0.1f);
    EXPECT_EQ(t.heads(), std::vector<bool>{false});
    EXPECT_EQ(gun().bulletsLeft(), bullets);
    EXPECT_TRUE(gun().swingSide);
}

TEST_F(WeaponTest, GrenadesAreThrownFromTheSelectedGrenadesCountASecondAfterTheShot) {
    auto& res = w().createObject("Res").addComponent<GameResR>();
    // The thrown object is made from this template, so the test knows a throw by the name of its
    // clone.
    res.bombalone = engine::Resources::load<engine::Template>("FPS/AmmoPickup");
    GamePlayR::gameRes = &res;
    PropR* stock = GameR::propManager->getCurSelectedGrenades();
    ASSERT_NE(stock, nullptr);
    stock->count = 2;
    const int gunBullets = record(8).bullets, gunClips = record(8).clips;
    select(9);
    DamageLog& t = target("GangsterBody");
    holdFire(0.1f);
    // The count drops with the shot itself, while the object appears only later: it is absent now
    // and present a second on.
    EXPECT_EQ(stock->count, 1);
    EXPECT_TRUE(t.hits.empty());  // a grenade shot casts no ray
    EXPECT_EQ(w().find("AmmoPickup(Clone)"), nullptr);
    seconds(1.0f);
    EXPECT_NE(w().find("AmmoPickup(Clone)"), nullptr);
    seconds(1.0f);
    // The slot shows the stock split in two: with one grenade left, one is in the hand and none is
    // spare.
    EXPECT_EQ(gun().bulletsLeft(), 1);  // the last one in hand
    EXPECT_EQ(gun().ammo(), 0);
    holdFire(0.1f);
    EXPECT_EQ(stock->count, 0);
    seconds(2.0f);
    const int shots = PlayerRManager::player->shootCount;
    holdFire(0.1f);  // none left: a click, no throw
    EXPECT_EQ(PlayerRManager::player->shootCount, shots);
    EXPECT_EQ(stock->count, 0);
    // The grenade slot's gun record is not a second stock.
    EXPECT_EQ(record(8).bullets, gunBullets);
    EXPECT_EQ(record(8).clips, gunClips);
}

TEST_F(WeaponTest, AGunWhoseRecordIsEmptyComesUpWithAFullMagazine) {
    // Emptied before the gun is raised, since the filling takes place as it comes up and has to
    // reach the slot and its record alike.
    record(2).bullets = 0;
    select(3);  // MP7: 40 a magazine
    EXPECT_EQ(gun().bulletsLeft(), 40);
    EXPECT_EQ(record(2).bullets, 40);
}

TEST_F(WeaponTest, WithoutBarrelSmokeTheBurstCountKeepsGrowing) {
    select(1);
    holdFire(0.35f);
    const int burst = gun().bulletsJustFired;
    EXPECT_GE(burst, 3);
    // A full second without firing would be long enough to start a new burst, but the count is not
    // set back, so the second burst adds to the first.
    seconds(1.0f);
    holdFire(0.35f);
    EXPECT_GT(gun().bulletsJustFired, burst);
}

TEST_F(WeaponTest, RecoilGrowsAfterTheShotsBeforeRecoil) {
    struct Case {
        int justFired;
        float c;
    };
    // Up to 4 shots just fired the factor stays at 1.2. From 5 on it is (count - 3) to the power
    // 1.2 / 1.75, so 5 gives about 1.61 and 6 about 2.12.
    const Case cases[] = {{0, 1.2f}, {4, 1.2f}, {5, std::pow(2.0f, 1.2f / 1.75f)}, {6, std::pow(3.0f, 1.2f / 1.75f)}};
    select(1);
    WeaponBehavior& g = gun();
    g.useViewClimb = g.useRecoilIncrease = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.justFired);
        g.bulletsJustFired = c.justFired;
        // The kick adds to the value already there, so each case starts from zero.
        look->recoilY = 0;
        engine::Random::scriptFloats({0, 0});  // side at its lowest, up at 1.5 × the kick
        g.WeaponKick();
        const float up = 1.5f * g.kickUp * 1.75f;
        // With kickUp at 1, up is 2.625. The steady factor then gives 1.2 / 6 × 2.625 × 0.125,
        // about 0.066, and five shots give about 0.088.
        EXPECT_NEAR(look->recoilY, c.c / 6 * up * 0.125f, 1e-4f);
    }
}

TEST_F(WeaponTest, TheAimTestRunsTheDefuseOrRescueBarOnlyInItsModeAndOnItsTarget) {
    struct Case {
        int mode;
        const char* tag;
        bool rescued;  // for a hostage
        bool aims;
    };
    // Just two of the six rows start a bar: the bomb in the bomb mode, and a hostage not yet
    // rescued in the rescue mode. The others pair a mode with the wrong target or a hostage
    // already freed.
    const Case cases[] = {
        {GameMode::BreakBomb, "BombBreak", false, true},      {GameMode::BreakBomb, "Hostage", false, false},
        {GameMode::HostageRescue, "Hostage", false, true},    {GameMode::HostageRescue, "Hostage", true, false},
        {GameMode::HostageRescue, "BombBreak", false, false}, {GameMode::CompetitiveMode, "BombBreak", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " in mode " + std::to_string(c.mode));
        GameR::modeManager->curMode = c.mode;
        engine::Object& t = target(c.tag).object();
        if (std::string(c.tag) == "Hostage") t.addComponent<Hostage>().bRescued = c.rescued;
        EXPECT_EQ(gun().BreakBombAndRescueHostage(), c.aims);
        // Each mode has a static flag of its own, and an aim may set only the one that belongs to
        // the current mode.
        EXPECT_EQ(BreakBombModeManager::breakingBomb, c.aims && c.mode == GameMode::BreakBomb);
        EXPECT_EQ(HostageRescueModeManager::rescueingHostag, c.aims && c.mode == GameMode::HostageRescue);
        // Looking away stops the bar the aim started.
        w().destroyImmediate(t);
        // The flags are cleared by the next aim test that finds no target, so the call has to be
        // repeated after the box is gone; removing the target alone does not clear them.
        EXPECT_FALSE(gun().BreakBombAndRescueHostage());
        EXPECT_FALSE(BreakBombModeManager::breakingBomb);
        EXPECT_FALSE(HostageRescueModeManager::rescueingHostag);
    }
}

// The same round the arm rig fires (see arm_rig_test), with the pistol: the
// same tally for the stars and the same power in each hit.
TEST_F(WeaponTest, TheRoundCountsForTheStarsAsOnTheArmRigAndEachHitCarriesTheGunsPower) {
    select(8);
    engine::Object& enemy = w().createObject("Enemy");
    // The log sits on the parent while the box that is struck is its child, as with an enemy whose
    // body parts are hit, so the damage has to reach the parent.
    auto& log = enemy.addComponent<playertest::ShotLog>();
    engine::Object& struck = box("Struck", cameraPos() + Vec3(0, 0, 10), Vec3(2), "Untagged");
    struck.transform().setParent(&enemy.transform());
    PlayerR& p = *PlayerRManager::player;
    p.shootCount = p.shoothited = 0;
    for (const std::string& tag : playertest::kRound) {
        SCOPED_TRACE(tag);
        // An empty tag stands for a shot at nothing: the box is switched off, so the round is
        // spent and counted without a hit.
        struck.setActive(!tag.empty());
        if (!tag.empty()) struck.setTag(tag);
        holdFire(0.4f);
    }
    playertest::expectRoundCounted(log, p, GameR::weaponManager->GetCurSelectWeapon()->attackPower());
}

TEST_F(WeaponTest, AShotOfEightProjectilesCountsOneHit) {
    select(6);  // M590
    target("GangsterHead", 5, 2);
    PlayerR& p = *PlayerRManager::player;
    p.shootCount = p.shoothited = 0;
    holdFire(0.2f);
    EXPECT_EQ(p.shootCount, 1);
    // All eight projectiles strike the box, but the tally of hits goes up once for the trigger
    // shot, so a shotgun cannot score more hits than shots.
    EXPECT_EQ(p.shoothited, 1);
}

TEST_F(WeaponTest, AMedicalKitShotHealsToTheFullHealthTheArmRigHealsTo) {
    select(8);
    for (const playertest::KitCase& c : playertest::kKitCases) {
        SCOPED_TRACE(c.what);
        box("Kit", cameraPos() + Vec3(0, 0, 5), Vec3(1), "Medical");
        // Recording is started again in each pass, as every case expects exactly one ShowAddBlood
        // message for its own kit.
        recordDisplay();
        blood() = c.before;
        holdFire(0.4f);
        EXPECT_FLOAT_EQ(blood(), c.after);
        EXPECT_EQ(display.count("ShowAddBlood"), 1);
        EXPECT_FALSE(w().find("Kit")) << "used up";
    }
}

TEST_F(WeaponTest, NoShotAndNoTurnWhileTheLevelTakesNoInput) {
    select(1);
    auto drag = [&](int finger) { return dragTurn(*look, finger, kStep); };
    for (const playertest::DeadInput& s : playertest::kDeadInput) {
        SCOPED_TRACE(s.what);
        // Each case begins in normal play with half a second to settle, so what blocked the input
        // in the case before cannot be what stops this shot.
        playertest::backToPlay();
        seconds(0.5f);
        const int rounds = gun().bulletsLeft();
        playertest::enter(s);
        holdFire(0.5f);
        EXPECT_EQ(gun().bulletsLeft(), rounds) << "no round spent";
        EXPECT_EQ(drag(3), 0) << "a drag does not turn the view";
    }
    playertest::backToPlay();
    // The same drag has to turn the view once play resumes; without this check, a drag that never
    // worked would pass the zero test above.
    EXPECT_GT(drag(4), 1) << "in play the same drag turns it";
}

}  // namespace
}  // namespace fpstest

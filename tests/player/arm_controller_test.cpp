/*
 * Checks the arm-model player's controller on a small rig built in code: shots, knife, scope,
 * health kits, reloads, grenades, damage and crouching. SetUp builds the rig after the base
 * fixture's own set-up. Most tests then place a tagged box in front of the camera, call the
 * controller directly and read the outcome from the shared player state, the gun's record, the
 * recorded sounds and the recorded display calls. One frame must pass before a shot, because the
 * crosshair gets its aim point only when it starts. Tests that loop over cases build the rig anew
 * for each case.
 */
#include <gtest/gtest.h>

#include "PlayerTest.h"
#include "Recorder.h"
#include "ShotCases.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/GameStringR.h"
#include "game/LevelState.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "modes/GameManagerR.h"
#include "modes/GamePlayR.h"
#include "modes/GameResR.h"
#include "player/ArmR.h"
#include "player/EffectsManagerR.h"
#include "player/PlayerRManager.h"
#include "screens/PlayUI.h"

using playertest::Recorder;
using playertest::ShotLog;

namespace {

class ArmControllerTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        buildRig();
    }
    // The crosshair, the effects, the message line and the controller.
    void buildRig() {
        mainCamera();
        engine::Object& arms = w().createObject("Arms");
        arm = &arms.addComponent<ArmR>();
        res = &games().addComponent<GameResR>();
        res->hitWallEffect = engine::Resources::load<engine::Template>("Effects/HitWall");
        res->bloodOutEffectRed = engine::Resources::load<engine::Template>("Effects/BloodRed");
        res->bloodOutEffectGreen = engine::Resources::load<engine::Template>("Effects/BloodGreen");
        // The statics are set by hand, and again on each rebuild, so that they point at the
        // components of the current rig and not at those of an earlier one.
        GamePlayR::gameRes = res;
        EffectsManagerR::inLevel = &games().addComponent<EffectsManagerR>();
        ArmR::inLevel = arm;

        engine::Object& player = w().createObject("Player");
        pm = &player.addComponent<PlayerRManager>();
        // The recorder sits on the controller's own object; the tests read the sound names from
        // its calls in the order they came.
        sounds = &player.addComponent<Recorder>();
        frames(1);  // the crosshair starts: its aim point is the screen centre
        pm->weapon = GameR::weaponManager->GetCurSelectWeapon();
        pm->weapon->bullets = 10;
        pm->enableShoot = true;
        // A start time well in the past keeps the fire interval from blocking the first shot of a
        // test, although the clock has barely run.
        pm->beginShootTime = -10;
    }

    // A box `ahead` metres in front of the camera, under a parent that hears "ApplyDamage".
    // An enemy's role (what the shot dispatch hands the hit to) with one
    // collider of that tag.
    ShotLog& target(const std::string& tag, float ahead = 5) {
        // The log sits on the parent, while the tag and the collider are on the child. The
        // distance is to the box's centre: at the default 5 the near face is at 4.75, since the
        // box is 0.5 deep.
        engine::Object& owner = w().createObject("Target");
        auto& rec = owner.addComponent<ShotLog>();
        // The part is created asleep and woken only when its tag, place and collider are set, so
        // it never wakes half made.
        engine::Object& part = w().createObjectUnawake("Part", &owner);
        part.setTag(tag);
        part.transform().setPosition({0, 0, ahead});
        part.addComponent<engine::BoxCollider>().setSize({2, 2, 0.5f});
        w().wake(part);
        frames(1);
        return rec;
    }
    // Reads the static on each call, so it also gives the right player after a case has been
    // rebuilt.
    PlayerR& player() { return *PlayerRManager::player; }
    // The last one-line message the display was asked to show ("" for none).
    std::string message() const {
        const std::string call = display.last("ShowMessage ");
        // "ShowMessage " is 12 characters long with its space, so the rest of the call is the
        // message text.
        return call.empty() ? "" : call.substr(12);
    }

    // Set by buildRig, which points them at new components each time it runs; a test that calls
    // fresh() calls buildRig again before it uses them.
    ArmR* arm = nullptr;
    GameResR* res = nullptr;
    PlayerRManager* pm = nullptr;
    Recorder* sounds = nullptr;
};

TEST_F(ArmControllerTest, ShotRayFromTheCrosshairHitsByTagWithTheRightMessage) {
    struct Case {
        const char* tag;
        bool struck;         // the target's role takes the hit
        bool head;           // ... as a head shot
        int hits;            // shoothited added
        const char* effect;  // the effect placed at the hit
    };
    const Case cases[] = {
        {"GangsterHead", true, true, 1, "BloodRed(Clone)"},
        {"GangsterBody", true, false, 1, "BloodRed(Clone)"},
        {"Wall", false, false, 0, "HitWall(Clone)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        fresh();
        buildRig();
        ShotLog& owner = target(c.tag);
        frames(15);  // effects are throttled from the start of the clock
        // The checks compare differences, so the totals the player starts with do not matter.
        const int shots = player().shootCount, hits = player().shoothited, bullets = pm->weapon->bullets;
        pm->shoot();
        EXPECT_EQ(player().shootCount, shots + 1);
        EXPECT_EQ(player().shoothited, hits + c.hits);
        EXPECT_EQ(pm->weapon->bullets, bullets - 1);
        // This has to be an assertion: hits[0] is read just below and must exist. The wall case
        // expects an empty log, because such a hit is not handed to the role.
        ASSERT_EQ(owner.hits.size(), c.struck ? 1u : 0u);
        if (c.struck) {
            // The shooter sends the gun's power; the target doubles it on the head.
            EXPECT_FLOAT_EQ(owner.hits[0].damage, pm->weapon->attackPower());
            EXPECT_EQ(owner.hits[0].head, c.head);
        }
        EXPECT_NE(w().find(c.effect), nullptr);
        EXPECT_EQ(sounds->calls.front(), "ShootSound");
    }
}

// The near face stands at 1.5 m or at 4 m, which brackets the reach without pinning the exact
// limit. The sound follows whether an enemy is hurt, not whether something is touched: a wall at
// 1.5 m sounds the same as an enemy out of reach.
TEST_F(ArmControllerTest, KnifeReachesTwoMetresOnlyAndCountsNoShot) {
    struct Case {
        const char* tag;
        float ahead;
        const char* sound;
        bool hurt;
    };
    const Case cases[] = {
        {"GangsterBody", 1.5f, "ShootSound", true},
        {"GangsterBody", 4, "ShootEmptySound", false},
        {"Wall", 1.5f, "ShootEmptySound", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " " << c.ahead);
        fresh();
        buildRig();
        // The box's near face is 0.25 closer than its centre.
        ShotLog& owner = target(c.tag, c.ahead + 0.25f);
        const int shots = player().shootCount;
        pm->DoKnifeShoot();
        EXPECT_EQ(sounds->calls, std::vector<std::string>{c.sound});
        EXPECT_EQ(owner.hits.size(), c.hurt ? 1u : 0u);
        EXPECT_EQ(player().shootCount, shots);
    }
}

// The first test hits the same head at the same distance from the crosshair. An unchanged count
// here therefore shows that bSight makes the ray go through armSightVec3 instead.
TEST_F(ArmControllerTest, ScopedShotGoesThroughTheSightPoint) {
    target("GangsterHead");
    arm->armSightVec3 = {0, 0, 0};  // the screen's corner: the ray misses the target
    pm->bSight = true;
    const int hits = player().shoothited;
    pm->shoot();
    EXPECT_EQ(player().shoothited, hits);
}

TEST_F(ArmControllerTest, MedicalKitRaisesHealthToFullButNeverLowersIt) {
    struct Case {
        float before, after;
    };
    // From 40 the health rises to 100; 150 is already above full and stays. The kit is used up in
    // both cases, even when it gives nothing.
    for (const Case c : {Case{40, 100}, Case{150, 150}}) {
        SCOPED_TRACE(c.before);
        fresh();
        buildRig();
        target("Medical");
        // The tag leads to the child with the collider, not to its parent; it is the child that
        // the shot must destroy.
        engine::Object* kit = w().findWithTag("Medical");
        player().blood = c.before;
        const int hits = player().shoothited;
        pm->shoot();
        EXPECT_FLOAT_EQ(player().blood, c.after);
        EXPECT_EQ(player().shoothited, hits) << "a kit is not a hit";
        EXPECT_TRUE(kit->isDestroyed());
    }
}

TEST_F(ArmControllerTest, FireIntervalAndReadinessGateTheShots) {
    target("Wall");
    pm->weapon->shootingInterval = 0.5f;
    const int shots = player().shootCount;
    pm->shoot();
    pm->shoot();  // inside the interval
    EXPECT_EQ(player().shootCount, shots + 1);
    // At sixty frames a second 31 frames last about 0.517 s, just past the 0.5 s interval.
    frames(31);
    pm->shoot();
    EXPECT_EQ(player().shootCount, shots + 2);
    pm->enableShoot = false;
    // The interval is waited out again, so only the cleared enableShoot can be what stops the next
    // shot.
    frames(31);
    pm->shoot();
    EXPECT_EQ(player().shootCount, shots + 2);
}

// The result of ReloadGun does not say that a reload began: it is true when one starts, when one
// is already running and when no clips are left, and false for a full magazine. Only bReload tells
// whether one is under way.
TEST_F(ArmControllerTest, ReloadStartsOnceCompletesOnReadinessAndRefusesWithoutClips) {
    WeaponR& gun = *pm->weapon;
    gun.bullets = 0;
    gun.clips = 2;
    EXPECT_TRUE(pm->ReloadGun(false));
    EXPECT_TRUE(pm->bReload);
    EXPECT_FALSE(pm->enableShoot);
    EXPECT_EQ(sounds->calls, std::vector<std::string>{"reload"});

    // A second request while reloading is ignored without a word.
    display.calls.clear();
    EXPECT_TRUE(pm->ReloadGun(false));
    EXPECT_EQ(message(), "");
    EXPECT_EQ(sounds->calls.size(), 1u);

    // The test reports readiness itself, and that completes the pending reload: the bullets go
    // from 0 to a full magazine and the clips from 2 to 1.
    pm->setShoot(true);
    EXPECT_FALSE(pm->bReload);
    EXPECT_TRUE(pm->enableShoot);
    EXPECT_EQ(gun.bullets, gun.bulletsPerClip);
    EXPECT_EQ(gun.clips, 1);

    // A full magazine has nothing to reload, even when asked by the button.
    EXPECT_FALSE(pm->ReloadGun(true));
    gun.bullets = 0;
    gun.clips = 0;
    EXPECT_TRUE(pm->ReloadGun(false));
    EXPECT_EQ(message(), GameStringR::noBullets);
    EXPECT_FALSE(pm->bReload);
}

TEST_F(ArmControllerTest, ReloadRightAfterAShotIsSwallowed) {
    target("Wall");
    WeaponR& gun = *pm->weapon;
    // With a single round the shot empties the magazine, so a reload is due at once.
    gun.bullets = 1;
    gun.clips = 3;
    pm->shoot();
    EXPECT_EQ(gun.bullets, 0);
    // The early request returns true but starts nothing, and it is not kept for later: a new call
    // about half a second on is what starts the reload.
    EXPECT_TRUE(pm->ReloadGun(false));
    EXPECT_FALSE(pm->bReload);
    frames(31);
    EXPECT_TRUE(pm->ReloadGun(false));
    EXPECT_TRUE(pm->bReload);
}

TEST_F(ArmControllerTest, GrenadeThrowsFromTheSelectedGrenadesCountAndCoolsDown) {
    PropR& grenade = *GameR::propManager->getCurSelectedGrenades();
    grenade.setCount(2, false);
    pm->bomb = engine::Resources::load<engine::Template>("Effects/Grenade");
    engine::Object& muzzle = w().createObject("shootPos");
    muzzle.transform().setPosition({0, 1, 1});
    player().curSelectedGun = PlayerRManager::kGrenadeGun;
    // Changing the selected gun does not by itself move the controller's pointer, so the test
    // fetches the weapon again.
    pm->weapon = GameR::weaponManager->GetCurSelectWeapon();
    const int grenadeBullets = pm->weapon->bullets;

    pm->shoot();
    EXPECT_EQ(grenade.count, 1);
    // The default of -1 keeps a missing key from passing for a saved count.
    EXPECT_EQ(SavePrefs::GetInt("P.count" + grenade.spriteName, -1), 1) << "saved at once";
    EXPECT_EQ(pm->weapon->bullets, grenadeBullets) << "one stock: the grenade count";
    EXPECT_FALSE(pm->enableShoot);
    EXPECT_EQ(w().find("Grenade(Clone)"), nullptr);
    // The count has already dropped, but the grenade itself comes later; 61 frames are about 1.017
    // s, just past the delay.
    frames(61);
    EXPECT_NE(w().find("Grenade(Clone)"), nullptr) << "thrown one second after the shot";

    // Ready again, but inside the cool-down: counted, told, nothing thrown.
    pm->setShoot(true);
    const int shots = player().shootCount;
    pm->shoot();
    EXPECT_EQ(player().shootCount, shots + 1);
    EXPECT_EQ(message(), GameStringR::gCooling);
    EXPECT_EQ(grenade.count, 1);

    // None left: the dry click and the message, and no shot.
    grenade.setCount(0, false);
    // Moves the start of the cool-down far into the past, so the refusal below comes from the
    // empty stock.
    LevelState::gStartCoolTime = -100;
    pm->shoot();
    EXPECT_EQ(message(), GameStringR::noBombs);
    EXPECT_EQ(player().shootCount, shots + 1);
}

TEST_F(ArmControllerTest, DeathAtZeroHealthEndsTheLevelOnce) {
    LevelState::over = false;
    player().blood = 30;
    GameR::gameState = GameState::PAUSE;
    // Thirty points would take exactly all the health, so damage let through during the pause
    // would show as a death.
    pm->ApplyDamage(30);
    EXPECT_FLOAT_EQ(player().blood, 30) << "no damage outside the running level";
    GameR::gameState = GameState::GAMEPLAY;
    pm->ApplyDamage(10);
    EXPECT_FLOAT_EQ(player().blood, 20);
    EXPECT_FALSE(LevelState::over);
    pm->ApplyDamage(20);
    EXPECT_FLOAT_EQ(player().blood, 0);
    EXPECT_TRUE(LevelState::over);
    EXPECT_FALSE(LevelState::won);
    LevelState::won = true;  // a later hit must not end the level again
    // The health is already 0 and must stay there rather than fall to -50.
    pm->ApplyDamage(50);
    EXPECT_FLOAT_EQ(player().blood, 0);
    EXPECT_TRUE(LevelState::won);
}

TEST_F(ArmControllerTest, CrouchOnceJumpNotWhileCrouchedAndStandBackOnTheCapsule) {
    engine::Object& capsule = w().createObject("Capsule");
    capsule.setTag("PlayerObj");
    capsule.addComponent<engine::CharacterController>();
    engine::Object& body = w().createObject("Body", &capsule);
    body.transform().setLocalPosition({0, 0.8f, 0});
    // The body must be in place and assigned before InitPlayer, which takes the standing height
    // from it: 0.8 above the capsule.
    pm->playerController = body;
    pm->InitPlayer({0, 90, 0});
    EXPECT_NEAR(pm->ccHeight, 0.8f, 1e-5);
    EXPECT_EQ(PlayerRManager::Registered(), pm);
    EXPECT_EQ(sounds->calls.front(), "draw");

    pm->DoHide();
    pm->DoHide();  // a second press changes nothing
    // Crouching lowers the body by 0.5, from 0.8 to 0.3; a second drop would leave it at -0.2.
    EXPECT_NEAR(body.transform().position().y, 0.3f, 1e-5);
    EXPECT_FLOAT_EQ(player().moveSpeed, pm->squatMoveSpeed);
    pm->Jump();
    EXPECT_FALSE(pm->bJump);
    pm->DoNoHide();
    // Standing height is measured from where the capsule is now, not from a fixed height in the
    // world.
    EXPECT_NEAR(body.transform().position().y, capsule.transform().position().y + 0.8f, 1e-5);
    pm->Jump();
    EXPECT_TRUE(pm->bJump);
}

}  // namespace

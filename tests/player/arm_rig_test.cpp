/*
 * Checks the arm-model player together with the level rig, both instantiated from their templates,
 * so that the parts find each other and the model's own clips drive the controller. SetUp lays the
 * ground, creates both rigs, lets two frames pass and gives the gun a known stock. A test then
 * calls InitPlayer, which starts the draw clip, and must wait for that clip to end before the gun
 * is ready to fire. Waits are counted in frames at about sixty a second, each a little longer than
 * the clip it covers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerTest.h"
#include "ShotCases.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/GameR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "modes/GamePlayR.h"
#include "player/ArmR.h"
#include "player/EffectsManagerR.h"
#include "player/FireBtnClick.h"
#include "player/Joystick.h"
#include "player/MoveR.h"
#include "player/PlayerRManager.h"
#include "player/SmoothMouseLook.h"
#include "player/WeaponAnimR.h"
#include "screens/QDT.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using playertest::ShotLog;

namespace {

// The level rig and the arm-model player as the assets author them.
class ArmRigTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        physicstest::addGround(w());
        engine::instantiate(*engine::Resources::load<engine::Template>("GamePlay"));
        engine::Object& p = engine::instantiate(*engine::Resources::load<engine::Template>("Player/ArmPlayer"));
        pm = p.getComponent<PlayerRManager>();
        frames(2);
        recordDisplay();
        gun = GameR::weaponManager->GetCurSelectWeapon();
        // Later checks count from this stock: one shot leaves 9 rounds, and one reload leaves 1
        // clip.
        gun->bullets = 10;
        gun->clips = 2;
    }
    // Reads the log through heard, which starts as null, so a test must point it at an enemy's log
    // first.
    int headHits() const {
        return static_cast<int>(
            std::count_if(heard->hits.begin(), heard->hits.end(), [](const ShotHit& h) { return h.head; }));
    }
    PlayerRManager* pm = nullptr;
    WeaponR* gun = nullptr;
    ShotLog* heard = nullptr;
};

TEST_F(ArmRigTest, RigPublishesItsPartsAndTheStickMovesTheBody) {
    EXPECT_TRUE(MoveR::inLevel);
    EXPECT_TRUE(ArmR::inLevel);
    EXPECT_TRUE(EffectsManagerR::inLevel);
    EXPECT_TRUE(QDT::qdt);
    EXPECT_TRUE(SmoothMouseLook::smoothMouseLook);
    EXPECT_EQ(MoveR::inLevel->arm.get(), ArmR::inLevel.get());
    ASSERT_TRUE(pm);
    pm->InitPlayer({0, 0, 0});
    ASSERT_TRUE(pm->controller);

    const float z0 = pm->playerController->transform().position().z;
    // The finger goes 100 straight up from where it landed, which the stick reads as fully
    // forward. With the player facing yaw 0 that is a walk along +z.
    input().touchDown(1, {140, 120});
    input().touchMove(1, {140, 220}, 1);
    frames(60);
    EXPECT_FLOAT_EQ(MoveR::inLevel->leftJoystick->position.y, 1);
    EXPECT_GT(pm->playerController->transform().position().z - z0, 3) << "about a second of walking";
    EXPECT_FLOAT_EQ(PlayerRManager::player->moveSpeed, pm->normalMoveSpeed);
    input().touchUp(1);
    frames(2);
    EXPECT_EQ(PlayerRManager::player->moveSpeed, 0);
}

TEST_F(ArmRigTest, DrawFireAndReloadClipsEndInReadinessAndTheShotHitsTheHead) {
    engine::Object& enemy = w().createObject("Enemy");
    heard = &enemy.addComponent<ShotLog>();
    // The box is placed from the camera's own position, so a level view at yaw 0 meets it 10 m
    // ahead whatever the eye height is.
    const engine::Vec3 eye = engine::Camera::mainCamera()->transform().position();
    physicstest::addBox(w(), "Head", eye + engine::Vec3{0, 0, 10}, {1, 1, 1}).setTag("GangsterHead");
    // The box becomes a child of the enemy so that a hit on its collider reaches the log on the
    // parent.
    w().find("Head")->transform().setParent(&enemy.transform());
    frames(1);

    pm->InitPlayer({0, 0, 0});
    EXPECT_FALSE(pm->enableShoot);
    // The shot clip lasts 0.5 s, so the interval comes to 0.11 s; it is already set when
    // InitPlayer returns.
    EXPECT_NEAR(gun->shootingInterval, 0.5f * 0.22f, 1e-4) << "from the model's shot clip";
    frames(55);  // the draw clip runs 0.8 s
    EXPECT_TRUE(pm->enableShoot);

    pm->shoot();
    EXPECT_EQ(headHits(), 1);
    EXPECT_EQ(gun->bullets, 9);
    auto* driver = pm->gunObject->getComponent<WeaponAnimR>();
    EXPECT_FALSE(driver->bShoot) << "the shot clip plays";
    frames(35);  // 0.5 s
    EXPECT_TRUE(driver->bShoot) << "readiness reported";
    EXPECT_TRUE(pm->enableShoot);

    gun->bullets = 0;
    EXPECT_TRUE(pm->ReloadGun(false));
    // After 60 frames, about 1 s, the 2.3 s clip is still running; the next 90 bring the total to
    // about 2.5 s, past its end.
    frames(60);
    EXPECT_TRUE(pm->bReload);
    frames(90);  // the reload clip runs 2.3 s
    EXPECT_FALSE(pm->bReload);
    EXPECT_TRUE(pm->enableShoot);
    EXPECT_EQ(gun->bullets, gun->bulletsPerClip);
    EXPECT_EQ(gun->clips, 1);
}

// A box straight ahead of the view, `metres` away, inside an enemy's role.
engine::Object& aheadInEnemy(engine::World& w, float metres, ShotLog*& log) {
    engine::Object& enemy = w.createObject("Enemy");
    // The log goes back through the reference, while the box is returned so that the caller can
    // retag it or switch it off.
    log = &enemy.addComponent<ShotLog>();
    const engine::Vec3 eye = engine::Camera::mainCamera()->transform().position();
    engine::Object& box = physicstest::addBox(w, "Struck", eye + engine::Vec3{0, 0, metres}, {1, 1, 1});
    box.transform().setParent(&enemy.transform());
    return box;
}

TEST_F(ArmRigTest, TheRoundCountsForTheStarsAndEachHitCarriesTheGunsPower) {
    ShotLog* log = nullptr;
    engine::Object& box = aheadInEnemy(w(), 10, log);
    pm->InitPlayer({0, 0, 0});
    frames(55);  // drawn
    PlayerR& p = *PlayerRManager::player;
    // Both counters are cleared after the draw, so the totals checked at the end belong to this
    // round alone.
    p.shootCount = p.shoothited = 0;
    for (const std::string& tag : playertest::kRound) {
        SCOPED_TRACE(tag);
        // An empty tag stands for a shot with nothing ahead: the box is switched off for it, and
        // on again for the next named tag.
        box.setActive(!tag.empty());
        if (!tag.empty()) box.setTag(tag);
        frames(1);
        pm->shoot();
        frames(35);  // ready again
    }
    playertest::expectRoundCounted(*log, p, gun->attackPower());
}

TEST_F(ArmRigTest, AMedicalKitShotHealsToFullHealthAndIsUsedUp) {
    pm->InitPlayer({0, 0, 0});
    frames(55);
    for (const playertest::KitCase& c : playertest::kKitCases) {
        SCOPED_TRACE(c.what);
        const engine::Vec3 eye = engine::Camera::mainCamera()->transform().position();
        physicstest::addBox(w(), "Kit", eye + engine::Vec3{0, 0, 5}, {1, 1, 1}).setTag("Medical");
        frames(1);
        // Earlier calls are dropped so that the count of one below belongs to this shot.
        display.calls.clear();
        PlayerRManager::player->blood = c.before;
        pm->shoot();
        frames(35);
        EXPECT_FLOAT_EQ(PlayerRManager::player->blood, c.after);
        EXPECT_EQ(display.count("ShowAddBlood"), 1);
        // The name must be free again, because the next case adds its own "Kit" and looks it up in
        // the same way.
        EXPECT_FALSE(w().find("Kit")) << "used up";
    }
}

TEST_F(ArmRigTest, NoShotAndNoTurnWhileTheLevelTakesNoInput) {
    pm->InitPlayer({0, 0, 0});
    frames(55);
    SmoothMouseLook* look = SmoothMouseLook::smoothMouseLook.get();
    ASSERT_TRUE(look);
    auto drag = [&](int finger) { return dragTurn(*look, finger, kFrame); };
    for (const playertest::DeadInput& s : playertest::kDeadInput) {
        SCOPED_TRACE(s.what);
        playertest::backToPlay();
        frames(35);
        // The gun must be ready before the state changes; otherwise a shot that fails to come
        // would prove nothing about the state.
        ASSERT_TRUE(pm->enableShoot);
        const int rounds = gun->bullets;
        playertest::enter(s);
        pm->shoot();                           // the rig's own button
        FireBtnClick::bPressedFireBtn = true;  // the display's, held
        frames(10);
        // The flag is static and outlives the case, so it is released before play resumes; left
        // set, it could fire in the next wait.
        FireBtnClick::bPressedFireBtn = false;
        EXPECT_EQ(gun->bullets, rounds) << "no round spent";
        EXPECT_EQ(drag(3), 0) << "a drag does not turn the view";
    }
    playertest::backToPlay();
    // This is the counter-check: without it, the zeros above could also come from a drag that
    // never turns the view.
    EXPECT_GT(drag(4), 1) << "in play the same drag turns it";
}

}  // namespace

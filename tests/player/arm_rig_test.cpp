#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerTest.h"
#include "Recorder.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "modes/GamePlayR.h"
#include "game/GameR.h"
#include "player/PlayerRManager.h"
#include "screens/QDT.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "player/ArmR.h"
#include "player/EffectsManagerR.h"
#include "player/FireBtnClick.h"
#include "player/Joystick.h"
#include "player/MoveR.h"
#include "player/SmoothMouseLook.h"
#include "player/WeaponAnimR.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using playertest::Recorder;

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
        gun = GameR::weaponManager->GetCurSelectWeapon();
        gun->bullets = 10;
        gun->clips = 2;
    }
    int headHits() const {
        return static_cast<int>(std::count(heard->calls.begin(), heard->calls.end(), "ApplyDamage true"));
    }
    PlayerRManager* pm = nullptr;
    WeaponR* gun = nullptr;
    Recorder* heard = nullptr;
};

TEST_F(ArmRigTest, RigPublishesItsPartsAndTheStickMovesTheBody) {
    EXPECT_TRUE(GamePlayR::move);
    EXPECT_TRUE(GamePlayR::arm);
    EXPECT_TRUE(GamePlayR::effectsManager);
    EXPECT_TRUE(QDT::qdt);
    EXPECT_TRUE(SmoothMouseLook::smoothMouseLook);
    EXPECT_EQ(GamePlayR::move->arm.get(), GamePlayR::arm.get());
    ASSERT_TRUE(pm);
    pm->InitPlayer({0, 0, 0});
    ASSERT_TRUE(pm->controller);

    const float z0 = pm->playerController->transform().position().z;
    input().touchDown(1, {140, 120});
    input().touchMove(1, {140, 220}, 1);
    frames(60);
    EXPECT_FLOAT_EQ(GamePlayR::move->leftJoystick->position.y, 1);
    EXPECT_GT(pm->playerController->transform().position().z - z0, 3) << "about a second of walking";
    EXPECT_FLOAT_EQ(PlayerRManager::player->moveSpeed, pm->normalMoveSpeed);
    input().touchUp(1);
    frames(2);
    EXPECT_EQ(PlayerRManager::player->moveSpeed, 0);
}

TEST_F(ArmRigTest, DrawFireAndReloadClipsEndInReadinessAndTheShotHitsTheHead) {
    engine::Object& enemy = w().createObject("Enemy");
    heard = &enemy.addComponent<Recorder>();
    const engine::Vec3 eye = engine::Camera::mainCamera()->transform().position();
    physicstest::addBox(w(), "Head", eye + engine::Vec3{0, 0, 10}, {1, 1, 1}).setTag("GangsterHead");
    w().find("Head")->transform().setParent(&enemy.transform());
    frames(1);

    pm->InitPlayer({0, 0, 0});
    EXPECT_FALSE(pm->enableShoot);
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
    frames(60);
    EXPECT_TRUE(pm->bReload);
    frames(90);  // the reload clip runs 2.3 s
    EXPECT_FALSE(pm->bReload);
    EXPECT_TRUE(pm->enableShoot);
    EXPECT_EQ(gun->bullets, gun->bulletsPerClip);
    EXPECT_EQ(gun->clips, 1);
}

}  // namespace

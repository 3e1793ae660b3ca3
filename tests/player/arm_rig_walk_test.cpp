#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerTest.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/UiLayout.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "modes/GameManagerR.h"
#include "player/PlayerRManager.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

// The arm-model rig as the assets author it, on open ground. What the level
// and the enemies know as the player is the object tagged "Player"; the
// capsule (tagged "PlayerObj") is what actually walks.
class ArmRigWalkTest : public playertest::PlayerTest {
protected:
    static constexpr engine::Vec3 kCapsuleOnRoot{0, 0.9f, 0};  // the capsule's place under the root

    void SetUp() override {
        PlayerTest::SetUp();
        physicstest::addGround(w());
        engine::instantiate(*engine::Resources::load<engine::Template>("GamePlay"));
        engine::Object& rig = engine::instantiate(*engine::Resources::load<engine::Template>("Player/ArmPlayer"));
        pm = rig.getComponent<PlayerRManager>();
        frames(2);
        player = w().findWithTag("Player");
        capsule = w().findWithTag("PlayerObj");
        ASSERT_TRUE(pm && player && capsule);
    }
    // The left stick held fully forward for `n` frames, then let go.
    void walk(int n) {
        input().touchDown(1, {140, 120});
        input().touchMove(1, {140, 220}, 1);
        frames(n);
        input().touchUp(1);
        frames(1);
    }
    void expectCapsuleOnRoot() const {
        const engine::Vec3 offset = capsule->transform().position() - player->transform().position();
        EXPECT_NEAR(offset.x, kCapsuleOnRoot.x, 1e-4);
        EXPECT_NEAR(offset.y, kCapsuleOnRoot.y, 1e-4);
        EXPECT_NEAR(offset.z, kCapsuleOnRoot.z, 1e-4);
    }

    PlayerRManager* pm = nullptr;
    engine::Object* player = nullptr;
    engine::Object* capsule = nullptr;
};

// Where the rig's fire button is on the screen.
engine::Vec2 fireButtonOnScreen(engine::World& w) {
    engine::Quad q;
    const engine::Object* button = w.find("ArmFire");
    EXPECT_TRUE(button && engine::UiLayout::screenQuad(*button, q));
    return q.center();
}

TEST_F(ArmRigWalkTest, ThePlayerWalksWithTheCapsuleAndStopsWhereTheWallStopsIt) {
    // The wall's near face at z = 2.75: the capsule (radius 0.4) stops short of 2.35.
    physicstest::addBox(w(), "Wall", {0, 1.5f, 3}, {6, 3, 0.5f});
    frames(1);
    pm->InitPlayer({0, 0, 0});
    ASSERT_TRUE(pm->controller);
    const engine::Vec2 fire = fireButtonOnScreen(w());

    walk(20);  // a third of a second: partway to the wall
    const float partway = player->transform().position().z;
    EXPECT_GT(partway, 0.5f);
    EXPECT_LT(partway, 2);
    expectCapsuleOnRoot();

    walk(120);
    EXPECT_GT(player->transform().position().z, 2.2f) << "walked up to the wall";
    EXPECT_LT(player->transform().position().z, 2.35f) << "and no further than the capsule";
    EXPECT_NEAR(player->transform().position().x, 0, 1e-3);
    expectCapsuleOnRoot();
    EXPECT_LT(glm::distance(fireButtonOnScreen(w()), fire), 1e-3f) << "the rig's buttons stay on the screen";
}

TEST_F(ArmRigWalkTest, TheSpawnPointTakesTheWholeRigThatLandsAndWalksFromThere) {
    // The level's spawn points: one above the ground.
    GameR::mapManager->curMapIndex(2);
    engine::Object& points = w().createObject("PlayerPosition");
    points.setTag("PlayerPosition");
    engine::Object& map = w().createObject("Map2", &points);
    engine::Object& spawn = w().createObject("PlayerPos" + std::to_string(GameManagerR::PlayerPosIndex()), &map);
    spawn.transform().setPosition({6, 1.5f, -4});
    spawn.transform().setEulerAngles({0, 90, 0});
    GameManagerR::instance->SetPlayerPosition();
    pm->InitPlayer({0, 90, 0});
    ASSERT_TRUE(pm->controller);
    expectCapsuleOnRoot();

    frames(40);  // falling 1.5 m at 4 m/s
    EXPECT_NEAR(player->transform().position().y, 0, 0.05f) << "landed with the capsule";
    EXPECT_NEAR(player->transform().position().x, 6, 1e-3);

    walk(30);
    const engine::Vec3 at = player->transform().position();
    EXPECT_GT(std::hypot(at.x - 6, at.z + 4), 1) << "walked off the spawn point";
    expectCapsuleOnRoot();
}

}  // namespace

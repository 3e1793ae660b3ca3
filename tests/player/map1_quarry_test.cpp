// Map 1's quarry as the level plays it: the player of either rig who steps
// through the gap in its rail falls in and loses the level, the body still in
// the level; one who stands at the gap's edge lives; a grenade that drops in
// is gone before it can go off. And the ground the quarry is cut out of holds
// the first-person body where its pieces meet, at the spawn.
#include <gtest/gtest.h>

#include <string>

#include "../game/GameTest.h"
#include "app/LevelRig.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "player/FPSPlayer.h"
#include "player/PlayerRManager.h"

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;

class Map1Quarry : public gametest::GameTest {
protected:
    void open(bool firstPerson) {
        createRoot();
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->curMapIndex(1);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
        ASSERT_TRUE(app::chooseRig(w(), firstPerson));
        seconds(0.5f);
    }
    void seconds(float s) {
        for (float t = 0; t < s; t += kFrame) w().step(kFrame);
    }
    // The object the level knows as the player: the first-person body, or the
    // arm-model rig's root (its capsule walks under it).
    Object* body() {
        if (auto* fps = w().findComponent<FPSPlayer>()) return &fps->object();
        return w().findWithTag("Player");
    }
    // The left stick held fully right (a sidestep east: the spawn faces north) for `s` seconds, then let go.
    void sidestep(float s) {
        auto& input = w().system<engine::InputSystem>().script();
        input.touchDown(1, {140, 120});
        seconds(kFrame);
        input.touchMove(1, {240, 120});
        seconds(s);
        input.touchUp(1);
        seconds(kFrame);
    }
    float blood() const { return PlayerRManager::player->blood; }
};

struct Case {
    const char* name;
    bool firstPerson;
    float x;     // where the body is set down, at z = -34
    float walk;  // seconds of the sidestep east
    bool dies;
};

class Map1QuarryFall : public Map1Quarry, public ::testing::WithParamInterface<Case> {};

// The gap in the quarry's west rail is at x = 28, z -35.5 to -32.5; the quarry runs east to the wall.
// Each body is set down 2 m west of the gap and sidesteps east through it, or stands at its edge.
TEST_P(Map1QuarryFall, ThroughTheGapTheLevelIsLostAtItsEdgeNot) {
    const Case& c = GetParam();
    open(c.firstPerson);
    Object* b = body();
    ASSERT_TRUE(b);
    const engine::Handle<Object> kept(b);
    ASSERT_GT(blood(), 0);
    b->transform().setPosition({c.x, b->transform().position().y + 0.1f, -34});
    engine::Physics::syncTransforms();
    seconds(0.5f);
    if (c.walk > 0) sidestep(c.walk);
    seconds(2);
    ASSERT_TRUE(kept.get()) << "the player is still in the level";
    EXPECT_TRUE(c.firstPerson || w().findWithTag("PlayerObj")) << "and so is the arm rig's capsule";
    if (c.dies) {
        EXPECT_LT(kept->transform().position().y, -1) << "it fell in";
        EXPECT_FLOAT_EQ(blood(), 0);
        EXPECT_TRUE(LevelState::over);
        EXPECT_FALSE(LevelState::won);
    } else {
        EXPECT_GT(kept->transform().position().y, 0) << "it stands on the ground";
        EXPECT_GT(blood(), 0);
        EXPECT_FALSE(LevelState::over);
    }
}

INSTANTIATE_TEST_SUITE_P(BothRigs, Map1QuarryFall,
                         ::testing::Values(Case{"FirstPersonThroughTheGap", true, 26, 2, true},
                                           Case{"ArmRigThroughTheGap", false, 26, 2, true},
                                           Case{"FirstPersonAtTheEdge", true, 27.4f, 0, false},
                                           Case{"ArmRigAtTheEdge", false, 27.4f, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Map1Quarry, AGrenadeThatDropsInIsGoneWithoutABlast) {
    // The arm rig's grenade, let go over the quarry: it goes off on touching anything solid.
    open(false);
    Object* b = body();
    ASSERT_TRUE(b);
    const auto* rig = b->getComponentInParent<PlayerRManager>();
    ASSERT_TRUE(rig && rig->bomb);
    engine::LogCapture log;
    Object& grenade = engine::instantiate(*rig->bomb, Vec3(33, 1, -35), engine::Quat{1, 0, 0, 0});
    const engine::Handle<Object> thrown(&grenade);
    seconds(2);
    EXPECT_FALSE(thrown.get());
    EXPECT_FALSE(log.contains("Bomb contact")) << "it touched nothing solid: no blast";
}

TEST_F(Map1Quarry, TheFirstPersonBodyStandsOnTheGroundAtTheSpawn) {
    // The first spawn point, (0, -30), is on the line where the ground's pieces beside the quarry meet.
    open(true);
    seconds(1.5f);
    Object* b = body();
    ASSERT_TRUE(b);
    EXPECT_GT(b->transform().position().y, 0.5f);
}

}  // namespace

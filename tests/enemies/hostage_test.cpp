// The hostage on the arena: its calls for help, the get-up after a rescue,
// the thanks, following the player, the shared go voice, and standing still
// out of play.
#include <gtest/gtest.h>

#include "ArenaTest.h"
#include "enemies/Hostage.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavAgent.h"
#include "game/GameR.h"
#include "game/GameState.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 0.05f;

class HostageTest : public arena::RecordedArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        GameR::bSound = true;
    }
    Hostage& spawn(Vec3 at) {
        auto t = engine::Resources::load<engine::Template>("Enemies/Hostage");
        return *engine::instantiate(*t, at, engine::Quat(1, 0, 0, 0)).getComponent<Hostage>();
    }
    int plays(const char* clip) { return w().system<engine::AudioSystem>().playCount(clip); }
    int helpCalls() { return plays("helpme1") + plays("helpme2"); }
    int thanks() { return plays("thanks1") + plays("thanks2"); }
    // Rescued and up, as after a full rescue bar and the get-up clip.
    Hostage& rescuedAt(Vec3 at) {
        Hostage& h = spawn(at);
        w().step(kFrame);
        h.StandComplete();
        return h;
    }
    float toPlayer(const Hostage& h) const {
        Vec3 d = h.transform().position() - a.player->transform().position();
        d.y = 0;
        return glm::length(d);
    }
};

TEST_F(HostageTest, RescueGetsItUpThenItCountsThanksOnceStopsCallingAndFollows) {
    Hostage& h = spawn({8, 0, 2});
    seconds(4.6f);  // a call every 2 to 4.5 s
    EXPECT_GE(helpCalls(), 1);
    EXPECT_TRUE(h.animator->isInState(0, "Base Layer.down"));
    EXPECT_EQ(thanks(), 0);

    h.object().sendMessageUpwards("Rescued");  // as the full rescue bar does
    seconds(1);
    EXPECT_EQ(h.roleState, HostageRoleState::Up);
    EXPECT_TRUE(h.animator->isInState(0, "Base Layer.up"));
    EXPECT_FALSE(h.bRescued) << "counts as rescued before the get-up has played";
    EXPECT_EQ(rules.rescues, 0);
    ASSERT_TRUE(stepUntil([&] { return h.bRescued; }, 3));
    EXPECT_EQ(rules.rescues, 1);  // the level's rules hear of it once it is up
    EXPECT_EQ(thanks(), 1);
    const int calls = helpCalls();

    // 8 m of path away: it walks up to the player and stands within 2 m.
    w().step(kFrame);
    EXPECT_EQ(h.roleState, HostageRoleState::Walk);
    ASSERT_TRUE(stepUntil([&] { return h.roleState == HostageRoleState::Stand; }, 8));
    EXPECT_LT(toPlayer(h), 2.6f);
    seconds(1);
    EXPECT_TRUE(h.animator->isInState(0, "Base Layer.stand"));
    seconds(8);
    EXPECT_EQ(helpCalls(), calls) << "the calls for help go on after the rescue";
    EXPECT_EQ(thanks(), 1);
    // A second "Rescued" changes nothing to see.
    h.object().sendMessageUpwards("Rescued");
    seconds(1);
    EXPECT_EQ(h.roleState, HostageRoleState::Stand);
    EXPECT_EQ(thanks(), 1);
}

TEST_F(HostageTest, FollowsBeyondTwoMetresOfPathAndStandsWithin) {
    struct Case {
        Vec3 player;
        int state;
    };
    const Case cases[] = {
        {{8, 0, 3.5f}, HostageRoleState::Stand},  // 1.5 m
        {{8, 0, 3.9f}, HostageRoleState::Stand},  // 1.9 m
        {{8, 0, 4.3f}, HostageRoleState::Walk},   // 2.3 m
        {{0, 0, 2}, HostageRoleState::Walk},      // 8 m
    };
    for (const Case& c : cases) {
        a.player->transform().setPosition(c.player);
        Hostage& h = rescuedAt({8, 0, 2});
        seconds(0.2f);
        EXPECT_EQ(h.roleState, c.state) << c.player.x << "," << c.player.z;
        EXPECT_EQ(h.hostageNav->isStopped(), c.state == HostageRoleState::Stand);
        w().destroyImmediate(h.object());
    }
}

TEST_F(HostageTest, TwoHostagesSettingOffTogetherGiveOneGoVoice) {
    a.player->transform().setPosition({0, 0, -20});
    Hostage& h1 = rescuedAt({-8, 0, 6});
    Hostage& h2 = rescuedAt({8, 0, 6});
    seconds(6);
    EXPECT_EQ(h1.roleState, HostageRoleState::Walk);
    EXPECT_EQ(h2.roleState, HostageRoleState::Walk);
    EXPECT_EQ(plays("go"), 1);
    // Once one stands still, the next one to set off calls again.
    ASSERT_TRUE(stepUntil([&] { return h1.roleState == HostageRoleState::Stand; }, 20));
    a.player->transform().setPosition({0, 0, 20});
    seconds(3);
    EXPECT_EQ(plays("go"), 2);
}

TEST_F(HostageTest, OutOfPlayItNeitherMovesNorAnimatesButKeepsCallingForHelp) {
    a.player->transform().setPosition({8, 0, 3.5f});
    Hostage& rescued = rescuedAt({8, 0, 2});
    Hostage& kneeling = spawn({-8, 0, 6});
    seconds(0.5f);
    ASSERT_EQ(rescued.roleState, HostageRoleState::Stand);
    GameR::gameState = GameState::PAUSE;  // a dialog over the level, the clock running
    a.player->transform().setPosition({0, 0, -20});
    const Vec3 at = rescued.transform().position();
    kneeling.object().sendMessageUpwards("Rescued");
    const int calls = helpCalls();
    seconds(5);
    EXPECT_EQ(rescued.roleState, HostageRoleState::Stand);
    EXPECT_EQ(rescued.transform().position(), at);
    EXPECT_TRUE(kneeling.animator->isInState(0, "Base Layer.down"));
    EXPECT_FALSE(kneeling.bRescued);
    EXPECT_GT(helpCalls(), calls);
    GameR::gameState = GameState::GAMEPLAY;
    seconds(3);
    EXPECT_TRUE(kneeling.bRescued);
    EXPECT_EQ(rescued.roleState, HostageRoleState::Walk);
}

}  // namespace

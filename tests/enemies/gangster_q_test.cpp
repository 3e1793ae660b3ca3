// The older gangster line on the arena: its fight at any distance, its fire
// and reload through the clip driver, the knife's stab at arm's length and
// the sniper's shots, and its death.
#include <string>

#include "ArenaTest.h"
#include "enemies/GangsterQ.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 0.05f;

class GangsterQTest : public arena::RecordedArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        engine::Random::seed(11);
    }
    // Only standing clips: the role keeps its place while it fights and reloads.
    static void standStill(GangsterQ& g) {
        g.walkRunStopShootAnimArrayList = {"shoot"};
        g.reloadAnimArrayList = {"stand_reload"};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w().step(kFrame);
    }
    template <class P>
    bool stepUntil(P pred, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (pred()) return true;
            w().step(kFrame);
        }
        return pred();
    }
    template <class T = GangsterQ>
    T& spawn(const char* name, Vec3 pos, float yaw = 180) {
        auto t = engine::Resources::load<engine::Template>(std::string("Enemies/") + name);
        T& g = *engine::instantiate(*t, pos, engine::quatFromEuler({0, yaw, 0})).getComponent<T>();
        g.SetPlayerTag("Player");
        g.SetTowardTag("TowardTo");
        return g;
    }
    int plays(const char* clip) { return w().system<engine::AudioSystem>().playCount(clip); }
};

TEST_F(GangsterQTest, TheClipSetFollowsTheWeapon) {
    struct Case {
        const char* tmpl;
        const char* idle;
        const char* reload;
    };
    for (const Case& c :
         {Case{"GangsterQAK47", "idle", "stand_reload"}, Case{"GangsterQM4", "idle_m", "stand_reload_m"}}) {
        SCOPED_TRACE(c.tmpl);
        GangsterQ& g = spawn(c.tmpl, {20, 0, -10});
        frames(1);
        EXPECT_EQ(g.idleAnimArrayList.front(), c.idle);
        EXPECT_EQ(g.reloadAnimArrayList.back(), c.reload);
        EXPECT_EQ(g.dieAnimArrayList.size(), 4u);
        EXPECT_EQ(g.walkRunStopShootAnimArrayList.size(), 4u);
        w().destroy(g.object());
        frames(1);
    }
}

TEST_F(GangsterQTest, FightsAtAnyDistanceAndReloadsAfterThirtyRounds) {
    // Far off in the open, facing the player: seeing is enough to fight.
    GangsterQ& g = spawn("GangsterQAK47", {0, 0, -25});
    g.hitPlayRandom = 1;
    g.attackforce = 3;
    g.attackTimeInterval = 0.04f;
    frames(1);
    standStill(g);
    ASSERT_TRUE(stepUntil([&] { return g.roleState == RoleState::Fighting; }, 2));
    ASSERT_TRUE(stepUntil([&] { return g.roleState == RoleState::Reload; }, 10));
    EXPECT_EQ(a.damage->hits.size(), 30u);
    EXPECT_FLOAT_EQ(a.damage->hits.front(), 3);
    EXPECT_LE(g.bulletsPerClip, 0);
    // The reload lasts as long as its clip, then the fight goes on with a full clip.
    const double start = w().clock().time;
    auto* anim = g.getComponent<GangsterQAnim>();
    ASSERT_TRUE(stepUntil([&] { return g.roleState != RoleState::Reload; }, 5));
    EXPECT_FALSE(anim->bReload);
    EXPECT_EQ(g.roleState, RoleState::Fighting);
    EXPECT_GE(w().clock().time - start, 2.2 - kFrame);
    EXPECT_EQ(g.bulletsPerClip, GangsterQ::kClip);
}

TEST_F(GangsterQTest, AStandingFightClipIsRedrawnAndAMovingOneKeptToItsPoint) {
    GangsterQ& g = spawn("GangsterQAK47", {0, 0, -10});
    g.hitPlayRandom = 0;
    ASSERT_TRUE(stepUntil([&] { return g.roleState == RoleState::Fighting; }, 2));
    g.SetAnim("shoot");
    g.starTime = 0;
    frames(1);
    ASSERT_GT(g.starTime, 0);
    EXPECT_GE(g.TIMELONG, 5.5f);
    EXPECT_LE(g.TIMELONG, 10.5f);
    EXPECT_EQ(g.curAnim, "shoot");
    g.starTime -= 11;  // past any standing time
    frames(1);
    EXPECT_TRUE(g.curAnim.empty());  // a new fighting clip is drawn next frame
    EXPECT_EQ(g.starTime, 0);
    g.SetAnim("walk_shoot");
    g.destination = {0, 0, -16};
    frames(3);
    EXPECT_EQ(g.curAnim, "walk_shoot");
}

TEST_F(GangsterQTest, TheKnifeStabsOnlyAtArmsLengthAndNeverReloads) {
    GangsterKnifeQ& k = spawn<GangsterKnifeQ>("GangsterKnifeQ", {0, 0, -12});
    k.hitPlayRandom = 1;
    k.attackTimeInterval = 0.2f;
    frames(20);
    EXPECT_TRUE(a.damage->hits.empty());  // seen, but out of reach
    // Three searches in, or seeing the player, it heads straight for the player.
    ASSERT_TRUE(stepUntil([&] { return !a.damage->hits.empty(); }, 30));
    EXPECT_EQ(k.roleState, RoleState::Fighting);
    EXPECT_LE(RoleBase::Distance2Pos(k.transform().position(), a.player->transform().position()),
              k.REACHTARGETDISTANCE + 0.5f);
    frames(40);
    EXPECT_EQ(k.bulletsPerClip, GangsterQ::kClip);
    EXPECT_NE(k.roleState, RoleState::Reload);
    EXPECT_GT(plays("knifeShoot1"), 0);
}

TEST_F(GangsterQTest, TheSniperFiresAtOnceWithItsOwnSounds) {
    GangsterSniperQ& s = spawn<GangsterSniperQ>("GangsterSniperQ", {0, 0, -25});
    s.hitPlayRandom = 1;
    s.attackTimeInterval = 3;
    // Never having fired, it counts the wait from the level's start, not from its first aim.
    frames(60);
    ASSERT_TRUE(stepUntil([&] { return s.roleState == RoleState::Fighting; }, 2));
    ASSERT_TRUE(stepUntil([&] { return !a.damage->hits.empty(); }, 1));
    EXPECT_EQ(plays("awpShoot"), 1);
    EXPECT_EQ(plays("ak47Shoot"), 0);
    s.bulletsPerClip = 1;
    s.beginAttackTime = -1000;
    ASSERT_TRUE(stepUntil([&] { return s.roleState == RoleState::Reload; }, 3));
    EXPECT_EQ(plays("awpClipout"), 1);
}

// A gunman of the sniper or knife weapon set sounds like one: the sniper rifle's
// shot and magazine, the knife's stab; the rifle sets keep theirs.
TEST_F(GangsterQTest, EachWeaponSetFiresWithItsOwnSounds) {
    struct Case {
        int gtType;
        const char* shot;
        const char* clip;  // nullptr: none
        const char* notHeard;
    };
    const Case cases[] = {
        {GType::GTAK47, "ak47Shoot", "ak37Clipout", "awpShoot"},
        {GType::GTSNIPER, "awpShoot", "awpClipout", "ak47Shoot"},
        {GType::GTKNIFE, "knifeShoot1", nullptr, "ak47Shoot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        TearDown();
        SetUp();
        GangsterQ& g = spawn("GangsterQAK47", {0, 0, -25});
        g.gtType = c.gtType;
        g.attackTimeInterval = 0.04f;
        frames(1);
        standStill(g);
        g.bulletsPerClip = 2;
        ASSERT_TRUE(stepUntil([&] { return g.roleState == RoleState::Reload; }, 10));
        EXPECT_GT(plays(c.shot), 0);
        EXPECT_EQ(plays(c.notHeard), 0);
        if (c.clip) {
            EXPECT_EQ(plays(c.clip), 1);
        }
    }
}

TEST_F(GangsterQTest, ItsDeathIsReportedOnceAndPlaysOneDeathClip) {
    GangsterQ& g = spawn("GangsterQAK47", {0, 0, -25});
    frames(2);
    engine::Object* head = g.object().findChild("Head");
    int hits = 0;
    while (g.roleState != RoleState::Die && hits < 200) {
        arena::shoot(*head, true);
        ++hits;
    }
    ASSERT_EQ(g.roleState, RoleState::Die);
    EXPECT_EQ(g.object().tag(), "GangstersDeath");
    ASSERT_EQ(rules.deaths.size(), 1u);
    EXPECT_TRUE(rules.deaths[0].headShot);
    EXPECT_EQ(rules.deaths[0].hits, hits);
    frames(2);
    auto* anim = g.getComponent<GangsterQAnim>();
    EXPECT_TRUE(anim->bDeath);
    const std::string death = anim->preAimName;
    EXPECT_EQ(death.rfind("death", 0), 0u);
    // The body may be cleared away with its wave: read it through a handle,
    // and while it lies there it keeps its one death clip.
    const engine::Handle<GangsterQAnim> held(anim);
    for (int i = 0; i < 60 && held.get(); ++i) {
        frames(1);
        if (const GangsterQAnim* still = held.get()) {
            EXPECT_EQ(still->preAimName, death);
        }
    }
}

}  // namespace

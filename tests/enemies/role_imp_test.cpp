// The clip-driven role base: which clip list each state draws from, how a
// clip's name sets the agent's pace, and where it differs from RoleI.
#include <string>
#include <vector>

#include "ArenaTest.h"
#include "enemies/RoleImp.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"

namespace {

// Each test builds its role through role(), then sets a state, scripts the random draw and calls
// PlayAnim. Two records are compared: curAnim, the role's own view, and played, the names it
// handed to the callback.
class RoleImpTest : public arena::RecordedArenaTest {
protected:
    RoleImp& role() {
        engine::Object& o = w().createObject("Zombie");
        o.transform().setPosition({0, 0, -20});
        o.addComponent<engine::NavAgent>();
        RoleImp& r = o.addComponent<RoleImp>();
        r.callback = [this](const std::string& clip) { played.push_back(clip); };
        r.AddAnimName(RoleAnim::IdleAnim, "idle");
        r.AddAnimName(RoleAnim::WalkAnim, "walk");
        r.AddAnimName(RoleAnim::RunAnim, "run");
        r.AddAnimName(RoleAnim::WalkShootAnim, "walkshoot");
        r.AddAnimName(RoleAnim::RunShootAnim, "runshoot");
        r.AddAnimName(RoleAnim::ShootAnim, "shoot");
        r.AddAnimName(RoleAnim::ReloadAnim, "reload");
        r.AddAnimName(RoleAnim::DieAnim, "die");
        // Neither of the two lists checked in the first test may contain this name; both are
        // compared whole, so a stray entry fails them.
        r.AddAnimName(RoleAnim::WalkRunAnim, "ignored");
        r.AnimAddOk();
        w().step(0.05f);
        return r;
    }
    std::vector<std::string> played;
};

TEST_F(RoleImpTest, EachStateDrawsFromItsListAndTheClipNameSetsThePace) {
    RoleImp& r = role();
    // The order matters as well as the contents, because a scripted draw is an index into this
    // list: draw 1 while finding the player has to mean "run".
    EXPECT_EQ(r.walkRunAnimArrayList, (std::vector<std::string>{"walk", "run"}));
    EXPECT_EQ(r.walkRunStopShootAnimArrayList, (std::vector<std::string>{"walkshoot", "runshoot", "shoot"}));
    struct Case {
        int state;
        int draw;  // index drawn from the state's list
        const char* clip;
        bool moving;
        float speed;
    };
    // Fighting has three rows because its list mixes paces: index 0 walks at 1.7, index 1 runs at
    // 4 and index 2 stands still.
    const Case cases[] = {
        {RoleState::Idle, 0, "idle", false, 0},
        {RoleState::RandomWalk, 0, "walk", true, 1.7f},
        {RoleState::FindingPlayer, 1, "run", true, 4},
        {RoleState::Fighting, 1, "runshoot", true, 4},
        {RoleState::Fighting, 0, "walkshoot", true, 1.7f},
        {RoleState::Fighting, 2, "shoot", false, 0},
        {RoleState::Reload, 0, "reload", false, 0},
        {RoleState::Die, 0, "die", false, 0},
    };
    for (const Case& c : cases) {
        r.ChangeRoleState(c.state);
        // One scripted integer is the index PlayAnim picks. The script is cleared at the end of
        // the round so that nothing left in it can steer the next state's draw.
        engine::Random::scriptInts({c.draw});
        r.PlayAnim();
        EXPECT_EQ(r.curAnim, c.clip);
        EXPECT_EQ(played.back(), c.clip);
        // The speed of 0 in the standing rows is not compared; for those clips bStatic alone shows
        // that the role stays put.
        EXPECT_EQ(r.bStatic, !c.moving) << c.clip;
        if (c.moving) {
            EXPECT_FLOAT_EQ(r.man->speed(), c.speed) << c.clip;
        }
        // The same clip goes on until the state changes.
        r.PlayAnim();
        EXPECT_EQ(r.curAnim, c.clip);
        engine::Random::clearScript();
    }
}

TEST_F(RoleImpTest, EmptyListsKeepTheClipAndAHitReactionWithoutClipsGoesToTheSearch) {
    RoleImp& r = role();
    r.ChangeRoleState(RoleState::RandomWalk);
    r.PlayAnim();
    const std::string clip = r.curAnim;
    // role() registers no clip for a hit reaction, so PlayAnim has nothing to draw from and moves
    // the state on by itself.
    r.SetRoleState(RoleState::Hited);
    r.PlayAnim();
    EXPECT_EQ(r.roleState, RoleState::FindingPlayer);
    EXPECT_EQ(r.preRoleState, RoleState::Hited);
    EXPECT_TRUE(r.curAnim.empty());
    // The last name sent is still the walking clip: an emptied curAnim must not reach the callback
    // as an empty name.
    EXPECT_EQ(played.back(), clip);
}

TEST_F(RoleImpTest, HitsAreCountedWithoutTurningOrFightingAndTheRewardIsNotShown) {
    RoleImp& r = role();
    r.SetDestination({3, 0, 3});
    r.ChangeRoleState(RoleState::RandomWalk);
    EXPECT_EQ(r.destination, engine::Vec3(3, 0, 3));  // a state change keeps the destination
    const engine::Quat facing = r.transform().rotation();
    r.TakeShot({10, true});
    EXPECT_EQ(r.hitedCount, 1);
    EXPECT_FLOAT_EQ(r.blood, 100 - 20 * r.defense);  // the head doubles the power
    EXPECT_EQ(r.roleState, RoleState::RandomWalk);
    EXPECT_EQ(r.transform().rotation(), facing);
    // A body shot of 1000 takes far more blood than is left, which forces the death whose record
    // is read next.
    r.TakeShot({1000, false});
    ASSERT_EQ(r.roleState, RoleState::Die);
    ASSERT_EQ(rules.deaths.size(), 1u);
    EXPECT_FALSE(rules.deaths[0].showCoins);
    EXPECT_EQ(rules.deaths[0].hits, 2);
    // A shot after death must change neither the hit count nor the number of recorded deaths.
    r.TakeShot({10, false});
    EXPECT_EQ(r.hitedCount, 2);
    EXPECT_EQ(rules.deaths.size(), 1u);
}

TEST_F(RoleImpTest, RandomDestinationDrawsAlwaysAndKeepsTheDestinationWithoutPoints) {
    RoleImp& r = role();
    // The first integer chooses the kind of point and the second is the index within that list.
    engine::Random::scriptInts({7, 0});  // above 4: a free point, the first
    r.RandomDestination();
    EXPECT_EQ(r.destination, r.rolePoints.front()->transform().position());
    engine::Random::scriptInts({2, 0});  // a hide point
    r.RandomDestination();
    EXPECT_EQ(r.destination, r.hidePoints.front()->transform().position());
    const engine::Vec3 kept = r.destination;
    r.hidePoints.clear();
    // One integer is enough here: the kind is still drawn, but the hide list is empty, so no index
    // follows and the old destination stays.
    engine::Random::scriptInts({2});
    r.RandomDestination();
    EXPECT_EQ(r.destination, kept);
}

}  // namespace

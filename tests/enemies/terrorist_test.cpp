// The terrorist on a small arena: its states from hiding to death, its
// fire and reload, its search, the sight rules and the kill's reward.
#include <cmath>
#include <string>

#include "ArenaTest.h"
#include "enemies/GangsterQ.h"
#include "enemies/Terrorist.h"
#include "enemies/TerroristForBreakBomb.h"
#include "enemies/TerroristForResuedHostage.h"
#include "enemies/ZombieQ.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/UiProgressBar.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "tests/game/GameTest.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 0.05f;

class TerroristTest : public arena::RecordedArenaTest {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) w().step(kFrame);
    }
    // Steps until `pred` holds, at most `seconds`; false when it never did.
    template <class P>
    bool stepUntil(P pred, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (pred()) return true;
            w().step(kFrame);
        }
        return pred();
    }
    void movePlayer(Vec3 to) { a.player->transform().setPosition(to); }

    // A marksman that stands still: every shot hits for 7.
    static void standAndHit(Terrorist& t) {
        t.tAnimIndex.fStandRunWalkOrCrouchShoot = 0;
        t.hitPlayRandom = 1;
        t.attackforce = 7;
        t.attackTimeInterval = 0.04f;  // one shot a frame
    }
};

TEST_F(TerroristTest, HidesThenFightsReloadsHuntsAndDies) {
    // Behind the wall, on the hide point, facing away from the player.
    Terrorist& t = arena::spawnTerrorist(w(), {0, 0, 14});
    standAndHit(t);
    frames(1);
    EXPECT_EQ(t.roleState, RoleState::Hide);
    EXPECT_NEAR(t.destination.z, 14, 1e-3);
    frames(1);
    EXPECT_EQ(t.roleState, RoleState::ReadyFight);

    // The player steps up in front of it, within 5 m.
    movePlayer({0, 0, 17});
    frames(1);
    ASSERT_EQ(t.roleState, RoleState::Fighting);
    auto& audio = w().system<engine::AudioSystem>();
    ASSERT_TRUE(stepUntil([&] { return t.roleState == RoleState::Reload; }, 3));
    const double reloadStart = w().clock().time;
    EXPECT_EQ(a.damage->hits.size(), 30u);
    EXPECT_EQ(a.damage->hits.front(), 7);
    EXPECT_LE(t.bulletsPerClip, 0);
    EXPECT_EQ(audio.playCount("ak47Shoot"), 30);
    EXPECT_EQ(audio.playCount("ak37Clipout"), 1);

    // The reload clip plays through once, then the fight goes on with a full clip.
    ASSERT_TRUE(stepUntil([&] { return t.roleState != RoleState::Reload; }, 3));
    EXPECT_EQ(t.roleState, RoleState::Fighting);
    EXPECT_GE(w().clock().time - reloadStart, 2.333 - kFrame);
    EXPECT_EQ(t.bulletsPerClip, 30);

    // Out of sight behind the wall: the search begins.
    movePlayer({0, 0, 0});
    frames(1);
    EXPECT_EQ(t.roleState, RoleState::FindingPlayer);

    // Shot dead, the last hit on the head.
    engine::Object* head = t.object().findChild("Head");
    ASSERT_NE(head, nullptr);
    // The enemy health bar follows its health while it lives and goes at its death.
    ASSERT_TRUE(arena::shoot(*head, false));
    int hits = 1;
    ASSERT_GT(t.blood, 0);
    ASSERT_EQ(display.enemyBlood.size(), 1u);
    EXPECT_FLOAT_EQ(display.enemyBlood.back(), t.blood * 0.01f);
    while (t.roleState != RoleState::Die && hits < 100) {
        arena::shoot(*head, true);
        ++hits;
    }
    ASSERT_EQ(t.roleState, RoleState::Die);
    EXPECT_EQ(t.hitedCount, hits);
    EXPECT_EQ(t.object().tag(), "GangstersDeath");
    EXPECT_EQ(display.enemyBlood.back(), 0);
    EXPECT_EQ(display.headShots, 1);
    // One report, with what the rules need for the kill, the head shot and the shown reward.
    ASSERT_EQ(rules.deaths.size(), 1u);
    EXPECT_EQ(rules.deaths[0].victim.get(), &t.object());
    EXPECT_TRUE(rules.deaths[0].headShot);
    EXPECT_FALSE(rules.deaths[0].zombie);
    EXPECT_EQ(rules.deaths[0].hits, hits);
    EXPECT_TRUE(rules.deaths[0].showCoins);
    frames(1);
    EXPECT_EQ(t.getComponent<engine::NavAgent>(), nullptr);
    EXPECT_FALSE(t.man);

    // A dead role takes no more hits and reports nothing twice.
    arena::shoot(*head, false);
    EXPECT_EQ(t.hitedCount, hits);
    EXPECT_EQ(rules.deaths.size(), 1u);
}

TEST_F(TerroristTest, IdleAndHidingRolesWalkToTheirHidePointAndWaitThere) {
    // 14 m beyond the hide point, the wall between it and the player all the way.
    const Vec3 hidePoint = arena::Layout{}.hidePoints.front();
    for (int start : {RoleState::Idle, RoleState::Hide}) {
        Terrorist& t = arena::spawnTerrorist(w(), {0, 0, 28}, 180);
        if (start == RoleState::Hide) t.ChangeRoleState(RoleState::Hide);
        frames(1);
        EXPECT_EQ(t.roleState, RoleState::Hide) << "from " << start;
        ASSERT_TRUE(stepUntil([&] { return t.roleState != RoleState::Hide; }, 10)) << "from " << start;
        EXPECT_EQ(t.roleState, RoleState::ReadyFight) << "from " << start;
        EXPECT_LE(RoleBase::Distance2Pos(t.transform().position(), hidePoint), t.REACHTARGETDISTANCE);
        // It waits there.
        frames(10);
        EXPECT_EQ(t.roleState, RoleState::ReadyFight);
        EXPECT_LE(RoleBase::Distance2Pos(t.transform().position(), hidePoint), t.REACHTARGETDISTANCE);
        EXPECT_TRUE(t.man->isStopped());
        w().destroy(t.object());
        frames(1);
    }
}

TEST_F(TerroristTest, SeesButFightsOnlyWithinFiveMetresWhileAHitMakesItFightAtAnyDistance) {
    struct Case {
        int state;
        float distance;
        int after;
    };
    const Case cases[] = {
        {RoleState::Idle, 4, RoleState::Fighting},       {RoleState::Idle, 6, RoleState::Idle},
        {RoleState::ReadyFight, 4, RoleState::Fighting}, {RoleState::ReadyFight, 6, RoleState::ReadyFight},
        {RoleState::RandomWalk, 4, RoleState::Fighting}, {RoleState::RandomWalk, 6, RoleState::RandomWalk},
        {RoleState::Hide, 4, RoleState::Fighting},       {RoleState::Hide, 6, RoleState::Hide},
    };
    float x = -20;
    for (const Case& c : cases) {
        // Side by side lines of sight, each role facing the player's row.
        movePlayer({x, 0, 0});
        Terrorist& t = arena::spawnTerrorist(w(), {x, 0, -c.distance});
        t.SetRoleState(c.state);
        frames(1);
        EXPECT_EQ(t.roleState, c.after) << "state " << c.state << " at " << c.distance << " m";
        t.SetRoleState(RoleState::None);  // out of the next cases' way
        x += 5;
    }
    for (float d : {6.0f, 20.0f}) {
        movePlayer({0, 0, 0});
        Terrorist& t = arena::spawnTerrorist(w(), {0, 0, -d}, 180);  // its back to the player
        t.SetRoleState(RoleState::RandomWalk);
        t.TakeShot(arena::gunShot(false));
        EXPECT_EQ(t.roleState, RoleState::Fighting) << d << " m";
        // It turned at once to face the aim point.
        Vec3 ahead = t.transform().forward();
        ahead.y = 0;
        EXPECT_GT(glm::dot(glm::normalize(ahead), Vec3(0, 0, 1)), 0.99f);
        t.SetRoleState(RoleState::None);
        w().destroy(t.object());
        frames(1);
    }
}

TEST_F(TerroristTest, AHitIsNotCountedAsTheShootersHitByTheRole) {
    PlayerR::profile->shoothited = 3;
    Terrorist& t = arena::spawnTerrorist(w(), {0, 0, -20});
    frames(1);
    t.TakeShot(arena::gunShot(false));
    EXPECT_EQ(t.hitedCount, 1);
    EXPECT_EQ(PlayerR::profile->shoothited, 3);
}

// Every role line that hides: the terrorists, the older gangsters and the zombies.
TEST_F(TerroristTest, WithoutHidePointsAnUnsightedRoleKeepsItsStateAndDestination) {
    arena::Layout noHide;
    noHide.hidePoints.clear();
    struct Case {
        const char* name;
        RoleBase& (*spawn)();
    };
    const Case others[] = {
        {"older gangster",
         []() -> RoleBase& {
             auto t = engine::Resources::load<engine::Template>("Enemies/GangsterQAK47");
             GangsterQ& g =
                 *engine::instantiate(*t, Vec3{0, 0, 14}, engine::Quat{1, 0, 0, 0}).getComponent<GangsterQ>();
             g.SetPlayerTag("Player");
             g.SetTowardTag("TowardTo");
             return g;
         }},
        {"zombie",
         []() -> RoleBase& {
             return arena::spawnZombie("Zombie1", Vec3{0, 0, 14});
         }},
    };
    for (const Case& c : others) {
        SCOPED_TRACE(c.name);
        restartWith(noHide);
        if (std::string(c.name) == "zombie") GameR::modeManager->curMode = GameMode::ZombieMode;
        RoleBase& r = c.spawn();
        frames(1);
        const Vec3 before = r.destination;
        for (int i = 0; i < 20; ++i) {
            frames(1);
            ASSERT_NE(r.roleState, RoleState::Hide);
        }
        EXPECT_EQ(r.destination, before);
    }

    restartWith(noHide);
    Terrorist& t = arena::spawnTerrorist(w(), {0, 0, 14});
    frames(1);
    const Vec3 before = t.destination;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        EXPECT_EQ(t.roleState, RoleState::Idle);
    }
    // Drawing a hide point for Hide from the empty list keeps the destination too.
    t.ChangeRoleState(RoleState::Hide);
    EXPECT_EQ(t.destination, before);
}

TEST_F(TerroristTest, SearchHeadsForThePlayerOnADefusalOrAfterThreeExpiries) {
    for (bool defusing : {true, false}) {
        Terrorist& t = arena::spawnTerrorist(w(), {8, 0, 14});
        frames(1);
        t.SetRoleState(RoleState::FindingPlayer);
        LevelState::breakingBomb = defusing;
        if (!defusing) {
            // The third search leg runs out now.
            t.findingPlayerCount = 2;
            t.starTime = static_cast<float>(w().clock().time) - 10;
            t.TIMELONG = 3;
        }
        frames(1);
        EXPECT_EQ(t.findingPlayerCount, defusing ? 4 : 3);
        ASSERT_TRUE(t.man);
        const Vec3 goal = t.man->destination();
        EXPECT_LT(std::hypot(goal.x, goal.z), 0.6f) << (defusing ? "defusing" : "three expiries");
        t.SetRoleState(RoleState::None);
        LevelState::breakingBomb = false;
    }
}

TEST_F(TerroristTest, OutsidePlayRolesWalkAboutOnceTheLevelIsOverAndStandOtherwise) {
    Terrorist& t = arena::spawnTerrorist(w(), {0, 0, -20});
    frames(1);
    t.SetRoleState(RoleState::Fighting);
    GameR::gameState = GameState::PAUSE;
    frames(1);
    EXPECT_EQ(t.roleState, RoleState::Fighting);
    EXPECT_TRUE(t.man->isStopped());
    LevelState::over = true;
    frames(1);
    EXPECT_EQ(t.roleState, RoleState::RandomWalk);
    EXPECT_FALSE(t.man->isStopped());
}

TEST_F(TerroristTest, LocomotionWritesEachStateCodeUntilTheLayerIsInIt) {
    Terrorist& t = arena::spawnTerrorist(w(), {0, 0, -20});
    frames(1);
    GameR::gameState = GameState::PAUSE;  // the role's own step leaves the animator alone
    engine::Animator& anim = *t.animator;
    struct Case {
        void (*op)(TLocomotion&);
        const char* state;
        int code;
        float upperWeight;
    };
    const Case cases[] = {
        {[](TLocomotion& l) { l.DoRun(); }, "Base Layer.run", 0, 0},
        {[](TLocomotion& l) { l.DoWalk(); }, "Base Layer.walk", 1, 0},
        {[](TLocomotion& l) { l.DoReload(); }, "Base Layer.reload", 2, 0},
        {[](TLocomotion& l) { l.DoCrouchShoot(0.2f); }, "Base Layer.crouch", 3, 1},
        {[](TLocomotion& l) { l.DoIdle(); }, "Base Layer.idle", 5, 0},
        {[](TLocomotion& l) { l.DoShoot(0.2f); }, "Base Layer.shoot", 6, 0},
        {[](TLocomotion& l) { l.DoWalkShoot(0.1f); }, "Base Layer.walk", 1, 1},
        {[](TLocomotion& l) { l.DoDie(2); }, "Base Layer.die2", 4, 0},
    };
    for (const Case& c : cases) {
        c.op(*t.tLocomotion);
        EXPECT_EQ(anim.getInteger("iBLState"), c.code) << c.state;
        frames(4);  // past the cross-fade
        c.op(*t.tLocomotion);
        EXPECT_TRUE(anim.isInState(0, c.state)) << c.state;
        EXPECT_EQ(anim.getInteger("iBLState"), -1) << c.state;
        EXPECT_EQ(anim.layerWeight(1), c.upperWeight) << c.state;
    }
    EXPECT_EQ(anim.getFloat("fDie"), 2);
}

TEST_F(TerroristTest, ADeadTerroristPlaysTheDeathClipItsDrawChose) {
    const char* clips[] = {"Base Layer.die", "Base Layer.die1", "Base Layer.die2", "Base Layer.die3"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Terrorist& t = arena::spawnTerrorist(w(), {static_cast<float>(3 * k), 0, -20});
        frames(1);
        t.tAnimIndex.fDie = static_cast<float>(k);
        t.ChangeRoleState(RoleState::Die);
        frames(30);
        EXPECT_TRUE(t.animator->isInState(0, clips[k])) << t.animator->currentState(0).fullName;
        EXPECT_EQ(t.animator->getInteger("iBLState"), -1) << "entered once, and stays";
    }
}

TEST_F(TerroristTest, OfSeveralAgentCallsInOneFrameTheLastWins) {
    struct Case {
        const char* calls;  // d: destination, s: stop, r: resume
        bool moves;
    };
    const Case cases[] = {{"ds", false}, {"sd", true}, {"sr", true}, {"rs", false}, {"dsr", true}, {"drs", false}};
    for (const Case& c : cases) {
        engine::Object& o = w().createObject(std::string("Walker ") + c.calls);
        o.transform().setPosition({-10, 0, -20});
        auto& agent = o.addComponent<engine::NavAgent>();
        frames(1);
        // Given a path earlier, and held.
        agent.setDestination({10, 0, -20});
        agent.stop();
        frames(1);
        for (const char* k = c.calls; *k; ++k) {
            if (*k == 'd') agent.setDestination({10, 0, -20});
            if (*k == 's') agent.stop();
            if (*k == 'r') agent.resume();
        }
        frames(20);
        EXPECT_EQ(o.transform().position().x > -9, c.moves) << c.calls << " at " << o.transform().position().x;
        w().destroy(o);
    }
}

// A role of the given class on a bare body: an agent and an eye, no animator.
template <class T>
T& bareRole(engine::World& world, Vec3 at, float yaw) {
    engine::Object& o = world.createObject("Guard");
    o.transform().setPosition(at);
    o.transform().setRotation(engine::quatFromEuler({0, yaw, 0}));
    engine::Object& eye = world.createObject("Eye", &o);
    eye.transform().setLocalPosition({0, 1.6f, 0});
    o.addComponent<engine::NavAgent>();
    T& t = o.addComponent<T>();
    t.headObj = eye;
    t.layerMask = 1;
    t.defense = 1;
    t.SetPlayerTag("Player");
    t.SetTowardTag("TowardTo");
    return t;
}

TEST_F(TerroristTest, HostageGuardSeeksItsHostageGuardsItAndGoesBackToItAfterAFight) {
    engine::Object& hostage = w().createObject("Hostage");
    hostage.setTag("Hostage");
    hostage.transform().setPosition({8, 0, -20});
    // Its back to the player.
    auto& g = bareRole<TerroristForResuedHostage>(w(), {0, 0, -20}, 180);
    g.tAnimIndex.fRandowmWalk = 1;
    frames(1);
    g.ChangeRoleState(RoleState::SeekHostage);
    ASSERT_TRUE(stepUntil([&] { return g.roleState == RoleState::NurseHostage; }, 8));
    EXPECT_LT(RoleBase::Distance2Pos(g.transform().position(), hostage.transform().position()), 1.01f);
    EXPECT_EQ(g.hostageTran.get(), &hostage);

    // The player walks up in front of it; out of sight again, it returns to its hostage.
    movePlayer(g.transform().position() + g.transform().forward() * 3.0f);
    frames(1);
    ASSERT_EQ(g.roleState, RoleState::Fighting);
    movePlayer({0, 0, 30});  // behind the wall
    frames(1);
    EXPECT_EQ(g.roleState, RoleState::SeekHostage);
}

// Every enemy of the level templates: shot dead on the head or the body
// collider as the player's rigs deliver a shot, it reports its death once,
// with the head flag of the killing shot; a shot on the dead reports nothing.
TEST_F(TerroristTest, EveryEnemyReportsItsDeathOnceWithTheHeadFlag) {
    struct Case {
        const char* name;
        bool head;
        bool zombie;
        bool showCoins;  // the terrorists' and the sniper gangsters' rewards rise
    };
    const Case cases[] = {
        {"TerroristAK47", true, false, true},
        {"TerroristM4", false, false, true},
        {"TerroristKnife", true, false, true},
        {"TerroristSniper", false, false, true},
        {"TerroristForBreakBombAK47", true, false, true},
        {"TerroristForBreakBombM4", false, false, true},
        {"TerroristForResuedHostageAK47", true, false, true},
        {"TerroristForResuedHostageM4", false, false, true},
        {"GangsterQAK47", true, false, false},
        {"GangsterQM4", false, false, false},
        {"GangsterKnifeQ", true, false, false},
        {"GangsterSniperQ", false, false, false},
        {"Zombie1", true, true, false},
        {"Zombie2", false, true, false},
        {"Boss", true, true, false},
        {"GangsterS", true, false, true},
        {"GangsterNew", false, false, true},
    };
    float x = -24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = engine::Resources::load<engine::Template>(std::string("Enemies/") + c.name);
        ASSERT_TRUE(t);
        engine::Object& enemy = engine::instantiate(*t, Vec3{x, 0, -20}, engine::Quat{1, 0, 0, 0});
        x += 3;
        frames(1);
        const char* part = c.head ? "GangsterHead" : "GangsterBody";
        engine::Object* collider = nullptr;
        for (engine::Object* o : enemy.hierarchy())
            if (o->tag() == part) collider = o;
        ASSERT_NE(collider, nullptr);
        rules.deaths.clear();
        int shots = 0;
        while (rules.deaths.empty() && shots < 500) {
            ASSERT_TRUE(arena::shoot(*collider, c.head));
            ++shots;
        }
        ASSERT_EQ(rules.deaths.size(), 1u);
        const EnemyDeath& d = rules.deaths.front();
        EXPECT_EQ(d.victim.get(), &enemy);
        EXPECT_EQ(d.headShot, c.head);
        EXPECT_EQ(d.zombie, c.zombie);
        EXPECT_EQ(d.hits, shots);
        EXPECT_EQ(d.showCoins, c.showCoins);
        EXPECT_EQ(enemy.tag(), "GangstersDeath");
        arena::shoot(*collider, c.head);
        arena::shoot(*collider, !c.head);
        EXPECT_EQ(rules.deaths.size(), 1u);
    }
}

}  // namespace

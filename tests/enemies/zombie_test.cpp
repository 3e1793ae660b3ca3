// Zombies on the arena: blows as the attack clip starts, the decoy override,
// hits and hit reactions, and what is left of a zombie after its death.
#include <string>
#include <vector>

#include "ArenaTest.h"
#include "enemies/Egg.h"
#include "enemies/TargetCamera.h"
#include "enemies/ZombieQ.h"
#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "game/LevelState.h"
#include "game/PlayerR.h"
#include "game/SpawnPoints.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "modes/ZombieQModeManager.h"

namespace {

using engine::Vec3;

// Gives each test zombie mode and a crystal with 100 blood. The helpers cover the rest of a
// scenario: spawn a zombie in a forced state, throw an egg, run the world in small steps, and
// shoot a zombie until it dies.
class ZombieTest : public arena::RecordedArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        GameR::modeManager->curMode = GameMode::ZombieMode;
        // The arena must hold at least one DestroyObjPos point, because front() on an empty list
        // is undefined.
        LevelState::crystal.at = SpawnPoints::collect(w(), "DestroyObjPos").front();
        LevelState::crystal.blood = 100;
        // Zombies on their own: no mode manager starts waves of its own.
        w().destroy(*ZombieQModeManager::zombieQModeManager);
        w().step(0.02f);
    }
    Vec3 crystal() const { return LevelState::crystal.at->transform().position(); }
    // Forces the state straight after the spawn, before any step runs, so the first update already
    // acts on it. The reference is usable only while the zombie's object exists.
    ZombieQ& zombie(Vec3 at, int state, const char* kind = "Zombie1") {
        ZombieQ& z = arena::spawnZombie(kind, at);
        z.ChangeRoleState(state);
        return z;
    }
    engine::Object& egg(Vec3 at) {
        return engine::instantiate(*engine::Resources::load<engine::Template>("Props/Egg"), at,
                                   engine::Quat(1, 0, 0, 0));
    }
    // Runs 0.05 s steps and rounds a partial step up: 0.1 takes two steps, 0.12 takes three. The
    // small margin keeps float error in the running sum from adding an extra step.
    void seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 0.05f) w().step(0.05f);
    }
    // Fires body shots without stepping the world, so a caller can look at the zombie in the
    // instant of its death. It loops forever if shots cannot bring the zombie to Die.
    static void kill(ZombieQ& z) {
        while (z.roleState != RoleState::Die) z.TakeShot(arena::gunShot(false));
    }
    static engine::Animation& anim(ZombieQ& z) { return *z.getComponent<engine::Animation>(); }
};

// Samples three moments around the 1.1 s clip: 0.1 s, 1.0 s and 1.2 s after the spawn. The blow
// count must be unchanged at the second moment and doubled at the third, which ties each blow to a
// clip's start and not to its end or to each frame.
TEST_F(ZombieTest, ABlowLandsAsEachAttackClipStartsAtThePlayerOrTheCrystalAndNoneAtAnEgg) {
    const Vec3 eggAt{10, 0, -20};
    struct Case {
        const char* name;
        Vec3 at;
        int state;
        bool withEgg;
        int playerBlows, crystalBlows;  // after the first frame; twice that a clip later
    };
    const Case cases[] = {
        {"at the player", {0, 0, -1}, RoleState::Fighting, false, 1, 0},
        {"at the crystal", {-14.5f, 0, -20}, RoleState::FightingDestroyObj, false, 0, 1},
        {"at an egg", eggAt + Vec3{0.5f, 0, 0}, RoleState::FindingEggObj, true, 0, 0},
    };
    const float clip = 1.1f;  // the "attack" clip's length
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded hits and the crystal's blood outlive a case, so both go back to their start
        // values before the next zombie appears.
        a.damage->hits.clear();
        LevelState::crystal.blood = 100;
        engine::Object* decoy = c.withEgg ? &egg(eggAt) : nullptr;
        ZombieQ& z = zombie(c.at, c.state);
        seconds(0.1f);
        EXPECT_TRUE(anim(z).isPlaying("attack"));
        EXPECT_EQ(a.damage->hits.size(), static_cast<std::size_t>(c.playerBlows));
        // A blow takes 5 from the crystal: 95 after the first clip starts, 90 after the second.
        EXPECT_FLOAT_EQ(LevelState::crystal.blood, 100 - 5.0f * c.crystalBlows);
        seconds(clip - 0.2f);  // still the first clip
        EXPECT_EQ(a.damage->hits.size(), static_cast<std::size_t>(c.playerBlows));
        // The total is now 1.2 s, so the second clip has begun and a third is still far off.
        seconds(0.2f);
        EXPECT_EQ(a.damage->hits.size(), static_cast<std::size_t>(2 * c.playerBlows));
        EXPECT_FLOAT_EQ(LevelState::crystal.blood, 100 - 10.0f * c.crystalBlows);
        // back() needs a recorded hit, and the crystal and egg cases have none.
        if (c.playerBlows > 0) {
            EXPECT_FLOAT_EQ(a.damage->hits.back(), z.attackforce);
        }
        w().destroy(z.object());
        if (decoy) w().destroy(*decoy);
        w().step(0.02f);
    }
}

// The living zombies start in four different states, so the test shows that the egg overrides each
// of them and that they all return to the crystal rather than to what they did before.
TEST_F(ZombieTest, AnEggPullsEveryLivingZombieAndWhenItIsGoneTheyGoBackToTheCrystal) {
    Egg::liveTime = 10;
    std::vector<ZombieQ*> living = {
        &zombie({6, 0, -14}, RoleState::FindingDestroyObj), &zombie({0, 0, -1}, RoleState::Fighting),
        &zombie({-6, 0, -8}, RoleState::RandomWalk), &zombie({6, 0, -8}, RoleState::Hide, "Boss")};
    // A boss is used because its object stays in the world after death, so its state can still be
    // read many steps later.
    ZombieQ& dead = zombie({-6, 0, -14}, RoleState::FindingDestroyObj, "Boss");
    dead.SetZmb(ZMB::Boss);
    w().step(0.05f);
    kill(dead);
    egg({10, 0, -20});
    w().step(0.05f);
    ASSERT_TRUE(Egg::bHasEgg);
    const double thrown = engine::Time::time();  // the egg started in this step
    // The flag goes up in the step before; this further step lets the zombies react to it.
    w().step(0.05f);
    for (ZombieQ* z : living) EXPECT_EQ(z->roleState, RoleState::FindingEggObj);
    EXPECT_EQ(dead.roleState, RoleState::Die);
    // This brings the time since the throw to 9.75 s, just short of the 10 s lifetime.
    seconds(9.7f);
    EXPECT_TRUE(Egg::bHasEgg) << "an egg lasts its whole lifetime";
    while (Egg::bHasEgg) w().step(0.05f);
    // The end is noticed only at a step's end, so the tolerance is a little more than one 0.05 s
    // step.
    EXPECT_NEAR(engine::Time::time() - thrown, 10, 0.06);
    w().step(0.05f);
    for (ZombieQ* z : living) EXPECT_EQ(z->roleState, RoleState::FindingDestroyObj) << z->object().name();
    EXPECT_EQ(dead.roleState, RoleState::Die);

    // An egg the level clears lets them go at once.
    egg({10, 0, -20});
    w().step(0.05f);
    ASSERT_TRUE(Egg::bHasEgg);
    for (engine::Object* e : w().findAllWithTag("Egg")) w().destroy(*e);  // as the level clears its effects
    w().step(0.05f);
    EXPECT_FALSE(Egg::bHasEgg);
}

// The damage follows its own formula to the last bit, for every gun at every level:
// power = attackPower2 × (1 + LV / 5), doubled on the head, times the defence.
TEST_F(ZombieTest, AHitCostsDefenceTimesTheUpgradedPowerInItsOwnOrder) {
    WeaponManagerR& guns = *GameR::weaponManager;
    ZombieQ& z = zombie({6, 0, -14}, RoleState::FindingDestroyObj, "Boss");
    w().step(0.05f);
    for (int g = 0; g < static_cast<int>(guns.weapons.size()); ++g) {
        WeaponR& gun = *guns.weapons[static_cast<std::size_t>(g)];
        // The shot takes its power from the selected gun, so the selection has to match the gun
        // whose level is changed below.
        PlayerR::profile->setCurSelectedGun(g);
        for (int lv = 0; lv <= 5; ++lv) {
            gun.LV = lv;
            for (bool head : {false, true}) {
                SCOPED_TRACE(gun.name + " LV" + std::to_string(lv) + (head ? " head" : " body"));
                // Level 0 leaves the power as it is, level 2 gives 1.4 times and level 5 gives
                // twice the power. The order of these float operations is part of the expectation:
                // regrouping them can change the last bit.
                float power = gun.attackPower2 * (1.0f + static_cast<float>(lv) / 5.0f);
                if (head) power *= 2;
                const float damage = z.defense * power;
                // Health of the damage's own size, so that a last-bit difference shows.
                const float before = 3 * damage;
                // With three times the damage as blood, the zombie survives the shot and keeps
                // about two thirds, so death handling does not touch the value compared.
                z.blood = before;
                z.TakeShot(arena::gunShot(head));
                // An exact comparison on purpose; EXPECT_FLOAT_EQ would let a difference of a few
                // last bits pass.
                EXPECT_EQ(z.blood, before - damage);
            }
        }
        gun.LV = 0;
    }
}

TEST_F(ZombieTest, HitsCostDefenceTimesPowerDoubledOnTheHeadAndOneReactionAtATime) {
    const WeaponR& gun = *GameR::weaponManager->GetCurSelectWeapon();
    const float power = gun.attackPower2 * (1.0f + static_cast<float>(gun.LV) / 5.0f);
    seconds(1.1f);  // past the first reaction's least interval
    struct Case {
        bool head;
        float factor;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        ZombieQ& z = zombie({6, 0, -14}, RoleState::FindingDestroyObj, "Boss");
        w().step(0.05f);
        const float before = z.blood;
        // The scripted number has to be queued before the shot, since the shot draws it and stores
        // it in hitTimeInterval.
        engine::Random::scriptFloats({1.5f});  // the next reaction's least interval
        z.TakeShot(arena::gunShot(c.head));
        EXPECT_FLOAT_EQ(z.blood, before - z.defense * power * c.factor);
        EXPECT_EQ(z.roleState, RoleState::Hited);
        EXPECT_FLOAT_EQ(z.hitTimeInterval, 1.5f);
        // A second hit inside the interval gives no second reaction.
        z.ChangeRoleState(RoleState::FindingDestroyObj);
        // No step has run since the first shot, so no game time has passed and the 1.5 s interval
        // is still open. The state was set back by hand so that a second reaction would show as
        // Hited.
        z.TakeShot(arena::gunShot(false));
        EXPECT_EQ(z.roleState, RoleState::FindingDestroyObj);
        // The reaction clip plays once, then the zombie hunts the player.
        z.ChangeRoleState(RoleState::Hited);
        w().step(0.05f);
        EXPECT_TRUE(anim(z).isPlaying("hited"));
        // Together with the step above this makes 0.75 s, by which time the reaction is over.
        seconds(0.7f);
        EXPECT_EQ(z.roleState, RoleState::FindingPlayer);
        w().destroy(z.object());
    }
}

TEST_F(ZombieTest, AnOrdinaryZombieIsGoneAtDeathAndABossStaysAndPlaysItsDeathOnce) {
    struct Case {
        const char* kind;
        int zmb;
        bool bodyStays;
    };
    const Case cases[] = {
        {"Zombie1", ZMB::Zombie, false}, {"Zombie2", ZMB::MediumBoss, false}, {"Boss", ZMB::Boss, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ZombieQ& z = zombie({6, 0, -14}, RoleState::FindingDestroyObj, c.kind);
        z.SetZmb(c.zmb);
        // The handle can be tested after the object is gone, while the reference z must not be
        // used once the world has removed an ordinary zombie.
        engine::Handle<engine::Object> body(z.object());
        w().step(0.05f);
        kill(z);
        // The tag and the man flag change with the fatal shot itself, before any step; the body
        // disappears only in the step that follows.
        EXPECT_EQ(body->tag(), "GangstersDeath");
        EXPECT_FALSE(z.man);
        w().step(0.05f);
        ASSERT_EQ(static_cast<bool>(body), c.bodyStays);
        if (!c.bodyStays) continue;
        engine::Animation& clips = *body->getComponent<engine::Animation>();
        EXPECT_TRUE(clips.isPlaying("death"));
        seconds(2.6f);  // the "death" clip is 2.4 s
        EXPECT_FALSE(clips.isPlaying());
        seconds(3);
        EXPECT_FALSE(clips.isPlaying()) << "the death clip started again";
    }
}

// The crystal's watcher ends a running zombie level once, as lost to the
// crystal, and watches nothing else.
TEST_F(ZombieTest, TheCrystalBelowZeroEndsTheRunningLevelOnceAsLost) {
    struct Case {
        const char* name;
        bool crystal;  // the level placed its crystal
        bool over;     // the level had already ended
        int mode;
        bool ends;
    };
    const Case cases[] = {
        {"running", true, false, GameMode::ZombieMode, true},
        {"no crystal placed", false, false, GameMode::ZombieMode, false},
        {"already over", true, true, GameMode::ZombieMode, false},
        {"another mode", true, false, GameMode::EliteMode, false},
    };
    // Keeps the real crystal, because the cases overwrite LevelState::crystal.at and one of them
    // empties it. It also gives the watcher a position in that case.
    const engine::Handle<engine::Object> at = LevelState::crystal.at;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules.ends.clear();
        LevelState::over = c.over;
        LevelState::crystal.at = c.crystal ? at : engine::Handle<engine::Object>{};
        LevelState::crystal.blood = 40;
        LevelState::crystal.fullBlood = 80;
        GameR::modeManager->curMode = c.mode;
        PlayerR::profile->blood = 60;
        engine::Object& watcher = engine::instantiate(*engine::Resources::load<engine::Template>("Effects/Crystal"),
                                                      at->transform().position(), engine::Quat(1, 0, 0, 0));
        ASSERT_NE(watcher.getComponentInChildren<TargetCamera>(), nullptr);
        w().step(0.05f);
        // 40 of 80 blood shows as 0.5 on the slider; a watcher with nothing to do leaves it at 0.
        EXPECT_FLOAT_EQ(TargetCamera::sliderValue, c.ends ? 0.5f : 0);
        LevelState::crystal.blood = -1;
        w().step(0.05f);
        // The second step gives the watcher a chance to report the loss again, which the single
        // expected entry would expose.
        w().step(0.05f);
        EXPECT_EQ(rules.ends, c.ends ? std::vector<LevelEnd>{LevelEnd::CrystalLost} : std::vector<LevelEnd>{});
        // Losing the crystal also takes the player's blood from 60 to 0.
        EXPECT_FLOAT_EQ(PlayerR::profile->blood, c.ends ? 0 : 60);
        w().destroy(watcher);
        // The slider value is static, so a leftover 0.5 would fail the next case, which expects 0.
        TargetCamera::sliderValue = 0;
    }
}

}  // namespace

/*
 * Checks the hit effects and the grenade blast. The fixture loads the wall and blood templates
 * into a GameResR, publishes it through GamePlayR and adds the effects manager; tests ask the
 * manager for effects and count the live clones by name. The blast test needs no manager call: it
 * sets tagged targets at chosen distances, reports contacts to a Bomb by hand and reads each
 * target's shot log.
 */
#include <gtest/gtest.h>

#include "PlayerTest.h"
#include "ShotCases.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/Collision.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "modes/GamePlayR.h"
#include "modes/GameResR.h"
#include "player/Bomb.h"
#include "player/EffectsManagerR.h"

using playertest::ShotLog;

namespace {

class EffectsTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        build();
    }
    // The level's effect templates and the effects manager, past the first throttle.
    void build() {
        mainCamera();
        auto* res = &games().addComponent<GameResR>();
        res->hitWallEffect = engine::Resources::load<engine::Template>("Effects/HitWall");
        res->bloodOutEffectRed = engine::Resources::load<engine::Template>("Effects/BloodRed");
        res->bloodOutEffectGreen = engine::Resources::load<engine::Template>("Effects/BloodGreen");
        GamePlayR::gameRes = res;
        fx = &games().addComponent<EffectsManagerR>();
        frames(30);
    }
    int effects(const char* name) {
        int n = 0;
        // An object already marked destroyed is left out, so an effect that has removed itself is
        // not counted while it is still listed.
        for (engine::Object* o : w().allObjects())
            if (o->name() == name && !o->isDestroyed()) ++n;
        return n;
    }
    EffectsManagerR* fx = nullptr;
};

TEST_F(EffectsTest, WallAndBloodEffectsAreThrottledEachOnItsOwn) {
    struct Case {
        int framesApart;
        int walls;
    };
    // A second wall effect 6 frames after the first is refused, and one 15 frames after it is
    // shown. The blood effect, asked for in the same frame as the first wall effect, appears in
    // both cases, so the two don't block each other.
    for (const Case c : {Case{6, 1}, Case{15, 2}}) {  // 0.1 s and 0.25 s apart
        SCOPED_TRACE(c.framesApart);
        // Each case starts over, so earlier clones and throttle times don't count; build() then
        // sets fx for the new run.
        fresh();
        build();
        fx->PlayHitWallEffect({1, 0, 0});
        fx->PlayBloodOutEffect({2, 0, 0});
        frames(c.framesApart);
        fx->PlayHitWallEffect({1, 0, 0});
        EXPECT_EQ(effects("HitWall(Clone)"), c.walls);
        EXPECT_EQ(effects("BloodRed(Clone)"), 1);
    }
}

TEST_F(EffectsTest, ZombieModeBleedsGreenAndEffectsRemoveThemselves) {
    GameR::modeManager->curMode = GameMode::ZombieMode;
    fx->PlayBloodOutEffect({0, 0, 0});
    EXPECT_EQ(effects("BloodGreen(Clone)"), 1);
    EXPECT_EQ(effects("BloodRed(Clone)"), 0);
    frames(70);  // the template lives one second
    EXPECT_EQ(effects("BloodGreen(Clone)"), 0);
}

TEST_F(EffectsTest, GrenadeBlastHurtsGangstersWithinThePowerOnceAndNothingElse) {
    const float power = static_cast<float>(GameR::propManager->getCurSelectedGrenades()->power);
    struct Target {
        const char* tag;
        float distance;
        bool hurt;
    };
    // The distances come from the selected grenade's power, so the first three cases follow it if
    // it changes. The 30 case holds only while the power is below 30. The zombie is close enough
    // to be hit, so its tag alone must spare it.
    const Target targets[] = {
        {"Gangsters", power * 0.5f, true},
        {"Gangsters", power, true},  // exactly at the power distance
        {"Gangsters", power + 1, false},
        {"Gangsters", 30, false},  // across a yard: one grenade is no wave cleared
        {"Zombie", 1, false},
    };
    std::vector<ShotLog*> heard;
    for (const Target& t : targets) {
        engine::Object& o = w().createObject(t.tag);
        o.setTag(t.tag);
        o.transform().setPosition({t.distance, 0, 0});
        heard.push_back(&o.addComponent<ShotLog>());
    }
    // The grenade sits at the origin, so a target's x position is its distance from the blast.
    engine::Object& grenade = engine::instantiate(*engine::Resources::load<engine::Template>("Effects/Grenade"),
                                                  {0, 0, 0}, engine::Quat{1, 0, 0, 0});
    Bomb* bomb = grenade.getComponent<Bomb>();
    ASSERT_NE(bomb, nullptr);
    // The ground and a gangster touched in the same step.
    engine::Collision contact;
    bomb->onCollisionEnter(contact);
    bomb->onCollisionEnter(contact);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        // One body hit each, never a head shot.
        if (targets[i].hurt) EXPECT_EQ(heard[i]->heads(), std::vector<bool>{false});
        else EXPECT_TRUE(heard[i]->hits.empty());
    }
    EXPECT_EQ(effects("BombBlast(Clone)"), 1);
    EXPECT_TRUE(grenade.isDestroyed());
}

}  // namespace

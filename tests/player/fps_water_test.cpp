/*
 * Puts the player's body in contact with water, ladders, ledges, killing volumes and health packs,
 * and checks what each does to it, along with the shift of the world when the player strays too
 * far. The tests build their volumes at run time, then either call a zone's handler with the
 * player's capsule or step the world so that physics reports the contact. After moving a collider
 * by hand they sync the physics transforms before going on. Results are read from the walker's
 * flags, the render settings, the health and the counts of played sounds. Render settings and
 * level state are static, so SetUp or the test itself first gives them known values.
 */
#include <gtest/gtest.h>

#include "FpsRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/RenderSettings.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "modes/GameManagerR.h"
#include "player/Footsteps.h"
#include "player/HealthPickup.h"
#include "player/InstantDeathCollider.h"
#include "player/Ladder.h"
#include "player/PlayerRManager.h"
#include "player/WaterZone.h"
#include "player/WorldRecenter.h"

namespace fpstest {
namespace {

using engine::RenderSettings;
using engine::Vec3;

// Fixture that spawns the rig and keeps its capsule, since water depth is measured against the
// capsule's top and breath against the camera's height.
class WaterTest : public FpsRigTest {
protected:
    void SetUp() override {
        FpsRigTest::SetUp();
        // Fog off and these two greys are the look that the dive tests expect back after
        // surfacing. They are set before the rig and any water exist, so whatever remembers the
        // look later remembers these values.
        RenderSettings::setFog(false);
        RenderSettings::setFogColor({0.5f, 0.5f, 0.5f, 1});
        RenderSettings::setAmbientLight({0.2f, 0.2f, 0.2f, 1});
        spawnRig();
        player->gotHitTimer = 1e9f;
        capsule = body->object().getComponent<engine::CapsuleCollider>();
    }
    // A trigger volume of `size` centred at `at`, carrying T.
    template <class T>
    T& volume(const std::string& name, Vec3 at, Vec3 size) {
        // The object stays unawake until it is complete, so T wakes with its box already sized and
        // marked as a trigger.
        engine::Object& o = w().createObjectUnawake(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<engine::BoxCollider>();
        c.setSize(size);
        c.setTrigger(true);
        auto& t = o.addComponent<T>();
        w().wake(o);
        return t;
    }
    // Water 6 deep, far to the side, whose top is `top`.
    WaterZone& water(float top) { return volume<WaterZone>("Water", {50, top - 3, 50}, {10, 6, 10}); }
    void setTop(WaterZone& z, float top) {
        // The box is 6 high and placed by its centre, so the centre lies 3 under the wanted
        // surface: a top of 1.6 gives a centre at -1.4.
        z.transform().setPosition({50, top - 3, 50});
        engine::Physics::syncTransforms();
    }
    Vec3 playerPos() const { return body->object().transform().position(); }
    // Taken from the collider's bounds at the moment of the call, so a test that places water
    // relative to it follows the body where it stands now.
    float top() const { return capsule->bounds().max.y; }
    float camera() const { return walker->mainCamTransform->position().y; }
    // Sets by hand the flags of a body in the air. Water treats a body that walks in differently
    // from one that falls in, so a drop has to begin with these.
    void airborne() {
        walker->grounded = false;
        walker->jumping = true;
    }

    engine::CapsuleCollider* capsule = nullptr;
};

TEST_F(WaterTest, EntryDepthDecidesSwimmingAndBelowWater) {
    struct Case {
        float above;  // the collider's top over the surface
        bool swimming, below;
    };
    // The three depths lie either side of two limits: somewhere between 1 and 0.55 over the
    // surface the body starts to swim, and between 0.55 and 0.4 it counts as below water.
    const Case cases[] = {{1, false, false}, {0.55f, true, false}, {0.4f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.above << " above");
        WaterZone& z = water(top() - c.above);
        // The zone stands far from the player, so stepping brings no contact of its own. Calling
        // the handler directly leaves the difference in height as the only thing that varies.
        z.EnterWater(*capsule);
        EXPECT_TRUE(walker->inWater);
        EXPECT_EQ(walker->swimming, c.swimming);
        EXPECT_EQ(walker->belowWater, c.below);
        // Holds even in the 0.4 case: belowWater alone does not mean the breath is held. The dive
        // tests below get that by raising the surface over the camera.
        EXPECT_FALSE(walker->holdingBreath);
        z.onTriggerExit(*capsule);
        EXPECT_FALSE(walker->inWater || walker->swimming || walker->belowWater);
        w().destroy(z.object());
        // Lets the destroyed zone go before the next case makes another one of the same name.
        steps();
    }
}

TEST_F(WaterTest, WalkingInChangesNothingJumpingInSplashes) {
    // A known clip lets the splash be counted by its name. Later counts are compared with the one
    // taken here, not with zero.
    body->object().getComponent<Footsteps>()->waterLand =
        engine::Resources::load<engine::AudioClip>("Sounds/footstep2");
    const int before = plays("footstep2");
    // The pond appears around a player who stands on the ground, so the contact counts as walking
    // in and sets nothing.
    volume<WaterZone>("Pond", playerPos(), {4, 1.2f, 4});
    steps(3);
    EXPECT_FALSE(walker->inWater);
    EXPECT_EQ(plays("footstep2"), before);
    w().destroy(*w().find("Pond"));
    steps();
    // Dropped in from above: airborne as it enters.
    body->object().transform().setPosition(playerPos() + Vec3(0, 3, 0));
    engine::Physics::syncTransforms();
    // The player has just been lifted by 3, so a centre 3 below the new position is the spot where
    // he stood, and he falls into the pond from above.
    volume<WaterZone>("Pond", playerPos() + Vec3(0, -3, 0), {4, 1.2f, 4});
    seconds(1);
    EXPECT_TRUE(walker->inWater);
    EXPECT_GT(plays("footstep2"), before);
}

TEST_F(WaterTest, ABodyThatFallsInSwimsOnceItHasSunk) {
    // Water 1.6 deep on the ground; the body drops in from high above it.
    WaterZone& z = water(1.6f);
    // Starts at 4.5, well over the surface at 1.6, so that the first contact is made by the
    // falling feet.
    body->object().transform().setPosition({50, 4.5f, 50});
    engine::Physics::syncTransforms();
    airborne();
    // The bound makes a contact that never comes fail at the assertion below instead of looping
    // forever.
    for (int i = 0; i < 60 && !walker->inWater; ++i) steps();
    // At first contact only its feet are in.
    ASSERT_TRUE(walker->inWater);
    EXPECT_FALSE(walker->swimming);
    // No handler is called by the test here. The swimming state has to change while the body stays
    // inside the trigger and sinks, not just at the moment of entry.
    seconds(2);
    EXPECT_TRUE(walker->swimming);
    EXPECT_TRUE(walker->belowWater);
    EXPECT_GT(walker->swimStartTime, 0);
    z.onTriggerExit(*capsule);
    EXPECT_FALSE(walker->swimming);
}

TEST_F(WaterTest, DivingSwitchesTheLookOnceAndSurfacingRestoresIt) {
    // Half a unit over the camera puts the eye under water, which is what starts the dive.
    WaterZone& z = water(camera() + 0.5f);
    z.audioSource->setClip(engine::Resources::load<engine::AudioClip>("Sounds/footstep2"));
    z.EnterWater(*capsule);
    EXPECT_TRUE(walker->holdingBreath);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), WaterZone::kWaterColor);
    EXPECT_EQ(RenderSettings::ambientLight(), WaterZone::kWaterColor);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.15f);
    EXPECT_TRUE(z.audioSource->isPlaying());
    // The five steps that follow move the clock on, so a dive started again by the second call
    // would show as a later start time, and the player would gain fresh breath.
    const float dived = walker->diveStartTime;
    steps(5);
    z.EnterWater(*capsule);  // still under: the dive is not started again
    EXPECT_FLOAT_EQ(walker->diveStartTime, dived);

    // Lowering the surface to 0.3 under the camera brings the eye out while the body is still in
    // the water. The same handler then has to undo the look.
    setTop(z, camera() - 0.3f);
    z.EnterWater(*capsule);
    EXPECT_FALSE(walker->holdingBreath);
    EXPECT_FALSE(RenderSettings::fog());
    // Both colours are the ones given in SetUp, so the zone must put back what it found and not
    // some default.
    EXPECT_EQ(RenderSettings::fogColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(RenderSettings::ambientLight(), engine::Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_FALSE(z.audioSource->isPlaying());
}

TEST_F(WaterTest, LeavingWhileUnderRestoresTheLookAndTheNextDiveDrowns) {
    WaterZone& z = water(camera() + 0.5f);
    z.EnterWater(*capsule);
    ASSERT_TRUE(walker->holdingBreath);
    // Leaves the zone with the eye still under, so no surfacing comes first and the exit itself
    // has to restore the look.
    z.onTriggerExit(*capsule);
    EXPECT_FALSE(walker->holdingBreath);
    // The zone keeps a flag of its own beside the walker's. Both have to fall together, and the
    // second dive below shows that a new entry then starts afresh.
    EXPECT_FALSE(z.holdBreathState);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::ambientLight(), engine::Color(0.2f, 0.2f, 0.2f, 1));

    // Time passes between the dives so that the second start time can be told from the first.
    steps(10);
    z.EnterWater(*capsule);
    ASSERT_TRUE(walker->holdingBreath);
    EXPECT_NEAR(walker->diveStartTime, now(), 1e-3);
    const float start = blood();
    // Stops half a second short of the limit, where the walker already counts as drowning but has
    // lost no health. The further second ends half a second past the limit, and by then health
    // must have dropped.
    seconds(walker->holdBreathDuration - 0.5f);
    EXPECT_FLOAT_EQ(blood(), start);
    EXPECT_TRUE(walker->drowning);
    seconds(1);
    EXPECT_LT(blood(), start);
}

TEST_F(WaterTest, LeavingALadderBlocksTheNextJumpForAMoment) {
    Ladder& ladder = volume<Ladder>("Ladder", playerPos(), {2, 3, 2});
    steps(2);
    EXPECT_TRUE(walker->climbing);
    // The ladder is moved away, not destroyed, so the player leaves it through an ordinary trigger
    // exit.
    ladder.transform().setPosition({0, 0, 60});
    engine::Physics::syncTransforms();
    steps(2);
    EXPECT_FALSE(walker->climbing);
    EXPECT_FALSE(walker->jumpBtn);
    // The landing time is set 0.25 s ahead of the exit, which happened shortly before now. If the
    // exit was at 0.98 and now is 1.00, the value is 1.23; the tolerance covers a step more or
    // less.
    EXPECT_NEAR(walker->landStartTime, now() + 0.25 - 0.02, 0.03);
}

TEST_F(WaterTest, ALedgePullsUpOnceAndIsSwitchedOnByItsActivator) {
    EdgeClimbTrigger& edge = volume<EdgeClimbTrigger>("Edge", {0, 0, 60}, {2, 3, 2});
    auto& activator = volume<EdgeClimbTriggerActivate>("Activator", playerPos(), {2, 3, 2});
    auto* edgeBox = edge.object().getComponent<engine::BoxCollider>();
    // The ledge starts switched off and out of reach, so the player's contact with the activator
    // is the only thing that can enable its box.
    edgeBox->setEnabled(false);
    activator.triggerToActivate = edgeBox;
    steps(2);
    EXPECT_TRUE(edgeBox->enabled());
    edge.transform().setPosition(playerPos());
    engine::Physics::syncTransforms();
    steps(2);
    EXPECT_TRUE(walker->climbing);
    // The stick is not touched in this test, so the full forward input comes from the ledge
    // pulling the player up.
    EXPECT_FLOAT_EQ(walker->inputY, 1);
    edge.transform().setPosition({0, 0, 60});
    engine::Physics::syncTransforms();
    steps(2);
    EXPECT_FALSE(walker->climbing);
    // Leaving switches the box off again, so the ledge gives one pull until its activator is
    // touched once more.
    EXPECT_FALSE(edgeBox->enabled());
}

TEST_F(WaterTest, DeathVolumesKillThroughFullArmour) {
    for (const char* kind : {"crush", "instant"}) {
        SCOPED_TRACE(kind);
        // The first pass ends the level by killing the player, so the second needs the game state,
        // the level flag and the health set again before its own volume can be judged.
        GameR::gameState = GameState::GAMEPLAY;
        LevelState::over = false;                 // a level again
        PlayerRManager::player->deflevel(60000);  // the strongest defence there is
        blood() = 200;
        engine::Object& o = w().createObjectUnawake("Volume");
        o.transform().setPosition(playerPos());
        if (std::string(kind) == "crush") o.addComponent<ElevatorCrushCollider>();
        else o.addComponent<InstantDeathCollider>();
        w().wake(o);
        // The test adds no collider; the box is the one found on the object once the volume is
        // awake, which is why its size is set after the wake.
        o.getComponent<engine::BoxCollider>()->setSize({3, 3, 3});
        engine::Physics::syncTransforms();
        steps(2);
        EXPECT_FLOAT_EQ(blood(), 0);
        EXPECT_TRUE(LevelState::over);
        EXPECT_FALSE(LevelState::won);
        w().destroy(o);
        steps();
    }
}

TEST_F(WaterTest, TheCrushVolumeActsOnceTheInstantOneRemovesObjects) {
    auto& crush = volume<ElevatorCrushCollider>("Crush", playerPos(), {3, 3, 3});
    steps(2);
    ASSERT_TRUE(crush.fxPlayed);
    // Moving the volume away and back gives a second, separate entry. Without the exit in between,
    // unchanged health would prove nothing about acting once.
    crush.transform().setPosition({0, 0, 60});
    engine::Physics::syncTransforms();
    steps(2);
    LevelState::over = false;  // a level again
    blood() = 100;
    crush.transform().setPosition(playerPos());
    engine::Physics::syncTransforms();
    steps(2);
    EXPECT_FLOAT_EQ(blood(), 100);

    // The pit reaches from 0 to 2 in height. The crate is 0.5 high and centred at 3, so its
    // underside starts at 2.75 and it falls in under gravity.
    volume<InstantDeathCollider>("Pit", {0, 1, 80}, {4, 2, 4});
    engine::Object& crate = box("Crate", {0, 3, 80}, {0.5f, 0.5f, 0.5f}, "Wood", true);
    // Gives the crate a child, so the removal is tried on an object with something under it.
    engine::Object& lid = w().createObject("Lid", &crate);
    (void)lid;
    seconds(1.5f);
    EXPECT_EQ(w().find("Crate"), nullptr);
}

TEST_F(WaterTest, AHealthPackIsUsedBelowFullHealthAndKeptAtFull) {
    // Makes a pack whose two outcomes have different sounds, so the counts tell a used pack from a
    // refused one. The clips are set before it wakes.
    auto pack = [&] {
        engine::Object& o = w().createObjectUnawake("Pack");
        auto& h = o.addComponent<HealthPickup>();
        h.pickupSound = engine::Resources::load<engine::AudioClip>("Sounds/footstep1");
        h.fullSound = engine::Resources::load<engine::AudioClip>("Sounds/footstep2");
        w().wake(o);
        return &h;
    };
    // The level's maximum is its starting health, which may lie below maximumHitPoints:
    // at that maximum, or dead, the pack heals nothing and stays.
    struct Case {
        const char* name;
        float blood, levelMax;
        bool used;
        float bloodAfter;
    };
    const float top = player->maximumHitPoints;
    // With a top of 100, the second case goes from 50 to 75, as one pack gives 25. The third
    // starts from the same 50 but with a level maximum of 50, so the pack is refused.
    const Case cases[] = {
        {"at maximumHitPoints", top, top, false, top},
        {"below it, by 50", top - 50, top, true, top - 50 + 25},
        {"below it, at the level's own maximum", top - 50, top - 50, false, top - 50},
        {"dead", 0, top, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HealthPickup* h = pack();
        player->maxBlood = c.levelMax;
        blood() = c.blood;
        const int used = plays("footstep1"), full = plays("footstep2");
        h->object().sendMessage("PickUpItem");
        EXPECT_FLOAT_EQ(blood(), c.bloodAfter);
        // A used pack is gone from the world after this step, so the search by name below can tell
        // used from kept.
        steps();
        EXPECT_EQ(plays("footstep1"), used + (c.used ? 1 : 0));
        EXPECT_EQ(plays("footstep2"), full + (c.used ? 0 : 1));
        EXPECT_EQ(w().find("Pack") == nullptr, c.used);
        // A refused pack is removed at once; otherwise the next case would find this one by name
        // and take its own for unused.
        if (engine::Object* left = w().find("Pack")) w().destroyImmediate(*left);
    }
}

TEST_F(WaterTest, StrayingPastTheThresholdShiftsTheWorldBack) {
    // The player's rig carries the world recentre.
    WorldRecenter* carried = body->object().getComponent<WorldRecenter>();
    ASSERT_NE(carried, nullptr);
    WorldRecenter& recenter = *carried;
    engine::Object& marker = w().createObject("Marker");
    marker.transform().setPosition({10, 0, 0});
    engine::Object& overlay = w().createObject("Overlay");
    // Objects on this layer are left out of the shift: the overlay has to stay at 10 in both cases
    // while the marker moves.
    overlay.setLayer(14);
    overlay.transform().setPosition({10, 0, 0});
    engine::Object& root = *rig;
    const Vec3 offset = playerPos() - root.transform().position();
    struct Case {
        float x;
        bool shifts;
    };
    // The two distances lie either side of the threshold, one just short of 700 and one just past
    // it.
    const Case cases[] = {{699, false}, {700.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        marker.transform().setPosition({10, 0, 0});
        // The two subtractions together take away the whole offset of the body from the rig's
        // root, so moving the root brings the body to (x, 0, 0) without disturbing its place in
        // the rig.
        root.transform().setPosition(Vec3(c.x, 0, 0) - Vec3(0, offset.y, 0) - Vec3(offset.x, 0, offset.z));
        body->object().transform().setPosition({c.x, 0, 0});
        engine::Physics::syncTransforms();
        const float before = recenter.worldRecenterTime;
        steps();
        EXPECT_EQ(recenter.worldRecenterTime != before, c.shifts);
        // At 700.1 the whole world moves back by that amount, so the marker goes from 10 to about
        // -690.1. In the other case it stays at 10.
        EXPECT_NEAR(marker.transform().position().x, c.shifts ? 10 - c.x : 10, 0.1f);
        EXPECT_FLOAT_EQ(overlay.transform().position().x, 10);
    }
}

}  // namespace
}  // namespace fpstest

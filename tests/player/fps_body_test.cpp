/*
 * Checks the player body on the full rig: damage, death, pain sounds, healing, zoom, the camera
 * kick, and the texts, crosshair and fades on the screen. Most tests spawn the rig, set health or
 * a control flag directly, then call the body or run fixed steps and read the result. Health and
 * the control flags are shared state, so the table tests put health back before each case. The
 * text and plain fade tests work on objects of their own.
 */
#include <gtest/gtest.h>

#include "FpsRig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "modes/GameManagerR.h"
#include "player/FPSTexts.h"
#include "player/Ironsights.h"
#include "player/PlayerRManager.h"

namespace fpstest {
namespace {

using BodyTest = FpsRigTest;

TEST_F(BodyTest, DamageIsScaledByTheDefenceFactor) {
    struct Case {
        int deflevel;
        float taken;  // of 10 damage
    };
    // Of 10 damage, level 10000 lets 5 through and level 23334 lets 3 through; 60000 still lets 3
    // through, so more defence beyond that brings no further gain.
    const Case cases[] = {{0, 10}, {10000, 5}, {23334, 3}, {60000, 3}};
    spawnRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "defence level " << c.deflevel);
        PlayerRManager::player->deflevel(c.deflevel);
        blood() = 100;
        player->gotHitTimer = 1e9f;  // no pain sounds in the way
        // The damage goes in as a message with a boxed float, so this also covers the route by
        // method name and not just the direct call.
        w().find("Player")->sendMessage("ApplyDamage", engine::Value(10.0f));
        EXPECT_NEAR(100 - blood(), c.taken, 1e-3f);
    }
}

TEST_F(BodyTest, TheHitThatReachesZeroLosesTheLevelOnce) {
    spawnRig();
    blood() = 5;
    // 8 damage on 5 health must stop at 0, not go to -3.
    player->ApplyDamage(8);
    EXPECT_FLOAT_EQ(blood(), 0);
    EXPECT_EQ(rules.ends, std::vector<LevelEnd>{LevelEnd::PlayerDied}) << "the level's one end, asked for once";
    EXPECT_TRUE(LevelState::over);
    EXPECT_FALSE(LevelState::won);
    EXPECT_EQ(plays("die1"), 1);
    EXPECT_TRUE(walker->cancelSprint);
    player->ApplyDamage(8);  // after death: ignored
    EXPECT_EQ(rules.ends.size(), 1u);
    EXPECT_EQ(plays("die1"), 1);
}

TEST_F(BodyTest, DamageOutsidePlayIsIgnored) {
    spawnRig();
    GameR::gameState = GameState::PAUSE;
    player->ApplyDamage(30);
    EXPECT_FLOAT_EQ(blood(), 100);
}

TEST_F(BodyTest, PainSoundFollowsTheHitAndHasACoolDown) {
    struct Case {
        float health, damage;
        const char* clip;
    };
    // A hit of 35 at full health gives hit2. A hit of 10 gives hit1 from 50 health but hit2 from
    // 45, so the clip depends on health as well as on the size of the hit.
    const Case cases[] = {{100, 35, "hit2"}, {50, 10, "hit1"}, {45, 10, "hit2"}};
    spawnRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " at " << c.health);
        w().system<engine::AudioSystem>().clearPlays();
        blood() = c.health;
        // A timer in the past lets this case's first hit sound, whatever the case before left
        // behind.
        player->gotHitTimer = -1;
        player->ApplyDamage(c.damage);
        EXPECT_EQ(plays(c.clip), 1);
        seconds(0.3f);
        player->ApplyDamage(1);  // within the pain sound's cool-down
        EXPECT_EQ(plays("hit1") + plays("hit2"), 1);
    }
}

TEST_F(BodyTest, HealingRaisesHealthUpToTheLevelMaximum) {
    struct Case {
        float health, heal, after;
        bool healed;
    };
    // 90 plus 25 stops at 100. At full health and at 0 the call returns false and changes nothing,
    // so healing can't bring a dead player back.
    const Case cases[] = {{50, 25, 75, true}, {90, 25, 100, true}, {100, 25, 100, false}, {0, 25, 0, false}};
    spawnRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heal << " at " << c.health);
        blood() = c.health;
        EXPECT_EQ(player->HealPlayer(c.heal), c.healed);
        EXPECT_FLOAT_EQ(blood(), c.after);
    }
}

TEST_F(BodyTest, EachZoomPressTogglesTheZoomAndCrouchAndJumpFlagsLastOneStep) {
    spawnRig();
    select(2);  // a gun that can zoom
    LevelState::controls.zoom = true;
    steps();
    EXPECT_TRUE(player->zoomed);
    EXPECT_FALSE(LevelState::controls.zoom);
    // Ten steps without a new press must leave the zoom on, which shows that the press was used up
    // and isn't read again each step.
    steps(10);
    EXPECT_TRUE(player->zoomed);
    LevelState::controls.zoom = true;
    steps();
    EXPECT_FALSE(player->zoomed);
    // With hold mode a press zooms for its one step only.
    rig->findChild("Player")->getComponent<Ironsights>()->zoomMode = Ironsights::hold;
    steps();
    LevelState::controls.zoom = true;
    steps();
    EXPECT_TRUE(player->zoomed);
    steps();
    EXPECT_FALSE(player->zoomed);
    LevelState::controls.crouch = LevelState::controls.jump = true;
    steps();
    EXPECT_FALSE(LevelState::controls.crouch);
    EXPECT_FALSE(LevelState::controls.jump);
}

TEST_F(BodyTest, TheEmptyHandsNeverZoom) {
    spawnRig();
    select(0);
    LevelState::controls.zoom = true;
    steps();
    EXPECT_FALSE(player->zoomed);
}

}  // namespace
}  // namespace fpstest

namespace fpstest {
namespace {

TEST_F(BodyTest, TheTextDisplaysShowTheirValues) {
    engine::Object& o = w().createObject("Texts");
    auto& label = o.addComponent<engine::UiLabel>();
    auto& health = o.addComponent<HealthText>();
    health.healthGui = 75;
    steps();
    EXPECT_EQ(label.text, "Health : 75");
    // Both displays write to the same label, so the health one is switched off first; otherwise it
    // could overwrite the ammo text.
    o.getComponent<HealthText>()->setEnabled(false);
    auto& ammo = o.addComponent<AmmoText>();
    ammo.ammoGui = 12;
    ammo.ammoGui2 = 3;
    steps();
    EXPECT_EQ(label.text, "Ammo : 12 / 3");
}

TEST_F(BodyTest, TheHelpHintFadesAfterTheFirstMoveAndTheKeyTogglesTheControlList) {
    spawnRig();
    player->showHelp = engine::Key::F1;
    engine::Object& o = w().createObject("Help");
    auto& label = o.addComponent<engine::UiLabel>();
    auto& help = o.addComponent<HelpText>();
    steps();
    EXPECT_EQ(label.text, HelpText::kHint);
    // The move lasts one second and the hint is still opaque. After 4.5 s more, with the stick
    // released, it is partly faded, and a further second finishes it, so a single early move is
    // enough.
    stick(0, 1);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(label.color.a, 1);  // not before fadeTime after the start
    stick(0, 0);
    seconds(4.5f);
    EXPECT_LT(label.color.a, 1);
    EXPECT_EQ(label.text, HelpText::kHint);
    seconds(1.0f);
    EXPECT_FALSE(help.helpTextState);
    EXPECT_EQ(label.text, HelpText::kControls);
    EXPECT_FALSE(label.enabled());
    input().tapKey(engine::Key::F1);
    steps(2);
    EXPECT_TRUE(label.enabled());
    input().tapKey(engine::Key::F1);
    steps(2);
    EXPECT_FALSE(label.enabled());
}

// The level fades in from black whenever it is loaded (a restart included):
// the rig's load fade is on the screen at full black and gone half a second later.
TEST_F(BodyTest, TheLevelFadesInFromBlackWhenTheRigComesUp) {
    GameManagerR::instance->ydcount = 5;
    auto tmpl = engine::Resources::load<engine::Template>("FPS/FPSPlayer");
    // The rig is created directly and looked at after one step, because the fade is at its darkest
    // only at the very start.
    engine::instantiate(*tmpl, engine::Vec3(0, 1.0f, 0), engine::Quat{1, 0, 0, 0});
    PainFade* fade = w().findComponent<PainFade>();
    ASSERT_TRUE(fade);
    // The fade removes its own object, so the end is checked through a handle; the raw pointer
    // would be left dangling.
    engine::Handle<engine::Object> h(fade->object());
    steps();
    const engine::Color c = fade->getComponent<engine::UiWidget>()->color;
    EXPECT_GT(c.a, 0.9f);
    EXPECT_EQ(c.r + c.g + c.b, 0);
    seconds(0.6f);
    EXPECT_FALSE(h);
}

// The crosshair image is the aiming reticle, faint; over a usable object it
// turns into the pick-up reticle, and back once the object is out of the ray.
TEST_F(BodyTest, TheCrosshairShowsTheAimingReticleAndThePickUpOneOverAUsableObject) {
    spawnRig();
    select(1);
    engine::Object* crosshair = player->CrosshairGuiObjInstance.get();
    ASSERT_TRUE(crosshair);
    auto* image = crosshair->getComponentInChildren<engine::UiSprite>(true);
    ASSERT_TRUE(image);
    steps();
    EXPECT_EQ(image->spriteName(), "Reticle");
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    const engine::Vec3 eye = w().find("Main Camera")->transform().position();
    // The box is 1.2 in front of the eye along z, the way the rig faces, so the view ray meets it.
    engine::Object& item = box("Item", eye + engine::Vec3(0, 0, 1.2f), engine::Vec3(0.4f), "Usable");
    steps(2);
    EXPECT_EQ(image->spriteName(), "PickupReticle");
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    w().destroy(item);
    steps(2);
    EXPECT_EQ(image->spriteName(), "Reticle");
}

TEST_F(BodyTest, AFadeGoesFromFullToNothingAndRemovesItsObject) {
    engine::Object& o = w().createObject("Fade");
    auto& fade = o.addComponent<PainFade>();
    // The colour's own alpha of 0.5 isn't the starting value: the widget begins near 1 and falls
    // to 0 over the half second.
    fade.FadeIn(engine::Color{0.75f, 0, 0, 0.5f}, 0.5f);
    engine::Handle<engine::Object> h(o);
    steps();
    const float early = o.getComponent<engine::UiWidget>()->color.a;
    EXPECT_GT(early, 0.9f);
    seconds(0.3f);
    // One step of 0.02 s plus 0.3 s makes 0.32 s, so about 1 - 0.64 = 0.36 is left.
    EXPECT_NEAR(o.getComponent<engine::UiWidget>()->color.a, 1 - 0.32f / 0.5f, 0.05f);
    EXPECT_EQ(o.layer(), PainFade::kLayer);
    seconds(0.3f);
    EXPECT_FALSE(h);
}

}  // namespace
}  // namespace fpstest

namespace fpstest {
namespace {

TEST_F(BodyTest, EachHitFlashesTheDisplayAndRedrawsItsHealth) {
    spawnRig();
    recordDisplay();
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        player->ApplyDamage(5);
        EXPECT_EQ(display.count("ShowHurt"), hit);
        // The display may be redrawn for other reasons too, so this is a lower bound, while the
        // hurt flash must match the hits exactly.
        EXPECT_GE(display.count("RefreshPlayData"), hit);
        steps(3);
    }
}

TEST_F(BodyTest, TheCameraKickGrowsWithTheHitUpToItsLimit) {
    struct Case {
        float damage;
        bool zoomed;
        float factor;
    };
    // Unzoomed, the factor is damage times 6.25: 0.012 gives 0.075, and 0.024 reaches the limit of
    // 0.15, which 50 can't pass. Zoomed, it takes three times the damage for the same kick. With a
    // 100° pitch the camera turns 15° or 7.5°.
    const Case cases[] = {{0.024f, false, 0.15f},
                          {50, false, 0.15f},
                          {0.012f, false, 0.075f},
                          {0.072f, true, 0.15f},
                          {0.036f, true, 0.075f}};
    spawnRig();
    engine::Transform& cam = w().find("Main Camera")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << (c.zoomed ? " zoomed" : ""));
        blood() = 100;
        player->zoomed = c.zoomed;
        // The camera starts each case unrotated, so the measured angle is this hit's kick alone.
        cam.setLocalRotation(engine::Quat{1, 0, 0, 0});
        engine::Random::scriptInts({9, 100, 0});  // a kick (no display flash here), a 100° pitch and no yaw
        player->ApplyDamage(c.damage);
        EXPECT_NEAR(glm::degrees(glm::angle(cam.localRotation())), c.factor * 100, 0.05f);
    }
}

}  // namespace
}  // namespace fpstest

// The display's buttons on the arm-model rig as the assets author it (the
// level rig, the arm-model player and the display layout): what each press
// does to the controller, the held model and what the display shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "player/PlayerRManager.h"
#include "player/WeaponAnimR.h"
#include "screens/PlayUI.h"
#include "tests/engine/physics/PhysicsTestWorld.h"
#include "tests/player/PlayerTest.h"

namespace {

constexpr int kMain = 1;  // RSASS, scoped: the main gun of a fresh install
constexpr int kSub = 4;   // ACR: the sub gun, in hand at a fresh install
constexpr int kGrenade = 8;
constexpr float kDraw = 1.0f;  // seconds: a draw clip (0.8 s) and a little

WeaponManagerR& guns() { return *GameR::weaponManager; }
WeaponR& gun(int g) { return *guns().GetWeapon(g); }
PropR& grenades() { return *GameR::propManager->getCurSelectedGrenades(); }

// The level's display drawn by the layout's own heads-up display: the
// counters the rig asks to redraw are redrawn there.
class LayoutDisplay : public LevelDisplay {
public:
    void RefreshPlayData() override {
        if (PlayUI* ui = PlayUI::playUIScript.get()) ui->updatePlayData();
    }
};

class ArmDisplayTest : public playertest::PlayerTest {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        PlayerTest::SetUp();
        LevelDisplay::set(&layout);
        physicstest::addGround(w());
        // The level rig brings the display; the arm-model player stands on the ground.
        engine::instantiate(*engine::Resources::load<engine::Template>("GamePlay"));
        engine::Object& rig = engine::instantiate(*engine::Resources::load<engine::Template>("Player/ArmPlayer"));
        ui = PlayUI::playUIScript.get();
        ASSERT_TRUE(ui);
        // The rig prepares its body 0.1 s in; the gun is then drawn.
        seconds(0.1f + kDraw);
        pm = PlayerRManager::InLevel();
        ASSERT_TRUE(pm);
        ASSERT_EQ(pm, rig.getComponent<PlayerRManager>());
    }
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) w().step(kStep);
    }
    void seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }
    // The text of the display's label at that path below its root.
    std::string text(const std::string& path) const {
        engine::Object* o = ui->playUI ? ui->playUI->findChild(path) : nullptr;
        const engine::UiLabel* l = o ? o->getComponent<engine::UiLabel>() : nullptr;
        return l ? l->text : "<no label " + path + ">";
    }
    void press(const std::string& button) { w().system<engine::UiSystem>().click(button); }
    std::string held() const { return pm->gunObject ? pm->gunObject->name() : "none"; }
    float cameraHeight() const {
        return engine::Camera::mainCamera()->transform().position().y - pm->transform().position().y;
    }
    LayoutDisplay layout;
    PlayUI* ui = nullptr;
    PlayerRManager* pm = nullptr;
};

TEST_F(ArmDisplayTest, ALevelStartsWithItsGunsLoadedAndTheSwitchChangesTheGunFiredCountedAndHeld) {
    // A fresh install seeds spare clips but no magazine: the level loads both carried guns.
    EXPECT_EQ(gun(kSub).bullets, 30);
    EXPECT_EQ(gun(kMain).bullets, 20);
    EXPECT_EQ(text("rightbottom/ClipCount/Label"), "30/4");
    EXPECT_EQ(held(), "v_acr");
    EXPECT_TRUE(pm->enableShoot);

    press("ArmFire");
    EXPECT_EQ(gun(kSub).bullets, 29);
    EXPECT_EQ(text("rightbottom/ClipCount/Label"), "29/4") << "each tap counts on the display";

    press("SwitchBtn");
    steps();
    EXPECT_EQ(guns().getCurSelectedGun(), kMain);
    EXPECT_EQ(pm->weapon, &gun(kMain));
    EXPECT_EQ(held(), "v_rsass");
    EXPECT_EQ(pm->gunObject->parent()->children().size(), 1u) << "the old model is gone";
    EXPECT_EQ(pm->shootPos->parent(), pm->gunObject.get());
    EXPECT_TRUE(pm->gunObject->getComponent<SniperAnim>());
    EXPECT_EQ(text("rightbottom/ClipCount/Label"), "20/3");
    EXPECT_FALSE(pm->enableShoot) << "the new gun is drawn first";
    seconds(kDraw);
    press("ArmFire");
    EXPECT_EQ(gun(kMain).bullets, 19);
    EXPECT_EQ(gun(kSub).bullets, 29) << "the gun in hand fires, not the one the level began with";

    seconds(2.5f);  // the rifle's shot clip
    press("SwitchBtn");
    steps();
    EXPECT_EQ(held(), "v_acr");
    EXPECT_EQ(text("rightbottom/ClipCount/Label"), "29/4") << "the first gun's own count";
}

TEST_F(ArmDisplayTest, EveryGunOfTheCatalogueComesToHandAsItsOwnModel) {
    for (int g = 0; g < static_cast<int>(guns().weapons.size()); ++g) {
        SCOPED_TRACE("gun " + std::to_string(g));
        ASSERT_TRUE(gun(g).pref) << "the level rig names a model for every gun";
        ui->SwitchWp(g);
        steps();
        EXPECT_EQ(held(), gun(g).pref->name());
        EXPECT_EQ(pm->weapon, &gun(g));
        EXPECT_TRUE(pm->gunObject->getComponent<WeaponAnimR>());
        ASSERT_TRUE(pm->shootPos);
        seconds(kDraw);
        EXPECT_TRUE(pm->enableShoot) << "its draw (or deploy) clip ended in readiness";
    }
}

TEST_F(ArmDisplayTest, AReloadCompletesEvenWhenTheScopeIsAskedForMidway) {
    press("SwitchBtn");  // the scoped rifle
    seconds(kDraw);
    gun(kMain).bullets = 5;
    press("ReloadBtn");
    EXPECT_TRUE(pm->bReload);
    seconds(0.5f);
    press("Zoom");
    EXPECT_FALSE(pm->bSight) << "the scope would hide the model and stop its reload clip";
    EXPECT_TRUE(pm->gunObject->activeSelf());
    seconds(2.6f);  // the rest of the 2.8 s reload clip
    EXPECT_FALSE(pm->bReload);
    EXPECT_EQ(gun(kMain).bullets, 20);
    EXPECT_EQ(gun(kMain).clips, 2);
    EXPECT_EQ(text("rightbottom/ClipCount/Label"), "20/2");
    EXPECT_TRUE(pm->bSight) << "the scope asked for comes up once the reload is done";
    EXPECT_FLOAT_EQ(engine::Camera::mainCamera()->fieldOfView, GameR::fov);
    EXPECT_TRUE(PlayerRManager::sightObject->activeSelf());

    press("Zoom");
    EXPECT_FALSE(pm->bSight);
    EXPECT_FLOAT_EQ(engine::Camera::mainCamera()->fieldOfView, 60);
}

TEST_F(ArmDisplayTest, CrouchJumpAndZoomMoveTheView) {
    const float standing = cameraHeight();
    press("Crouch");
    steps();
    EXPECT_NEAR(cameraHeight(), standing - 0.5f, 1e-3);
    press("Crouch");
    steps();
    EXPECT_NEAR(cameraHeight(), standing, 1e-3);

    const float eye = engine::Camera::mainCamera()->transform().position().y;
    press("Jump");
    seconds(0.3f);
    EXPECT_GT(engine::Camera::mainCamera()->transform().position().y, eye + 0.5f) << "0.3 s of rising";
    seconds(1.5f);
    EXPECT_NEAR(engine::Camera::mainCamera()->transform().position().y, eye, 0.05f) << "back on the ground";

    press("Zoom");  // the ACR has no scope
    EXPECT_FALSE(pm->bSight);
    EXPECT_FLOAT_EQ(engine::Camera::mainCamera()->fieldOfView, 60);
}

TEST_F(ArmDisplayTest, TheGrenadeCountShownIsTheOneThrowsUseAndPurchasesRaise) {
    gun(kGrenade).clips = 9;  // the grenade slot's gun record holds nothing the player has
    grenades().setCount(3, false);
    ui->updatePlayData();
    EXPECT_EQ(text("leftbottom/GenageBtn/Label"), "X3");

    press("GenageBtn");
    steps();
    EXPECT_EQ(held(), "v_grenade");
    seconds(kDraw);
    press("ArmFire");
    EXPECT_EQ(grenades().count, 2);
    EXPECT_EQ(text("leftbottom/GenageBtn/Label"), "X2");
    seconds(1.1f);
    EXPECT_TRUE(w().find("Grenade(Clone)")) << "thrown a second after the shot";

    PlayerRManager::player->coins(10000);
    press("GenageBtn");  // in hand: buys
    EXPECT_EQ(grenades().count, 7);
    EXPECT_EQ(text("leftbottom/GenageBtn/Label"), "X7");

    press("SwitchBtn");
    steps();
    EXPECT_EQ(held(), "v_rsass") << "from the grenade to the main gun";
}

}  // namespace

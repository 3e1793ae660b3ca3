// The heads-up display on the authored layout: its buttons on both controller
// paths, the decoy, the numbers by mode and the timed modes' countdown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HudTest.h"
#include "game/LevelState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneData.h"
#include "engine/data/Template.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "enemies/Egg.h"
#include "modes/GameManagerR.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/GameStringR.h"
#include "modes/GangsterQModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "game/ModeManagerR.h"
#include "player/PlayerRManager.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "screens/BtnClick.h"
#include "screens/OverUI.h"
#include "screens/PauseUI.h"
#include "screens/PlayUI.h"

namespace hudtest {
namespace {

constexpr int kMain = 1;  // RSASS, a sniper gun: the profile's main gun at a fresh install
constexpr int kSub = 4;   // ACR: the sub gun
constexpr int kGrenade = 8;

PlayerR& profile() { return *PlayerRManager::player; }
WeaponManagerR& guns() { return *GameR::weaponManager; }
PropManagerR& props() { return *GameR::propManager; }
PropR& kits() { return *props().getMedical(); }
PropR& grenades() { return *props().getCurSelectedGrenades(); }
PropR& decoys() { return *props().getDecoy(); }

class DisplayButtonsTest : public HudTest, public ::testing::WithParamInterface<Path> {};

// One press of a display button: what the level was like before, and what
// must hold after (flags read at once, before any consumer could clear them;
// weapon-set slots after the switch has run).
struct ButtonCase {
    const char* button;
    std::function<void()> before;
    std::function<void(PlayUI&)> after;
    int slotAfter = -1;  // the first-person set's current slot once switched; -1: not checked
};

TEST_P(DisplayButtonsTest, EachButtonRaisesItsFlagOrChangesTheProfile) {
    spawnPlayer(GetParam());
    profile().coins(10000);
    const int kitPrice = kits().getPrice();
    const int grenadePrice = grenades().getPrice();
    const int clipPrice = guns().GetWeapon(kSub)->clipPrice;
    const std::vector<ButtonCase> cases = {
        {"Jump", {}, [](PlayUI& u) { EXPECT_TRUE(u.bJump); }},
        {"Crouch", {}, [](PlayUI& u) { EXPECT_TRUE(u.bCrouch); }},
        {"ReloadBtn", {}, [](PlayUI& u) { EXPECT_TRUE(u.bReload); }},
        {"SwitchBtn", [] { guns().EquipeGun(kSub); },
         [](PlayUI&) { EXPECT_EQ(guns().getCurSelectedGun(), kMain); }, kMain + 1},
        {"SwitchBtn", [] { guns().EquipeGun(kMain); },
         [](PlayUI&) { EXPECT_EQ(guns().getCurSelectedGun(), kSub); }, kSub + 1},
        {"SwitchBtn", [] { profile().setCurSelectedGun(kGrenade); },
         [](PlayUI&) { EXPECT_EQ(guns().getCurSelectedGun(), kMain); }, kMain + 1},
        {"MedicalBtn",
         [] {
             profile().setBlood(70);
             kits().setCount(1, false);
         },
         [](PlayUI&) {
             EXPECT_EQ(profile().getBlood(), 100);  // not 110
             EXPECT_EQ(kits().count, 0);
         }},
        {"MedicalBtn",
         [] {
             profile().setBlood(100);
             kits().setCount(1, false);
         },
         [](PlayUI&) { EXPECT_EQ(kits().count, 1); }},  // not used at full health
        {"MedicalBtn",
         [] {
             profile().setBlood(50);
             kits().setCount(0, false);
             profile().coins(10000);
         },
         [kitPrice](PlayUI&) {
             EXPECT_EQ(kits().count, 5);
             EXPECT_EQ(profile().getBlood(), 50);
             EXPECT_EQ(profile().getCoins(), 10000 - 5 * kitPrice);
         }},
        {"GenageBtn", [] { guns().EquipeGun(kSub); },
         [](PlayUI&) { EXPECT_EQ(guns().getCurSelectedGun(), kGrenade); }, kGrenade + 1},
        {"GenageBtn",
         [] {
             profile().setCurSelectedGun(kGrenade);
             grenades().setCount(1, false);
             profile().coins(10000);
         },
         [grenadePrice](PlayUI&) {
             EXPECT_EQ(grenades().count, 6);  // bought, not thrown
             EXPECT_EQ(profile().getCoins(), 10000 - 5 * grenadePrice);
         }},
        {"ClipCount",
         [] {
             guns().EquipeGun(kSub);
             guns().GetWeapon(kSub)->setClips(2, false);
             profile().coins(10000);
         },
         [clipPrice](PlayUI&) {
             EXPECT_EQ(guns().GetWeapon(kSub)->clips, 7);
             EXPECT_EQ(profile().getCoins(), 10000 - 5 * clipPrice);
         }},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " case " + std::to_string(&c - cases.data()));
        ui->bJump = ui->bCrouch = ui->bReload = false;
        if (c.before) c.before();
        ui->updatePlayData();
        w().system<engine::UiSystem>().click(c.button);
        c.after(*ui);
        seconds(1.2f);  // a weapon switch lowers, waits and raises
        if (weapons && c.slotAfter >= 0) {
            EXPECT_EQ(weapons->currentWeapon, c.slotAfter);
        }
    }
}

TEST_P(DisplayButtonsTest, ZoomEntersAndLeavesTheScopeOfASniperGunOnly) {
    spawnPlayer(GetParam());
    engine::Object* overlay = layout->findChild("HUD/PlayUI/Slight");
    guns().EquipeGun(kSub);
    w().system<engine::UiSystem>().click("Zoom");
    EXPECT_TRUE(ui->bZoom);  // before the player body consumes it
    EXPECT_FALSE(ui->bSight) << "the sub gun has no scope";
    ui->bZoom = false;

    guns().EquipeGun(kMain);
    if (weapons) {
        weapons->startRoutine("SelectWeapon", engine::Value(kMain + 1));
        seconds(1.2f);
    }
    w().system<engine::UiSystem>().click("Zoom");
    EXPECT_TRUE(ui->bSight) << "gun " << guns().getCurSelectedGun();
    EXPECT_TRUE(overlay->activeSelf());
    if (weapons) {
        const WeaponBehavior* w = weapons->current();
        EXPECT_NEAR(w->zoomFOV, 0.5f * 37 + GameR::fovmin, 1e-4);  // the slider's start value
        EXPECT_FALSE(w->weaponMesh->activeSelf());
    }
    steps();
    ui->bShooting = true;  // a scoped shot's re-entry is pending
    w().system<engine::UiSystem>().click("Zoom");
    EXPECT_TRUE(ui->bSight) << "the zoom waits for the scoped shot";
    ui->bShooting = false;
    w().system<engine::UiSystem>().click("Zoom");
    EXPECT_FALSE(ui->bSight);
    EXPECT_FALSE(overlay->activeSelf());
    if (weapons) {
        EXPECT_EQ(weapons->current()->zoomFOV, 60);
    }
}

TEST_P(DisplayButtonsTest, ADecoyFliesFromTheBodyOrTheCameraAndCoolsDown) {
    engine::Vec3 armAt{3, 1, -2};
    spawnPlayer(GetParam(), armAt, 90);
    auto data = engine::SceneData::parse("test/DecoyEgg", R"({
        "name": "DecoyEgg", "tag": "Egg",
        "components": [{"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}, {"type": "RigidBody"}]
    })", engine::SceneData::Shape::Template);
    props().SetDecoyPref(std::make_shared<engine::Template>(data));
    decoys().setCount(2, false);
    GameR::modeManager->curMode = GameMode::ZombieMode;  // the only mode with the decoy button
    ui->ShowPlay(true);
    steps();

    click("Decoy");
    engine::Object* egg = w().findWithTag("Egg");
    ASSERT_TRUE(egg);
    EXPECT_EQ(decoys().count, 1);
    EXPECT_EQ(Egg::liveTime, 10);
    engine::Vec3 from = armAt;
    engine::Vec3 ahead = {1, 0, 0};  // the body's yaw of 90 degrees
    if (GetParam() == Path::FirstPerson) {
        const engine::Transform& cam = engine::Camera::mainCamera()->transform();
        from = cam.position();
        ahead = cam.forward();
    }
    const engine::Vec3 v = egg->getComponent<engine::RigidBody>()->velocity();
    EXPECT_GT(glm::dot(glm::normalize(v), ahead), 0.95f) << "thrown along the view";
    EXPECT_LT(glm::length(egg->transform().position() - from), 2.0f);

    // A second press inside the cool-down only says so.
    click("Decoy");
    EXPECT_EQ(lastMessage(), GameStringR::eCooling);
    EXPECT_EQ(decoys().count, 1);

    // After the cool-down, while an egg is still out: a new cool-down, no egg.
    seconds(static_cast<float>(decoys().power) + 0.1f);
    Egg::bHasEgg = true;
    const double pressed = now();
    click("Decoy");
    EXPECT_EQ(decoys().count, 1);
    EXPECT_EQ(w().findAllWithTag("Egg").size(), 1u);
    EXPECT_NEAR(ui->eggStartCoolTime, pressed, 0.05);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, DisplayButtonsTest, ::testing::Values(Path::ArmModel, Path::FirstPerson),
                         [](const auto& info) { return info.param == Path::ArmModel ? "ArmModel" : "FirstPerson"; });

using DisplayTest = HudTest;

TEST_F(DisplayTest, ShowsHealthAmmunitionCoinsAndKillsOfTheMode) {
    GameR::modeManager->curMode = GameMode::CompetitiveMode;
    GangsterQModeManager::killedCount = 3;
    GangsterQModeManager::gangstersCount = 9;
    profile().coins(1234);
    profile().setBlood(64);
    guns().EquipeGun(kSub);
    WeaponR& gun = *guns().GetWeapon(kSub);
    gun.setBullets(17, false);
    gun.setClips(4, false);
    ui->ShowPlay(true);
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Coins/Count"), "1234");
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Kills/Count"), "3/9");
    EXPECT_EQ(text("HUD/PlayUI/rightbottom/ClipCount/Label"), "17/4");
    EXPECT_FLOAT_EQ(ui->bloodSlider->value(), 0.64f);
    EXPECT_FALSE(layout->findChild("HUD/PlayUI/lefttop/Time")->activeSelf());

    GameR::modeManager->curMode = GameMode::HostageRescue;
    HostageRescueModeManager::killedCount = 1;
    HostageRescueModeManager::gangstersCount = 6;
    HostageRescueModeManager::hasRescueHostageCount = 2;
    HostageRescueModeManager::needRescueHostageCount = 3;
    ui->updatePlayData();
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Kills/Count"), "1/6");
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Task/Count"), "2/3");
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Task/Name"), "Hostages:");
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Level/Label"), "L2");
    EXPECT_TRUE(layout->findChild("HUD/PlayUI/lefttop/Time")->activeSelf());
}

TEST_F(DisplayTest, TheTutorialShowsForEightSecondsOnlyInTheFirstTwoGames) {
    engine::Object* tutorial = layout->findChild("HUD/PlayUI/YDPanel");
    for (int finished : {0, 1, 2}) {
        SCOPED_TRACE(finished);
        GameManagerR::instance->ydcount = finished;
        ui->ShowPlay(true);
        EXPECT_EQ(tutorial->activeSelf(), finished < 2);
        seconds(8.1f);
        EXPECT_FALSE(tutorial->activeSelf());
    }
}

TEST_F(DisplayTest, TheCountdownWaitsOutAPauseOrADialogAndEndsTheLevelAsTimeUp) {
    GameR::modeManager->curMode = GameMode::HostageRescue;
    HostageRescueModeManager::timeLimit = 10;
    HostageRescueModeManager::playTime = static_cast<float>(now());
    ui->StartShowTime();
    steps();
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "10");
    seconds(3);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "7");

    // A dialog over the level (the try-a-weapon panel): the count stands
    // still on screen while the clock goes on, and resumes with play.
    GameR::gameState = GameState::WPTJ;
    seconds(3);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "7");
    GameR::gameState = GameState::GAMEPLAY;
    seconds(1);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "3");

    // The pause freezes game time: nothing is lost while paused.
    pause->ShowQPause();
    for (int i = 0; i < 100; ++i) w().step(kStep);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "3");
    BtnClick::btnname = "Resume";
    pause->PauseBtnResponse();
    EXPECT_FALSE(over->IsGameOver());

    seconds(3.1f);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "0");
    EXPECT_TRUE(over->IsGameOver());
    EXPECT_EQ(GameR::gameState, GameState::QGAMEOVER);
    EXPECT_FALSE(LevelState::won);
    EXPECT_EQ(text("HUD/Over/Result"), "TIME UP");
}

}  // namespace
}  // namespace hudtest

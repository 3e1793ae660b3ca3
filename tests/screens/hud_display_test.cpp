// The heads-up display on the authored layout: its buttons on both controller
// paths, the decoy, the numbers by mode and the timed modes' countdown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HudTest.h"
#include "enemies/Egg.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneData.h"
#include "engine/data/Template.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/GameStringR.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/GameManagerR.h"
#include "modes/GangsterQModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "player/PlayerRManager.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "screens/BtnClick.h"
#include "screens/ImgWpRecommend.h"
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
    bool held = false;   // a held button for the first-person rig (the arm rig acts at once: ArmRigButtonsTest)
};

TEST_P(DisplayButtonsTest, EachButtonRaisesItsFlagOrChangesTheProfile) {
    spawnPlayer(GetParam());
    profile().coins(10000);
    const int kitPrice = kits().getPrice();
    const int grenadePrice = grenades().getPrice();
    const int clipPrice = guns().GetWeapon(kSub)->clipPrice;
    const std::vector<ButtonCase> cases = {
        {"Jump", {}, [](PlayUI& u) { EXPECT_TRUE(u.bJump); }, -1, true},
        {"Crouch", {}, [](PlayUI& u) { EXPECT_TRUE(u.bCrouch); }, -1, true},
        {"ReloadBtn", {}, [](PlayUI& u) { EXPECT_TRUE(u.bReload); }, -1, true},
        {"SwitchBtn", [] { guns().EquipeGun(kSub); }, [](PlayUI&) { EXPECT_EQ(guns().getCurSelectedGun(), kMain); },
         kMain + 1},
        {"SwitchBtn", [] { guns().EquipeGun(kMain); }, [](PlayUI&) { EXPECT_EQ(guns().getCurSelectedGun(), kSub); },
         kSub + 1},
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
        {"GenageBtn", [] { guns().EquipeGun(kSub); }, [](PlayUI&) { EXPECT_EQ(guns().getCurSelectedGun(), kGrenade); },
         kGrenade + 1},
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
        if (c.held && GetParam() == Path::ArmModel) continue;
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

// The display's own scope, which the first-person rig looks through (the arm
// rig's scope: ArmRigButtonsTest).
TEST_F(HudTest, ZoomEntersAndLeavesTheScopeOfASniperGunOnly) {
    spawnPlayer(Path::FirstPerson);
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
    })",
                                         engine::SceneData::Shape::Template);
    props().SetDecoyPref(std::make_shared<engine::Template>(data));
    decoys().setCount(2, false);
    GameR::modeManager->curMode = GameMode::ZombieMode;  // the only mode with the decoy button
    ui->ShowPlay(true);
    steps();
    // The arm rig's body, turned to 90 degrees of yaw, as it throws: the rig
    // sets its body's turn from its own look each frame.
    if (armBody) armBody->transform().setEulerAngles({0, 90, 0});
    const engine::Vec3 bodyAt = armBody ? armBody->transform().position() : armAt;

    click("Decoy");
    engine::Object* egg = w().findWithTag("Egg");
    ASSERT_TRUE(egg);
    EXPECT_EQ(decoys().count, 1);
    EXPECT_EQ(Egg::liveTime, 10);
    engine::Vec3 from = bodyAt;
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

// Out of play no display button acts: under the pause, the sale panel and the
// weapon offer, and once the level is over (before its result panel opens),
// a press of each leaves the held buttons, the gun, its clips, the coins, the
// health and the items as they were; back in play the same presses act.
TEST_P(DisplayButtonsTest, NoButtonActsOutOfPlay) {
    spawnPlayer(GetParam());
    seconds(1.5f);
    struct Modal {
        const char* name;
        std::function<void()> open, close;
    };
    const std::vector<Modal> modals = {
        {"pause", [this] { pause->ShowQPause(); },
         [this] {
             BtnClick::btnname = "Resume";
             pause->PauseBtnResponse();
         }},
        {"sale panel", [this] { click("RecommandWP"); }, [this] { ui->ShowPlay(true); }},
        {"weapon offer", [this] { ui->weaponRecommend->Show(); }, [this] { ui->weaponRecommend->Hide(); }},
        {"level over", [] { LevelState::over = true; }, [] { LevelState::over = false; }},
    };
    const char* presses[] = {"Jump",      "Crouch",    "ReloadBtn", "Zoom",
                             "SwitchBtn", "GenageBtn", "ClipCount", "MedicalBtn"};
    struct Seen {
        bool jump, crouch, reload, zoom;
        int gun, clips, coins, kits, grenades;
        float blood;
    };
    const auto seen = [] {
        const LevelControls& c = LevelState::controls;
        return Seen{c.jump,
                    c.crouch,
                    c.reload,
                    c.zoom,
                    guns().getCurSelectedGun(),
                    guns().GetWeapon(kSub)->clips,
                    profile().getCoins(),
                    kits().count,
                    grenades().count,
                    profile().getBlood()};
    };
    for (const Modal& m : modals) {
        SCOPED_TRACE(m.name);
        guns().EquipeGun(kSub);
        LevelState::controls = {};
        profile().coins(10000);
        profile().setBlood(50);
        kits().setCount(1, false);
        m.open();
        ASSERT_FALSE(LevelState::InputLive());
        const Seen before = seen();
        for (const char* b : presses) {
            SCOPED_TRACE(b);
            click(b);
            const Seen after = seen();
            EXPECT_FALSE(after.jump || after.crouch || after.reload || after.zoom);
            EXPECT_EQ(after.gun, before.gun);
            EXPECT_EQ(after.clips, before.clips);
            EXPECT_EQ(after.coins, before.coins);
            EXPECT_EQ(after.kits, before.kits);
            EXPECT_EQ(after.grenades, before.grenades);
            EXPECT_EQ(after.blood, before.blood);
        }
        m.close();
        ASSERT_TRUE(LevelState::InputLive());
        click("ClipCount");
        EXPECT_EQ(guns().GetWeapon(kSub)->clips, before.clips + PlayUI::kBuyCount) << "in play the clip button buys";
        click("MedicalBtn");
        EXPECT_EQ(kits().count, 0) << "in play the kit heals";
    }
}

// The arm-model rig (Player/ArmPlayer, drawn) acts on the display's buttons at once.
class ArmRigButtonsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        spawnPlayer(Path::ArmModel);
    }
    float eyeHeight() const { return engine::Camera::mainCamera()->transform().position().y; }
};

TEST_F(ArmRigButtonsTest, JumpRaisesTheBodyAndCrouchLowersTheView) {
    const float body0 = armBody->transform().position().y;
    click("Jump");
    seconds(0.2f);
    EXPECT_GT(armBody->transform().position().y - body0, 0.1f) << "the jump rises";
    seconds(2.0f);
    EXPECT_NEAR(armBody->transform().position().y, body0, 0.05f) << "and lands";

    const float eye0 = eyeHeight();
    click("Crouch");
    seconds(1.0f);
    EXPECT_TRUE(armRig->bSquat);
    EXPECT_LT(eyeHeight(), eye0 - 0.1f) << "crouched";
    click("Crouch");
    seconds(1.0f);
    EXPECT_FALSE(armRig->bSquat);
    EXPECT_NEAR(eyeHeight(), eye0, 0.05f) << "standing again";
}

TEST_F(ArmRigButtonsTest, ReloadPlaysTheRigsReloadAndRefillsTheMagazine) {
    WeaponR& gun = *guns().GetCurSelectWeapon();
    gun.bullets = 3;
    gun.clips = 2;
    click("ReloadBtn");
    EXPECT_TRUE(armRig->bReload) << "the rig's reload runs";
    EXPECT_FALSE(armRig->enableShoot);
    seconds(4.0f);
    EXPECT_FALSE(armRig->bReload);
    EXPECT_TRUE(armRig->enableShoot);
    EXPECT_EQ(gun.bullets, gun.bulletsPerClip);
    EXPECT_EQ(gun.clips, 1);
}

TEST_F(ArmRigButtonsTest, SwitchPutsTheOtherGunInHandAndZoomRaisesItsScope) {
    guns().EquipeGun(kSub);
    armRig->HoldCurrentGun();
    seconds(1.0f);
    click("SwitchBtn");
    seconds(1.0f);
    EXPECT_EQ(guns().getCurSelectedGun(), kMain);
    EXPECT_EQ(armRig->weapon, guns().GetWeapon(kMain)) << "the record fired is the main gun's";

    click("Zoom");  // the main gun is a sniper gun
    EXPECT_TRUE(armRig->bSight);
    EXPECT_TRUE(LevelState::sightRaised);
    EXPECT_FLOAT_EQ(engine::Camera::mainCamera()->fieldOfView, GameR::fov);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, DisplayButtonsTest, ::testing::Values(Path::ArmModel, Path::FirstPerson),
                         [](const auto& info) { return info.param == Path::ArmModel ? "ArmModel" : "FirstPerson"; });

using DisplayTest = HudTest;

TEST_F(DisplayTest, ShowsHealthAmmunitionCoinsAndKillsOfTheMode) {
    GameR::modeManager->curMode = GameMode::CompetitiveMode;
    LevelState::tally.kills = 3;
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
    LevelState::tally.kills = 1;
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

// The level's end as the rules run it: the end recorded once, the result
// panel opened through the display.
class EndingRules final : public LevelRules {
public:
    void HostageRescued() override {}
    void EndLevel(LevelEnd reason) override {
        if (LevelState::over) return;
        ends.push_back(reason);
        LevelState::over = true;
        LevelState::won = reason == LevelEnd::Won;
        LevelState::reason = reason;
        LevelDisplay::current().ShowResult(reason);
    }
    void EnemyDied(const EnemyDeath&) override {}
    std::vector<LevelEnd> ends;
};

TEST_F(DisplayTest, TheCountdownWaitsOutAPauseOrADialogAndEndsTheLevelAsTimeUp) {
    EndingRules rules;
    LevelRules::set(&rules);
    struct Unset {
        ~Unset() { LevelRules::set(nullptr); }
    } unset;
    GameR::modeManager->curMode = GameMode::HostageRescue;
    HostageRescueModeManager::timeLimit = 10;
    HostageRescueModeManager::playTime = static_cast<float>(now());
    ui->StartShowTime();
    steps();
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "10");
    seconds(3);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "7");

    // A dialog over the level (the try-a-weapon panel) lets game time run:
    // the count holds with its label and goes on from there with play.
    GameR::gameState = GameState::WPTJ;
    seconds(3);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "7");
    GameR::gameState = GameState::GAMEPLAY;
    seconds(1);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "6");

    // The pause freezes game time: nothing is lost while paused.
    pause->ShowQPause();
    for (int i = 0; i < 100; ++i) w().step(kStep);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "6");
    BtnClick::btnname = "Resume";
    pause->PauseBtnResponse();
    EXPECT_FALSE(over->IsGameOver());

    seconds(5);
    EXPECT_FALSE(over->IsGameOver());
    seconds(1.1f);
    EXPECT_EQ(text("HUD/PlayUI/lefttop/Time/Label"), "0");
    EXPECT_TRUE(over->IsGameOver());
    EXPECT_EQ(GameR::gameState, GameState::QGAMEOVER);
    EXPECT_EQ(rules.ends, std::vector<LevelEnd>{LevelEnd::TimeUp}) << "the level ends once";
    EXPECT_FALSE(LevelState::won);
    EXPECT_EQ(text("HUD/Over/Result"), "TIME UP");
}

}  // namespace
}  // namespace hudtest

/*
 * Sets up a level with its display and puts a player into it for the screen tests. SetUp lays the
 * ground, instantiates the authored layout and collects the screens' static handles; the spawn
 * functions come after it, since they write to the map it found. Each then points the minimap at
 * the new body. The remaining helpers click through the UI system and read labels back as plain
 * strings.
 */
#include "HudTest.h"

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/LevelRig.h"
#include "player/PlayerRManager.h"
#include "player/PlayerWeapons.h"
#include "screens/MapCanvasController.h"
#include "screens/OverUI.h"
#include "screens/PauseUI.h"
#include "screens/PlayUI.h"
#include "screens/ShowMessage.h"

namespace hudtest {

void HudTest::SetUp() {
    PlayerTest::SetUp();
    engine::Object& ground = w().createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    // One metre thick and centred at -0.5, so the surface to stand on is at y = 0.
    ground.addComponent<engine::BoxCollider>().setSize({200, 1, 200});

    auto tmpl = engine::Resources::load<engine::Template>("UI/PlayUI");
    ASSERT_TRUE(tmpl);
    layout = &engine::instantiate(*tmpl);
    // The static handles are read only once the layout exists; the assert below ends the set-up if
    // one is unset.
    ui = PlayUI::playUIScript.get();
    pause = PauseUI::pauseUIScript.get();
    over = OverUI::overUIScript.get();
    // The display's own one-line message, as the level shows it.
    message = ShowMessage::msg.get();
    ASSERT_TRUE(ui && pause && over && message);
    map = MapCanvasController::Instance();
    ASSERT_TRUE(map);
    steps();
}

// armAt and armYaw count only on the arm-model path; the first-person rig starts at (0, 1, 0).
// Each path fills its own members and leaves the other's alone. A failed ASSERT returns from this
// function only, not from the test that called it.
void HudTest::spawnPlayer(Path path, engine::Vec3 armAt, float armYaw) {
    if (path == Path::ArmModel) {
        auto tmpl = engine::Resources::load<engine::Template>("Player/ArmPlayer");
        ASSERT_TRUE(tmpl);
        engine::Object& rig = engine::instantiate(*tmpl, armAt, engine::Quat{1, 0, 0, 0});
        armRig = rig.getComponent<PlayerRManager>();
        ASSERT_TRUE(armRig);
        steps();
        // The rig runs one frame before this call, and its controller and body are read only after
        // it. The yaw goes in here because the rig itself is instantiated unturned.
        armRig->InitPlayer({0, armYaw, 0});
        ASSERT_TRUE(armRig->controller);
        armBody = armRig->playerController.get();
        ASSERT_TRUE(armBody);
        map->playerTransform = armBody;
        seconds(1.0f);  // the draw clip has run
        ASSERT_EQ(&LevelRig::current(), static_cast<LevelRig*>(armRig));
        return;
    }
    auto tmpl = engine::Resources::load<engine::Template>("FPS/FPSPlayer");
    ASSERT_TRUE(tmpl);
    engine::Object& rig = engine::instantiate(*tmpl, engine::Vec3(0, 1.0f, 0), engine::Quat{1, 0, 0, 0});
    weapons = rig.findChild("Weapon")->getComponent<PlayerWeapons>();
    ASSERT_TRUE(weapons);
    map->playerTransform = rig.findChild("Player");
    // Past the level's first seconds: switches and stance changes run.
    seconds(2.2f);
    ASSERT_EQ(&LevelRig::current(), static_cast<LevelRig*>(weapons));
}

void HudTest::spawnArmBody(engine::Vec3 at, float yaw) {
    armBody = &w().createObject("ArmBody");
    armBody->transform().setPosition(at);
    armBody->transform().setEulerAngles({0, yaw, 0});
    // Without a rig, the body is handed straight to the profile's player.
    PlayerRManager::player->playerController = armBody;
    map->playerTransform = armBody;
    steps();
}

void HudTest::click(const std::string& name) {
    w().system<engine::UiSystem>().click(name);
    steps();
}

// A missing object or label gives a marker with the path in it, so a failed comparison names what
// was not found.
std::string HudTest::text(const std::string& path) {
    engine::Object* o = layout->findChild(path);
    const engine::UiLabel* l = o ? o->getComponent<engine::UiLabel>() : nullptr;
    return l ? l->text : "<no label " + path + ">";
}

std::string HudTest::lastMessage() const {
    const engine::UiLabel* l = message->guiText.get();
    return l ? l->text : "";
}

double HudTest::now() const { return engine::World::current().clock().time; }

}  // namespace hudtest

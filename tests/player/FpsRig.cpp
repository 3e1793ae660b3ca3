/*
 * Builds the level the first-person rig is tested in and drives it through time. SetUp prepares
 * the game state and then the level; spawnRig has to follow before a test uses walker, player,
 * body, weapons or look, which are null until then. select and holdFire work by stepping the
 * world, so game time passes during them.
 */
#include "FpsRig.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameR.h"
#include "game/WeaponManagerR.h"
#include "modes/GameManagerR.h"
#include "modes/GamePlayR.h"
#include "player/FireBtnClick.h"
#include "player/Joystick.h"
#include "player/MoveR.h"
#include "player/PlayerRManager.h"
#include "player/SmoothMouseLook.h"
#include "screens/OverUI.h"

namespace fpstest {

void FpsRigTest::SetUp() {
    PlayerTest::SetUp();
    buildLevel();
}

// spawnRig must run again after this, since the rig pointers still refer to the level that was
// left.
void FpsRigTest::restartLevel() {
    fresh();
    buildLevel();
}

void FpsRigTest::buildLevel() {
    box("Ground", {0, -0.5f, 0}, {400, 1, 400}, "Dirt");
    ui = &w().createObject("PlayUI").addComponent<PlayUI>();
    w().createObject("OverUI").addComponent<OverUI>();
    // The stick's own frame step would recentre it without a finger: it is
    // held at the deflection a test sets.
    joystick = &w().createObject("Stick").addComponent<Joystick>();
    joystick->setEnabled(false);
    auto& move = games().addComponent<MoveR>();
    move.leftJoystick = joystick;
    // This pointer is static, so it is set anew for each level built.
    MoveR::inLevel = &move;
}

void FpsRigTest::spawnRig(int gamesFinished) {
    // Set before the rig exists, because RulesSeen::GamesFinished returns this count to whoever
    // asks while the rig wakes.
    GameManagerR::instance->ydcount = gamesFinished;  // what the rules answer the weapon set
    auto tmpl = engine::Resources::load<engine::Template>("FPS/FPSPlayer");
    // A failed ASSERT leaves this function but not the calling test, which would go on with null
    // pointers.
    ASSERT_TRUE(tmpl);
    rig = &engine::instantiate(*tmpl, engine::Vec3(0, 1.0f, 0), engine::Quat{1, 0, 0, 0});
    engine::Object* p = rig->findChild("Player");
    walker = p->getComponent<FPSRigidBodyWalker>();
    player = p->getComponent<FPSPlayer>();
    body = p->getComponent<engine::RigidBody>();
    weapons = rig->findChild("Weapon")->getComponent<PlayerWeapons>();
    look = rig->findChild("CameraRoot/Main Camera")->getComponent<SmoothMouseLook>();
    // Past the level's first seconds: switches, reloads and stance changes run.
    seconds(2.2f);
}

void FpsRigTest::stick(float x, float y) { joystick->position = {x, y}; }

engine::Object& FpsRigTest::box(const std::string& name, engine::Vec3 pos, engine::Vec3 size, const std::string& tag,
                                bool withBody) {
    // Created asleep so that position, tag, size and body are in place before wake.
    engine::Object& o = w().createObjectUnawake(name);
    o.transform().setPosition(pos);
    o.setTag(tag);
    o.addComponent<engine::BoxCollider>().setSize(size);
    if (withBody) o.addComponent<engine::RigidBody>();
    w().wake(o);
    return o;
}

void FpsRigTest::select(int slot) {
    weapons->startRoutine("SelectWeapon", engine::Value(slot));
    seconds(1.0f);
}

void FpsRigTest::holdFire(float s) {
    FireBtnClick::bPressedFireBtn = true;
    seconds(s);
    FireBtnClick::bPressedFireBtn = false;
    // One further frame lets the rig notice the released button before the test reads results.
    steps();
}

float& FpsRigTest::blood() { return PlayerRManager::player->blood; }
double FpsRigTest::now() const { return engine::World::current().clock().time; }
int FpsRigTest::plays(const std::string& clip) { return w().system<engine::AudioSystem>().playCount(clip); }
WeaponR& FpsRigTest::record(int gun) { return *GameR::weaponManager->GetWeapon(gun); }

}  // namespace fpstest

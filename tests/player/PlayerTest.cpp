/*
 * Sets up a running level for the player tests and stands between the rigs and the level manager.
 * Calls made through LevelRules arrive at RulesSeen, which records each requested end and forwards
 * to GameManagerR when one exists. SetUp and fresh both reset process-wide state before creating
 * the root, and register the recorders last.
 */
#include "PlayerTest.h"

#include "ShotCases.h"

#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/GameManagerR.h"
#include "modes/HostageRescueModeManager.h"
#include "player/SmoothMouseLook.h"

namespace playertest {

// ShotLog is defined in a header, so its registration sits in this one source file instead of in
// each file that includes it.
ZK_REGISTER_COMPONENT(ShotLog)

// The rules as the game runs them, with each end recorded on the way.
void RulesSeen::EndLevel(LevelEnd reason) {
    // Recorded before anything is decided, so repeated requests are kept even once the level is
    // over.
    ends.push_back(reason);
    if (GameManagerR* gm = GameManagerR::instance.get()) return gm->EndLevel(reason);
    // Without a manager the first end stands: Won followed by another reason leaves won true,
    // while ends holds both.
    if (LevelState::over) return;
    LevelState::over = true;
    LevelState::won = reason == LevelEnd::Won;
    LevelState::reason = reason;
}

void RulesSeen::EnemyDied(const EnemyDeath& death) {
    if (GameManagerR* gm = GameManagerR::instance.get()) gm->EnemyDied(death);
}
void RulesSeen::HostageRescued() {
    if (GameManagerR* gm = GameManagerR::instance.get()) gm->HostageRescued();
}
void RulesSeen::PlacePlayer() {
    if (GameManagerR* gm = GameManagerR::instance.get()) gm->PlacePlayer();
}
bool RulesSeen::LookDownStart() const { return GameManagerR::IsLookDownPosition(); }
int RulesSeen::GamesFinished() const { return GameManagerR::instance ? GameManagerR::instance->ydcount : 0; }
bool RulesSeen::TakesAim() const { return BreakBombModeManager::TakesAim(); }
bool RulesSeen::PlayerAimsAt(engine::Object* aimed) {
    return GameManagerR::instance && GameManagerR::instance->PlayerAimsAt(aimed);
}
void RulesSeen::PlayerStopsAiming() { BreakBombModeManager::PlayerStopsAiming(); }

void PlayerTest::registerLevel() {
    rules.ends.clear();
    display.calls.clear();
    LevelRules::set(&rules);
    LevelDisplay::set(&display);
}

void PlayerTest::SetUp() {
    GameTest::SetUp();
    engine::Device::reset();
    engine::ProcessState::resetAll();
    createRoot();
    GameR::gameState = GameState::GAMEPLAY;
    registerLevel();
}

void PlayerTest::TearDown() {
    // The resets come after the base's teardown, so state written during it is cleared too.
    GameTest::TearDown();
    engine::ProcessState::resetAll();
    engine::Device::reset();
}

void PlayerTest::fresh() {
    restart();
    // The cached object belonged to the world before the restart; clearing it makes games() create
    // a new one.
    games_ = nullptr;
    engine::ProcessState::resetAll();
    createRoot();
    GameR::gameState = GameState::GAMEPLAY;
    registerLevel();
}

float PlayerTest::dragTurn(const SmoothMouseLook& look, int finger, float dt) {
    // The result is a difference, so yaw left by earlier drags does not count. The finger moves
    // from x = 600 to 700 at a constant y.
    const float before = look.rotationX;
    input().touchDown(finger, {600, 200});
    input().touchMove(finger, {700, 200}, 1);
    input().touchUp(finger, 2);
    for (int i = 0; i < 3; ++i) w().step(dt);
    return look.rotationX - before;
}

engine::Object& PlayerTest::mainCamera(float fov) {
    engine::Object& o = w().createObject("Main Camera");
    o.setTag("MainCamera");
    o.addComponent<engine::Camera>().fieldOfView = fov;
    return o;
}

engine::Object& PlayerTest::games() {
    if (!games_) {
        games_ = &w().createObject("Games");
        games_->setTag("Games");
    }
    return *games_;
}

}  // namespace playertest

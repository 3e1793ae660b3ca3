#pragma once
// The player tests' fixture: a fresh install (GameTest) with the game root's
// managers and profile, a level running (game state 0), and scripted touches
// stepped frame by frame.
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "tests/game/GameTest.h"
#include "tests/game/RecordingDisplay.h"

class SmoothMouseLook;

namespace playertest {

// The running level's rules as the rigs meet them: the level manager's
// answers (start position, look-down start, games finished, the bomb aim),
// and an end that sets the level's state and the manager's flags once, as
// a level does. Every end asked for is kept.
class RulesSeen : public LevelRules {
public:
    std::vector<LevelEnd> ends;
    void EndLevel(LevelEnd reason) override;
    void EnemyDied(const EnemyDeath& death) override;
    void HostageRescued() override;
    void PlacePlayer() override;
    bool LookDownStart() const override;
    int GamesFinished() const override;
    bool TakesAim() const override;
    bool PlayerAimsAt(engine::Object* aimed) override;
    void PlayerStopsAiming() override;
};

// The heads-up display as the rigs tell it things: each call by name.
using DisplaySeen = gametest::RecordingDisplay;

class PlayerTest : public gametest::GameTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;
    // A new process with the level running again (see SetUp).
    void fresh();

    engine::ScriptedInput& input() { return w().system<engine::InputSystem>().script(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) w().step(kFrame);
    }
    // How far (degrees of target yaw) a finger dragged 100 pixels across the
    // look side turns `look`, over three steps of `dt`.
    float dragTurn(const SmoothMouseLook& look, int finger, float dt);
    // A main camera with that field of view.
    engine::Object& mainCamera(float fov = 60);
    // The rig object tagged "Games" (created on first use).
    engine::Object& games();

    // The recorder stands in again for the display a heads-up display in
    // the scene (PlayUI) registered when it woke; nothing recorded yet.
    void recordDisplay() {
        display.calls.clear();
        LevelDisplay::set(&display);
    }

    RulesSeen rules;
    DisplaySeen display;

private:
    void registerLevel();
    engine::Object* games_ = nullptr;
};

}  // namespace playertest

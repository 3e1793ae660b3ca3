#pragma once
// The player tests' fixture: a fresh install (GameTest) with the game root's
// managers and profile, a level running (game state 0), and scripted touches
// stepped frame by frame.
#include "engine/input/InputSystem.h"
#include "tests/game/GameTest.h"

namespace playertest {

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
    // A main camera with that field of view.
    engine::Object& mainCamera(float fov = 60);
    // The rig object tagged "Games" (created on first use).
    engine::Object& games();

private:
    engine::Object* games_ = nullptr;
};

}  // namespace playertest

#pragma once
// The fixture of the tests that play on the arena: a fresh install with the
// game root, the competitive mode in play and the arena built.
// RecordedArenaTest puts recorders in the place of the level's rules and
// display, for the tests of what the enemies report and show.
#include "Arena.h"
#include "engine/core/World.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "tests/game/GameTest.h"

namespace arena {

class ArenaTest : public gametest::GameTest {
protected:
    void SetUp() override { start({}); }

    void start(const Layout& layout) {
        GameTest::SetUp();
        createRoot();
        GameR::modeManager->curMode = GameMode::CompetitiveMode;
        GameR::gameState = GameState::GAMEPLAY;
        a = build(w(), layout);
        rules = {};
        display = {};
        if (recordLevel) {
            LevelRules::set(&rules);
            LevelDisplay::set(&display);
        }
        // The level rig's bootstrap starts the level on its first frame; let
        // it run now, so that a test's own waves are not started over by it.
        w().step(0.02f);
    }
    // Steps by `frame` until `s` seconds have passed.
    void seconds(float s, float frame = 0.05f) {
        for (float t = 0; t < s - 1e-4f; t += frame) w().step(frame);
    }
    // Steps by `frame` until `pred` holds, at most `s` seconds; false when it never did.
    template <class P>
    bool stepUntil(P pred, float s, float frame = 0.05f) {
        for (float t = 0; t < s; t += frame) {
            if (pred()) return true;
            w().step(frame);
        }
        return pred();
    }
    void TearDown() override {
        if (recordLevel) {
            LevelRules::set(nullptr);
            LevelDisplay::set(nullptr);
        }
        GameTest::TearDown();
    }
    // Starts over on another layout.
    void restartWith(const Layout& layout) {
        TearDown();
        start(layout);
    }

    Arena a;
    bool recordLevel = false;
    RecordingRules rules;
    RecordingDisplay display;
};

class RecordedArenaTest : public ArenaTest {
protected:
    RecordedArenaTest() { recordLevel = true; }
};

}  // namespace arena

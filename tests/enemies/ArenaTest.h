#pragma once
// The fixture of the tests that play on the arena: a fresh install with the
// game root, the competitive mode in play and the arena built.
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
    }
    // Starts over on another layout.
    void restartWith(const Layout& layout) {
        GameTest::TearDown();
        start(layout);
    }

    Arena a;
};

}  // namespace arena

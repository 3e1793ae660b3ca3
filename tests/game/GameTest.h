#pragma once
// The fixture of the game's tests: each test runs as a fresh install in a
// data folder of its own, with the real assets, and can restart the
// "process" on the same folder (statics dropped, unsaved writes lost).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/World.h"

namespace gametest {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new process on the same data folder: a new world, every static back
    // to its start value, and the store as it was last saved.
    void restart();
    // The game root's creation sequence, as the menu scene's load runs it.
    engine::Object& createRoot();
    // Saves of the store made while `action` runs.
    static int savesDuring(const std::function<void()>& action);

    engine::World& w() { return *world; }

    std::filesystem::path dir;
    std::optional<engine::World> world;
};

}  // namespace gametest

#pragma once
// The fixture of the screens' tests: a fresh world and preferences store per
// test, the device back at 800x480, and every static the screens keep back at
// its process-start value.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace engine {
class UiLabel;
class UiPanel;
class AlphaTween;
}  // namespace engine
class ShowMessage;

namespace screentest {

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& w() { return *world; }
    // Steps the world `frames` times by `seconds`.
    void steps(int frames, float seconds);

    // A message panel as the scenes hold it: a transparent panel with one
    // alpha tween and a label, driven by a ShowMessage.
    struct MessageRig {
        ShowMessage* message;
        engine::UiLabel* label;
        engine::UiPanel* panel;
        engine::AlphaTween* tween;
    };
    MessageRig makeMessage();

    std::filesystem::path dir;
    std::optional<engine::World> world;
};

}  // namespace screentest

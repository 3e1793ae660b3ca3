#include "PlayerTest.h"

#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "game/GameR.h"
#include "game/GameState.h"

namespace playertest {

void PlayerTest::SetUp() {
    GameTest::SetUp();
    engine::Device::reset();
    engine::ProcessState::resetAll();
    createRoot();
    GameR::gameState = GameState::GAMEPLAY;
}

void PlayerTest::TearDown() {
    GameTest::TearDown();
    engine::ProcessState::resetAll();
    engine::Device::reset();
}

void PlayerTest::fresh() {
    restart();
    games_ = nullptr;
    engine::ProcessState::resetAll();
    createRoot();
    GameR::gameState = GameState::GAMEPLAY;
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

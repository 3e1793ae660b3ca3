/*
 * Runs a scene change in two stages through the shared GameR::async: StartLoad begins a load that
 * may not activate, and Follow, called repeatedly, moves the bar until it schedules the owner's
 * "CompleteSlider", which has to end in the CompleteSlider here for the scene to appear.
 */
#include "screens/SceneLoadBar.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/UiProgressBar.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"

using namespace engine::literals;

void SceneLoadBar::StartLoad(std::string_view scene) {
    GameR::async = engine::SceneManager::loadSceneAsync(scene);
    if (GameR::async) GameR::async->allowSceneActivation = false;
}

std::string SceneLoadBar::LevelScene() {
    return "map" + std::to_string(GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1);
}

std::string SceneLoadBar::StartLevelLoad() {
    std::string scene = LevelScene();
    engine::Log::info(scene);
    StartLoad(scene);
    return scene;
}

void SceneLoadBar::Follow(engine::Component& owner, engine::UiProgressBar* bar) {
    const auto& load = GameR::async;
    if (!load) return;
    if (bar) bar->setValue(load->progress());
    if (load->progress() >= kHeldProgress || load->isDone()) {
        // Each pass beyond the threshold asks again, which is harmless because CompleteSlider only
        // sets a flag to true.
        owner.invoke("CompleteSlider"_name, kCompleteDelay);
        if (bar) bar->setValue(1);
    }
}

void SceneLoadBar::CompleteSlider() {
    if (GameR::async) GameR::async->allowSceneActivation = true;
}

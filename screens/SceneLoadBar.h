#pragma once
// The way the level screens leave for another scene: an asynchronous load
// kept in GameR::async with its activation held back, a progress bar that
// follows it on each GUI pass, and the gate opened by the screen's delayed
// call "CompleteSlider" once the load stands at 0.9 (where a held load
// stops) or is done.
#include <string>
#include <string_view>

namespace engine {
class Component;
class UiProgressBar;
}  // namespace engine

class SceneLoadBar {
public:
    static constexpr float kHeldProgress = 0.9f;
    static constexpr float kCompleteDelay = 0.1f;  // seconds until "CompleteSlider"

    // Starts the held load of `scene` into GameR::async.
    static void StartLoad(std::string_view scene);
    // The current map's level scene: "map" followed by its number.
    static std::string LevelScene();
    // Starts the held load of the current map's level scene, logged by name;
    // returns the name.
    static std::string StartLevelLoad();
    // One GUI pass: the bar follows the load; near its end `owner` is asked
    // for "CompleteSlider" and the bar reads 1. Nothing without a load.
    static void Follow(engine::Component& owner, engine::UiProgressBar* bar);
    // Lets the held load activate; more calls change nothing.
    static void CompleteSlider();
};

#pragma once
// The progress panel of the mode screen set's level load (game state 13).
// The pre-battle screen starts the held load in GameR::async and opens this
// panel; its bar follows the load on each GUI pass and, once the load stands
// at 0.9 or is done, the delayed "CompleteSlider" lets the scene activate
// (SceneLoadBar, the mechanism the level screens share).
#include "engine/core/Component.h"

namespace engine {
class UiProgressBar;
}

class ProgressUI : public engine::Component {
    ZK_COMPONENT(ProgressUI, engine::Component)
public:
    static engine::Handle<ProgressUI> progressUIScript;  // published when it starts

    engine::Handle<engine::Object> progressUI;     // the panel's root
    engine::Handle<engine::UiProgressBar> slider;  // the progress bar

    static void bind(engine::ClassBinder<ProgressUI>& b);
    void onStart() override;
    void onGui() override;

    // State 13 and the panel shown.
    void ShowProgressUI();
    // Opens the load's activation gate; later calls change nothing.
    void CompleteSlider();
};

/*
 * Drives the progress panel shown during a level load. ShowProgressUI sets the game state and
 * opens the panel, and from then on each GUI pass hands the bar to SceneLoadBar, which also does
 * the work of CompleteSlider.
 */
#include "screens/ProgressUI.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UiProgressBar.h"
#include "game/GameR.h"
#include "screens/ModeScreen.h"
#include "screens/SceneLoadBar.h"
#include "screens/ScreenUi.h"

engine::Handle<ProgressUI> ProgressUI::progressUIScript;

ZK_PROCESS_STATE_VALUES(ProgressUI, ProgressUI::progressUIScript);

void ProgressUI::bind(engine::ClassBinder<ProgressUI>& b) {
    b.field("progressUI", &ProgressUI::progressUI);
    b.field("slider", &ProgressUI::slider);
    b.method("ShowProgressUI", &ProgressUI::ShowProgressUI);
    b.method("CompleteSlider", &ProgressUI::CompleteSlider);
}

void ProgressUI::onStart() {
    screenui::show(progressUI, false);
    progressUIScript = this;
}

void ProgressUI::ShowProgressUI() {
    GameR::gameState = GameState::PROGRESS;
    screenui::show(progressUI, true);
}

void ProgressUI::onGui() {
    const engine::Object* panel = progressUI.get();
    // activeInHierarchy also covers a hidden parent, so the load is followed only while the panel
    // can be seen.
    if (!panel || !panel->activeInHierarchy()) return;
    SceneLoadBar::Follow(*this, slider.get());
}

void ProgressUI::CompleteSlider() { SceneLoadBar::CompleteSlider(); }

ZK_REGISTER_COMPONENT(ProgressUI)

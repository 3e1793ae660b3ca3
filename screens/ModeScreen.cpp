/*
 * Resolves handles for the screens: a missing profile comes back as null, and a missing tween is
 * skipped.
 */
#include "screens/ModeScreen.h"

#include "engine/core/Object.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiWidget.h"
#include "game/PlayerR.h"

PlayerR* ModeScreen::player() { return PlayerR::profile.get(); }

void ModeScreen::replay(const engine::Handle<engine::Tween>& t) {
    if (engine::Tween* tween = t.get()) {
        tween->resetToBeginning();
        tween->playForward();
    }
}

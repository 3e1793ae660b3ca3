#include "screens/ModeScreen.h"

#include "engine/core/Object.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/PlayerRManager.h"
#include "screens/ScreenUi.h"

PlayerR* ModeScreen::player() { return PlayerRManager::player.get(); }

std::string ModeScreen::fill(std::string text, const std::string& value) {
    if (auto at = text.find('$'); at != std::string::npos) text.replace(at, 1, value);
    return text;
}

void ModeScreen::replay(const engine::Handle<engine::Tween>& t) {
    if (engine::Tween* tween = t.get()) {
        tween->resetToBeginning();
        tween->playForward();
    }
}

void ModeScreen::open(int& preState, int state, const engine::Handle<engine::Object>& root) {
    preState = GameR::gameState;
    GameR::gameState = state;
    screenui::show(root, true);
}

void ModeScreen::close(int preState, const engine::Handle<engine::Object>& root) {
    GameR::gameState = preState;
    screenui::show(root, false);
}


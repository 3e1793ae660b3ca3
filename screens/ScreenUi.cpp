/*
 * Holds the shared message and dialog helpers, which work on GameR::gameState and the caller's own
 * preState.
 */
#include "screens/ScreenUi.h"

#include "game/GameR.h"
#include "screens/ShowMessage.h"

namespace screenui {

void message(const std::string& text) {
    if (ShowMessage* m = ShowMessage::msg.get()) m->showMsg(text);
}

void openDialog(int& preState, int state, const engine::Handle<engine::Object>& root) {
    // The old state is saved before it is overwritten; closeDialog needs it to return there.
    preState = GameR::gameState;
    GameR::gameState = state;
    show(root, true);
}

void closeDialog(int preState, const engine::Handle<engine::Object>& root) {
    GameR::gameState = preState;
    show(root, false);
}

}  // namespace screenui

#include "screens/ModeScreen.h"

#include "engine/core/Object.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/PlayerRManager.h"
#include "screens/ShowMessage.h"

PlayerR* ModeScreen::player() { return PlayerRManager::player.get(); }

void ModeScreen::setText(const engine::Handle<engine::UiLabel>& label, std::string text) {
    if (engine::UiLabel* l = label.get()) l->text = std::move(text);
}

void ModeScreen::show(const engine::Handle<engine::Object>& o, bool on) { show(o.get(), on); }

void ModeScreen::show(engine::Object* o, bool on) {
    if (o) o->setActive(on);
}

std::string ModeScreen::fill(std::string text, const std::string& value) {
    if (auto at = text.find('$'); at != std::string::npos) text.replace(at, 1, value);
    return text;
}

void ModeScreen::message(const std::string& text) {
    if (ShowMessage* m = ShowMessage::msg.get()) m->showMsg(text);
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
    show(root, true);
}

void ModeScreen::close(int preState, const engine::Handle<engine::Object>& root) {
    GameR::gameState = preState;
    show(root, false);
}


/*
 * Shows the dialog over whatever state is current and puts that state back on "Close". ShowExit
 * does both halves, with preState carrying the state from the opening to the closing.
 */
#include "screens/Exit.h"

#include "bridge/GameManager.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Device.h"
#include "engine/ui/Tween.h"
#include "game/GameR.h"

engine::Handle<Exit> Exit::exitScript;

ZK_PROCESS_STATE_VALUES(Exit, Exit::exitScript);

void Exit::bind(engine::ClassBinder<Exit>& b) {
    b.field("exitObj", &Exit::exitObj);
    b.field("rate", &Exit::rate);
    b.field("exit", &Exit::exit);
    b.field("ts", &Exit::ts);
    b.method("ResponseExitBtn", &Exit::ResponseExitBtn);
}

void Exit::onStart() {
    exitScript = this;
    // ShowExit with false would also write preState into the game state, so only the object is
    // hidden.
    if (exitObj) exitObj->setActive(false);
}

void Exit::ShowExit(bool bShow, bool bExit) {
    if (!bShow) {
        GameR::gameState = preState;
        if (exitObj) exitObj->setActive(false);
        return;
    }
    if (engine::Tween* t = ts.get()) {
        t->resetToBeginning();
        t->playForward();
    }
    // Recorded before the state is overwritten; an opening while EXIT is current would record EXIT
    // itself.
    preState = GameR::gameState;
    GameR::gameState = GameState::EXIT;
    if (exitObj) exitObj->setActive(true);
    if (rate) rate->setActive(false);
    if (exit) exit->setActive(bExit);
}

void Exit::ResponseExitBtn(const std::string& btnStr) {
    if (btnStr == "Close") ShowExit(false, true);
    else if (btnStr == "Rate") GameManager::RateGame();
    else if (btnStr == "Exit") engine::Device::requestQuit();
}

ZK_REGISTER_COMPONENT(Exit)

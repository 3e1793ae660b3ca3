/*
 * Runs the dialog through the shared open and close helpers, with preState kept between the two,
 * and sorts its clicks by the recorded button name rather than by separate handlers.
 */
#include "screens/ExitKor1.h"

#include "bridge/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Device.h"
#include "game/GameSoundResR.h"
#include "game/GameState.h"
#include "screens/BtnClick.h"
#include "screens/ScreenUi.h"

engine::Handle<ExitKor1> ExitKor1::exitScript;

ZK_PROCESS_STATE_VALUES(ExitKor1, ExitKor1::exitScript);

void ExitKor1::bind(engine::ClassBinder<ExitKor1>& b) {
    b.field("exitKor1", &ExitKor1::exitKor1);
    b.method("ShowExit", &ExitKor1::ShowExit);
    b.method("OnClick", &ExitKor1::OnClick);
}

void ExitKor1::onStart() {
    exitScript = this;
    if (exitKor1) exitKor1->setActive(false);
}

void ExitKor1::ShowExit() { screenui::openDialog(preState, GameState::EXIT, exitKor1); }

void ExitKor1::OnClick() {
    const std::string name = BtnClick::btnname;
    engine::Log::info(name);
    if (name == "Exit") {
        engine::Device::requestQuit();
    } else if (name == "Rate") {
        GameManager::RateGame();
    } else if (name == "Close") {
        screenui::closeDialog(preState, exitKor1);
    }
    // Reached by every click, named above or not, so the click sounds even after the dialog has
    // closed; without a sound object it is silent.
    if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) s->ButtonClick();
}

ZK_REGISTER_COMPONENT(ExitKor1)

/*
 * Shows the rating dialog over the screen that asked for it. ShowPlayRate hands preState to
 * screenui::openDialog and the Close branch hands the same field to closeDialog, so the two calls
 * belong in pairs. A Rate click leaves the dialog open. The handle is published in onStart and is
 * empty until then.
 */
#include "screens/PlayRateKor1.h"

#include "game/GameState.h"

#include "bridge/GameManager.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "screens/BtnClick.h"
#include "screens/ScreenUi.h"

engine::Handle<PlayRateKor1> PlayRateKor1::playRateScript;

ZK_PROCESS_STATE_VALUES(PlayRateKor1, PlayRateKor1::playRateScript);

void PlayRateKor1::bind(engine::ClassBinder<PlayRateKor1>& b) {
    b.field("playRateKor1", &PlayRateKor1::playRateKor1);
    b.method("PlayRateBtnResponse", &PlayRateKor1::PlayRateBtnResponse);
    b.method("ShowPlayRate", &PlayRateKor1::ShowPlayRate);
}

void PlayRateKor1::onStart() {
    playRateScript = this;
    if (playRateKor1) playRateKor1->setActive(false);
}

void PlayRateKor1::ShowPlayRate() { screenui::openDialog(preState, GameState::RATE, playRateKor1); }

void PlayRateKor1::PlayRateBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (name == "Close") {
        screenui::closeDialog(preState, playRateKor1);
    } else if (name == "Rate") {
        GameManager::RateGame();
    }
}

ZK_REGISTER_COMPONENT(PlayRateKor1)

/*
 * Opens and closes a single dialog panel: ShowKeFu passes preState to openDialog, and the "OK"
 * click hands the same field to closeDialog, so opening has to come before closing.
 */
#include "screens/KeFu.h"

#include "engine/core/ProcessState.h"
#include "game/GameState.h"
#include "screens/BtnClick.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"

engine::Handle<KeFu> KeFu::keFuScript;

ZK_PROCESS_STATE_VALUES(KeFu, KeFu::keFuScript);

void KeFu::bind(engine::ClassBinder<KeFu>& b) {
    b.field("keFuObj", &KeFu::keFuObj);
    b.method("ShowKeFu", &KeFu::ShowKeFu);
    b.method("KeFuBtnResponse", &KeFu::KeFuBtnResponse);
}

void KeFu::onStart() {
    keFuScript = this;
    // The panel starts hidden, whatever the scene has saved for it.
    screenui::show(keFuObj, false);
}

void KeFu::ShowKeFu() { screenui::openDialog(preState, GameState::KEFU, keFuObj); }

void KeFu::KeFuBtnResponse() {
    if (BtnClick::btnname == "OK") screenui::closeDialog(preState, keFuObj);
}

ZK_REGISTER_COMPONENT(KeFu)

/*
 * Opens and closes one panel through the shared dialog helpers, both given preState so that "OK"
 * can bring back the state the panel was opened from.
 */
#include "screens/Exchange.h"

#include "engine/core/ProcessState.h"
#include "engine/ui/UiWidget.h"
#include "game/GameState.h"
#include "screens/BtnClick.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"

engine::Handle<Exchange> Exchange::exchangeScript;

ZK_PROCESS_STATE_VALUES(Exchange, Exchange::exchangeScript);

void Exchange::bind(engine::ClassBinder<Exchange>& b) {
    b.field("exchangeObj", &Exchange::exchangeObj);
    b.field("input", &Exchange::input);
    b.method("ShowExchange", &Exchange::ShowExchange);
    b.method("ExchangeBtnResponse", &Exchange::ExchangeBtnResponse);
}

void Exchange::onStart() {
    exchangeScript = this;
    // Only hidden, not closed as a dialog: at the start there is no opening to return from.
    screenui::show(exchangeObj, false);
}

void Exchange::ShowExchange() { screenui::openDialog(preState, GameState::EXCHANGE, exchangeObj); }

void Exchange::ExchangeBtnResponse() {
    if (BtnClick::btnname == "OK") screenui::closeDialog(preState, exchangeObj);
}

ZK_REGISTER_COMPONENT(Exchange)

#pragma once
// The exchange-code panel of the mode screen set (game state 21). No code
// service stands behind it: "Exchange" does nothing and "OK" returns to the
// state it was opened from. Its handler is bound to its buttons behind the
// router.
#include "engine/core/Component.h"

namespace engine {
class UiTextInput;
}

class Exchange : public engine::Component {
    ZK_COMPONENT(Exchange, engine::Component)
public:
    static engine::Handle<Exchange> exchangeScript;  // published when it starts

    engine::Handle<engine::Object> exchangeObj;  // the panel's root
    engine::Handle<engine::UiTextInput> input;   // the code; nothing reads it
    int preState = 0;

    static void bind(engine::ClassBinder<Exchange>& b);
    void onStart() override;

    void ShowExchange();
    // Reads BtnClick::btnname.
    void ExchangeBtnResponse();
};

#pragma once
// The Kor1 set's exit dialog (game state 25): quit, rate the game, or close
// back to the state it was opened from. Its buttons call OnClick.
#include "engine/core/Component.h"

class ExitKor1 : public engine::Component {
    ZK_COMPONENT(ExitKor1, engine::Component)
public:
    static engine::Handle<ExitKor1> exitScript;  // published when it starts

    engine::Handle<engine::Object> exitKor1;  // the dialog's root
    int preState = 0;                         // the state to return to on "Close"

    static void bind(engine::ClassBinder<ExitKor1>& b);
    void onStart() override;

    void ShowExit();
    void OnClick();
};

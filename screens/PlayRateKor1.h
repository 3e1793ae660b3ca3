#pragma once
// The rate-the-game dialog (game state 26), opened by the Kor1 set and by the
// level end. The router hands it the clicks of state 26: "Rate" asks the
// store page to rate the game, "Close" goes back to the state it was opened from.
#include "engine/core/Component.h"

class PlayRateKor1 : public engine::Component {
    ZK_COMPONENT(PlayRateKor1, engine::Component)
public:
    static engine::Handle<PlayRateKor1> playRateScript;  // published when it starts

    engine::Handle<engine::Object> playRateKor1;  // the dialog's root
    int preState = 0;                             // the state to return to on "Close"

    static void bind(engine::ClassBinder<PlayRateKor1>& b);
    void onStart() override;

    // The router's click handler; reads BtnClick::btnname.
    void PlayRateBtnResponse();
    // Remembers the state, state 26, the dialog shown.
    void ShowPlayRate();
};

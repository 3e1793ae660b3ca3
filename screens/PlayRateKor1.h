#pragma once
// The rate-the-game dialog; the router hands it the clicks of game state 26.
#include "engine/core/Component.h"

class PlayRateKor1 : public engine::Component {
    ZK_COMPONENT(PlayRateKor1, engine::Component)
public:
    static engine::Handle<PlayRateKor1> playRateScript;  // published when it starts

    static void bind(engine::ClassBinder<PlayRateKor1>& b) { b.method("PlayRateBtnResponse", &PlayRateKor1::PlayRateBtnResponse); }
    void onStart() override { playRateScript = this; }

    // The router's click handler; reads BtnClick::btnname.
    void PlayRateBtnResponse() {}
    // Opens the dialog; the dialog itself comes with the Kor1 screens.
    void ShowPlayRate() {}
};

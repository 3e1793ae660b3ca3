#pragma once
// The heads-up display of a level; the router hands it the clicks of game state 0.
#include "engine/core/Component.h"

class PlayUI : public engine::Component {
    ZK_COMPONENT(PlayUI, engine::Component)
public:
    static engine::Handle<PlayUI> playUIScript;  // published when created

    static void bind(engine::ClassBinder<PlayUI>& b) { b.method("PlayBtnResponse", &PlayUI::PlayBtnResponse); }
    void onCreate() override { playUIScript = this; }

    // The router's click handler; reads BtnClick::btnname.
    void PlayBtnResponse() {}
};

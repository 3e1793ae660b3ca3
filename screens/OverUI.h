#pragma once
// The level-end screen; the router hands it the clicks of game state 6.
#include "engine/core/Component.h"

class OverUI : public engine::Component {
    ZK_COMPONENT(OverUI, engine::Component)
public:
    static engine::Handle<OverUI> overUIScript;  // published when created

    static void bind(engine::ClassBinder<OverUI>& b) { b.method("ResponseQOverBtn", &OverUI::ResponseQOverBtn); }
    void onCreate() override { overUIScript = this; }

    // The router's click handler; reads BtnClick::btnname.
    void ResponseQOverBtn() {}
    // Opens the level-end screen; reason 1 is the time-up result, 0 any other end.
    void ShowGameOver(int /*reason*/) {}
};

#pragma once
// The zombie level information of the mode screen set (game state 16).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class LevelInfoUI : public engine::Component {
    ZK_COMPONENT(LevelInfoUI, engine::Component)
public:
    static engine::Handle<LevelInfoUI> levelInfoUIScript;  // published when it starts

    void onStart() override { levelInfoUIScript = this; }
    void ShowLevelInfo() {}
};

#pragma once
// The zombie level list of the mode screen set (game state 9).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class LevelUI : public engine::Component {
    ZK_COMPONENT(LevelUI, engine::Component)
public:
    static engine::Handle<LevelUI> levelUIScript;  // published when it starts

    void onStart() override { levelUIScript = this; }
    void ShowLevel(bool /*bShow*/) {}
};

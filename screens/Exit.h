#pragma once
// The exit dialog of the classic menu; the router hands it the clicks of game state 25.
#include <string>

#include "engine/core/Component.h"

class Exit : public engine::Component {
    ZK_COMPONENT(Exit, engine::Component)
public:
    static engine::Handle<Exit> exitScript;  // published when it starts

    static void bind(engine::ClassBinder<Exit>& b) { b.method("ResponseExitBtn", &Exit::ResponseExitBtn); }
    void onStart() override { exitScript = this; }

    // The router's click handler, given the recorded name.
    void ResponseExitBtn(const std::string& /*btnStr*/) {}
};

#pragma once
// The exit dialog of the classic menu and of the mode set (game state 25);
// it returns to the state it was opened from. The router hands it the clicks of state 25.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Tween;
}

class Exit : public engine::Component {
    ZK_COMPONENT(Exit, engine::Component)
public:
    static engine::Handle<Exit> exitScript;  // published when it starts

    engine::Handle<engine::Object> exitObj;  // the dialog's root
    engine::Handle<engine::Object> rate;     // hidden whenever the dialog opens
    engine::Handle<engine::Object> exit;     // the quit button
    engine::Handle<engine::Tween> ts;        // the opening tween
    int preState = 0;

    static void bind(engine::ClassBinder<Exit>& b);
    void onStart() override;

    // true: remember the state, state 25, the dialog shown (its quit button when bExit);
    // false: the remembered state again and the dialog hidden.
    void ShowExit(bool bShow, bool bExit);
    // The router's click handler, given the recorded name.
    void ResponseExitBtn(const std::string& btnStr);
};

#pragma once
// The top bar shared by the screens of the mode screen set.
// Only its entry points stand so far.
#include "engine/core/Component.h"

class CommonUI : public engine::Component {
    ZK_COMPONENT(CommonUI, engine::Component)
public:
    static engine::Handle<CommonUI> commonUIScript;  // published when it starts

    void onStart() override { commonUIScript = this; }
    void UpdateCommon() {}
};

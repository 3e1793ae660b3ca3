#pragma once
// The new-player gift panel. Only its entry point stands so far.
#include "engine/core/Component.h"

class NewPGiftUI : public engine::Component {
    ZK_COMPONENT(NewPGiftUI, engine::Component)
public:
    static engine::Handle<NewPGiftUI> newpGiftUI;  // published when it starts

    void onStart() override { newpGiftUI = this; }
    void ShowNewPGiftUI(bool /*bShow*/) {}
};

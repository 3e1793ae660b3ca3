#pragma once
// The gift panel of the mode screen set (game state 19).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class GiftUI : public engine::Component {
    ZK_COMPONENT(GiftUI, engine::Component)
public:
    static engine::Handle<GiftUI> giftUIScript;  // published when it starts

    void onStart() override { giftUIScript = this; }
    void ShowGiftUI() {}
};

#pragma once
// The defence upgrade of the mode screen set (game state 14).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class UpgradeUI : public engine::Component {
    ZK_COMPONENT(UpgradeUI, engine::Component)
public:
    static engine::Handle<UpgradeUI> upgradeUIScript;  // published when it starts

    void onStart() override { upgradeUIScript = this; }
    void ShowUpgrade(bool /*bShow*/) {}
};

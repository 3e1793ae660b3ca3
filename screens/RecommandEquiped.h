#pragma once
// The recommended loadout of the mode screen set (game state 7).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class RecommandEquiped : public engine::Component {
    ZK_COMPONENT(RecommandEquiped, engine::Component)
public:
    static engine::Handle<RecommandEquiped> recommandEquipedScript;  // published when it starts

    void onStart() override { recommandEquipedScript = this; }
    void ShowRecommandEquiped(bool /*bShow*/) {}
};

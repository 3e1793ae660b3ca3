#pragma once
// The map selection of the mode screen set (game state 1).
// Only its entry points stand so far.
#include "engine/core/Component.h"

class MapUI : public engine::Component {
    ZK_COMPONENT(MapUI, engine::Component)
public:
    static engine::Handle<MapUI> mapScript;  // published when it starts

    void onStart() override { mapScript = this; }
    void ShowMap(bool /*bShow*/) {}
    void StartGame() {}
};

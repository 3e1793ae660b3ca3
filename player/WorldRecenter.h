#pragma once
// On the player: when the player strays more than `threshold` metres from
// the origin, every root object (except those on the overlay layer 14) and
// every live particle moves back by the player's position, so the player
// stands at the origin again and far-off coordinates keep their precision.
// `worldRecenterTime` tells contact-driven objects (mines) that a jump
// they just felt came from the shift, not from a step.
#include <vector>

#include "engine/core/Component.h"

class WorldRecenter : public engine::Component {
    ZK_COMPONENT(WorldRecenter, engine::Component)
public:
    std::vector<engine::Handle<engine::Object>> objects;
    float threshold = 700;  // metres from the origin
    bool refreshTerrain = false;
    float worldRecenterTime = -10;  // game time of the last shift; long ago at start

    static void bind(engine::ClassBinder<WorldRecenter>& b);

    void onLateFrame() override;
};

#pragma once
// The thrown decoy of the zombie mode; only what the display's decoy button
// reads and sets so far.
#include "engine/core/Component.h"

class Egg : public engine::Component {
    ZK_COMPONENT(Egg, engine::Component)
public:
    static bool bHasEgg;     // an egg exists; the decoy button throws no second one
    static float liveTime;   // seconds an egg lives; the decoy button sets it before a throw
};

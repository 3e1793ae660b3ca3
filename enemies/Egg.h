#pragma once
// The thrown decoy egg. While one exists every living zombie leaves what it
// was doing and goes for it; it spins upright and disappears after liveTime
// seconds. The display's decoy button throws it and sets its lifetime.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/LevelState.h"

class Egg : public engine::Component {
    ZK_COMPONENT(Egg, engine::Component)
public:
    // The level's decoy state (LevelState::decoy), which the display reads and sets.
    static inline bool& bHasEgg = LevelState::decoy.out;         // an egg is out
    static engine::Handle<engine::Object> eggTran;               // the current egg, the zombies' target
    static inline float& liveTime = LevelState::decoy.liveTime;  // seconds an egg lasts

    engine::Vec3 vec3{0, 0, 0};  // the Euler angles the egg is held at
    float eggStartTime = 0;      // game time at which this egg started

    void onStart() override;
    void onLateFrame() override;
    void onDestroy() override;
};

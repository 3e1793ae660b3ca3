#pragma once
// Watches the crystal the player defends in the zombie mode: publishes its
// health (LevelState::crystal) as a fraction of its full health, and ends the
// level as lost (LevelEnd::CrystalLost, the time-up result) the first time
// the health falls below 0. It watches only a zombie level that has placed
// its crystal and is still running, so a restarted level or another mode
// never inherits the last level's broken crystal.
#include "engine/core/Component.h"

class TargetCamera : public engine::Component {
    ZK_COMPONENT(TargetCamera, engine::Component)
public:
    static float sliderValue;  // the crystal's health / its full health, for a display

    float rotationSpeed = 30;  // declared, not used
    float preBlood = 0;        // the health seen last
    bool bLive = true;         // the crystal has not been reported destroyed

    void onFrame() override;
};

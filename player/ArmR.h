#pragma once
// The crosshair: four bars around the screen centre that spread while the
// player moves or fires and close in while the player stands still. It also
// holds the two screen points the arm-model controller shoots through. It sits
// on the object named "Arms" with a canvas of its own.
//
// Bars, by index: 0 moves up, 1 down, 2 left, 3 right. Each moves along its
// own axis (y for 0 and 1, x for 2 and 3) between its rest offset
// `preArmsPos` and rest ± lSize, in canvas units.
#include <array>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class CanvasRect;
}  // namespace engine

class ArmR : public engine::Component {
    ZK_COMPONENT(ArmR, engine::Component)
public:
    static constexpr float kFirePulse = 0.08f;  // seconds the bars open per shot cadence
    static constexpr float kOpenRate = 20;      // interpolation per second while opening
    static constexpr float kCloseRate = 5;      // ... while closing

    static engine::Handle<ArmR> inLevel;  // the running level's crosshair (the rig's bootstrap sets it)
    static float lSize;                   // spread of the open bars; the level start writes the gloves' spread here
    static float lsSize;                  // second spread value; kept for the screens, not read here

    engine::Handle<engine::Canvas> canvas;
    engine::Vec3 armVec3{0, 0, 0};                         // unscoped aim point, screen pixels (z 0)
    engine::Vec3 armSightVec3{0, 0, 0};                    // scoped aim point, from the scene
    std::vector<engine::Handle<engine::CanvasRect>> arms;  // the four bars
    std::vector<float> preArmsPos{0, 0, 0, 0};             // rest offsets of the bars
    float fireTime = 0;                                    // what is left of the current fire pulse, seconds
    float lsTime = 2;

    static void bind(engine::ClassBinder<ArmR>& b);
    void onStart() override;
    void onFrame() override;

    void InitArm();
    // The spread step of one frame; the touch controls call it in game state 0.
    void UpdateArm();
    void EnlargeArms();
    void SmallArms();

private:
    void AdjustArmW();
    void AdjustArmH();
    // Moves bar i's coordinate along its axis toward target by factor t (at most 1).
    void moveBar(std::size_t i, float target, float t);
};

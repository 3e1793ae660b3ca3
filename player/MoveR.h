#pragma once
// The touch controls of a level, on the object tagged "Games". The lower-left
// part of the screen is the movement stick's area: a finger that goes down
// there captures the stick; the rest of the screen turns the view
// (SmoothMouseLook). Offers the four direction tests of the walker and runs
// the crosshair's spread step.
//
// Screen values are pixels, origin bottom-left. xLeftJoyStick and yBtn are
// laid out for an 800 x 480 screen and scaled to the real one when created.
#include "engine/core/Component.h"

class ArmR;
class Joystick;
class PlayerR;
class PlayerRManager;

namespace engine {
class UiSprite;
struct Touch;
}  // namespace engine

class MoveR : public engine::Component {
    ZK_COMPONENT(MoveR, engine::Component)
public:
    static constexpr float kDeadZone = 0.01f;  // stick deflection below this is no direction
    static engine::Handle<MoveR> inLevel;      // the running level's touch controls (the rig's bootstrap sets it)

    engine::Handle<Joystick> leftJoystick;
    engine::Handle<PlayerRManager> playerRManager;
    float preDragTime = 0;
    float xLeftJoyStick = 280;  // a touch at x up to this belongs to the stick; the look starts here
    float xSS = 0, xS = 0;      // 800 / screen width
    engine::Vec3 rotateVec3{0, 0, 0};
    float xBJ = 65;    // the stick area's width at look-down spawn points (800-wide layout)
    float yBtn = 300;  // a touch at y up to this belongs to the stick
    engine::Handle<engine::UiSprite> joyStickBg, joyStick;
    engine::Handle<ArmR> arm;  // the crosshair, on the object named "Arms"
    PlayerR* player = nullptr;
    bool bLookDownMap = false;  // the spawn point looks down on the map: no walking

    static void bind(engine::ClassBinder<MoveR>& b);
    void onCreate() override;
    void onFrame() override;

    bool bForward();
    bool bBack();
    bool bLeft();
    bool bRight();

private:
    bool inStickArea(engine::Vec2 p) const { return p.x <= xLeftJoyStick && p.y <= yBtn; }
    void captureStick(const engine::Touch* touch);
    engine::Vec2 stick() const;
};

#pragma once
// The step waves on the player. VerticalBob rises and falls with each step
// (and rolls and pitches the view), plays one footstep per wave and gives
// CameraKick its height and angles; HorizontalBob sways side to side and
// gives CameraKick its sideways offset. Ironsights sets their speeds and
// amounts every frame. Both do nothing while the time scale or Δt is 0.
//
// Units: timers in radians of the wave; amounts in metres (angles in
// degrees) per unit of wave.
#include "engine/core/Component.h"

class VerticalBob : public engine::Component {
    ZK_COMPONENT(VerticalBob, engine::Component)
public:
    engine::Handle<engine::Object> playerObj;  // at start: own object
    float timer = 0, timerRoll = 0;
    float bobbingSpeed = 0;
    float dampOrg = 0, dampTo = 0;
    engine::Vec3 tempLocalEulerAngles{0, 0, 0};
    float bobbingAmount = 0, rollingAmount = 0, pitchingAmount = 0;
    float midpoint = 0;
    float idleYBob = 0;
    float translateChange = 0, translateChangeRoll = 0, translateChangePitch = 0;
    float waveslice = 0, wavesliceRoll = 0;
    float dampVelocity = 0;
    engine::Vec3 dampVelocity2{0, 0, 0};
    float totalAxes = 0;
    float horizontal = 0, vertical = 0;
    float inputSpeed = 0;

    static void bind(engine::ClassBinder<VerticalBob>& b);
    void onStart() override;
    void onFrame() override;
};

class HorizontalBob : public engine::Component {
    ZK_COMPONENT(HorizontalBob, engine::Component)
public:
    engine::Handle<engine::Object> playerObj;  // at start: own object
    float timer = 0;
    float bobbingSpeed = 0, bobbingAmount = 0;
    float translateChange = 0;
    float waveslice = 0;
    float dampVelocity = 0;
    float totalAxes = 0;
    float dampOrg = 0, dampTo = 0;
    float horizontal = 0, vertical = 0;
    float inputSpeed = 0;

    static void bind(engine::ClassBinder<HorizontalBob>& b);
    void onStart() override;
    void onFrame() override;
};

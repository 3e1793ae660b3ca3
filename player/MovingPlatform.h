#pragma once
// Level objects that shuttle between two points: an elevator (up and down
// between `pointB` below and its start height) and a platform (diagonally,
// x falling as z rises, between the z of `pointA` and of `pointB`). Both move
// a fixed step per frame scaled to 60 frames per second: `speed` 1 is one
// metre per frame at 60 frames per second. The first-person body rides them
// when they are on the moving-platform layer.
#include "engine/core/Component.h"

class MovingElevator : public engine::Component {
    ZK_COMPONENT(MovingElevator, engine::Component)
public:
    engine::Handle<engine::Object> pointB;
    engine::Vec3 pointA{0, 0, 0};  // the start position
    float speed = 1;
    int direction = 1;

    static void bind(engine::ClassBinder<MovingElevator>& b);

    void onStart() override;
    void onFrame() override;
};

class MovingPlatform : public engine::Component {
    ZK_COMPONENT(MovingPlatform, engine::Component)
public:
    engine::Handle<engine::Object> pointB, pointA;
    float speed = 1;
    int direction = 1;

    static void bind(engine::ClassBinder<MovingPlatform>& b);

    void onFrame() override;
};

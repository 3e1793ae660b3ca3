/*
 * Moves elevators and platforms back and forth without a timer: each frame compares the position
 * with the end points, picks a direction and takes one step. The direction changes only past an
 * end, so a mover can overshoot by about a step and keeps its course in between.
 */
#include "player/MovingPlatform.h"

#include "engine/core/World.h"

using engine::Time;

namespace {
constexpr float kStepRate = 60;  // the steps are per frame at this rate
}

void MovingElevator::bind(engine::ClassBinder<MovingElevator>& b) {
    b.field("pointB", &MovingElevator::pointB);
    b.field("speed", &MovingElevator::speed);
    b.field("direction", &MovingElevator::direction);
}

void MovingElevator::onStart() { pointA = transform().position(); }

void MovingElevator::onFrame() {
    const float y = transform().position().y;
    // The start height is the upper end, so pointB has to lie below it.
    if (y > pointA.y) direction = -1;
    else if (pointB && y < pointB->transform().position().y) direction = 1;
    // At a steady 60 frames a second the first two factors cancel, so speed is the distance per
    // frame: 0.05 gives 3 units a second.
    const float step = Time::smoothDeltaTime() * kStepRate * speed * static_cast<float>(direction);
    transform().setPosition(transform().position() + engine::kUp * step);
}

void MovingPlatform::bind(engine::ClassBinder<MovingPlatform>& b) {
    b.field("pointA", &MovingPlatform::pointA);
    b.field("pointB", &MovingPlatform::pointB);
    b.field("speed", &MovingPlatform::speed);
    b.field("direction", &MovingPlatform::direction);
}

void MovingPlatform::onFrame() {
    const float z = transform().position().z;
    if (pointA && z < pointA->transform().position().z) direction = 1;
    else if (pointB && z > pointB->transform().position().z) direction = -1;
    // Only z is tested against the ends, but x moves by the opposite amount, so the path is
    // diagonal and about 1.41 times b long per frame.
    const float b = Time::smoothDeltaTime() * kStepRate * static_cast<float>(direction) * speed;
    transform().setPosition(transform().position() + engine::Vec3(-b, 0, b));
}

ZK_REGISTER_COMPONENT(MovingElevator)
ZK_REGISTER_COMPONENT(MovingPlatform)

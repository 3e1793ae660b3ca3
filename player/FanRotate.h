#pragma once
// Spinning and turning display and level objects: fans (about their own
// forward, right or up axis, each physics step), a weapon display turn that
// one static switch stops everywhere, a plain yaw spin, a thrown object that
// flies straight and plays a ricochet, and an object held at its parent's
// origin. Angles in degrees, speeds in degrees (or metres) per second.
#include "engine/core/Component.h"

class FanRotate1 : public engine::Component {
    ZK_COMPONENT(FanRotate1, engine::Component)
public:
    float factor = 2;
    float m_Speed = 0;  // drawn when enabled: 1..2 × factor

    static void bind(engine::ClassBinder<FanRotate1>& b);

    void onEnable() override;
    void onPhysicsStep() override;
};

class FanRotate2 : public engine::Component {
    ZK_COMPONENT(FanRotate2, engine::Component)
public:
    float m_Speed = 10;

    static void bind(engine::ClassBinder<FanRotate2>& b);

    void onPhysicsStep() override;
};

class FanRotate3 : public engine::Component {
    ZK_COMPONENT(FanRotate3, engine::Component)
public:
    float m_Speed = 10;

    static void bind(engine::ClassBinder<FanRotate3>& b);

    void onPhysicsStep() override;
};

class WeaponRotation : public engine::Component {
    ZK_COMPONENT(WeaponRotation, engine::Component)
public:
    static bool bRotation;    // one switch for every rotating display
    static engine::Vec3 vec;  // degrees per second about the object's own axes

    static void bind(engine::ClassBinder<WeaponRotation>&) {}

    void onFrame() override;
};

class Rotate : public engine::Component {
    ZK_COMPONENT(Rotate, engine::Component)
public:
    engine::Vec3 angle{0, 0, 0};

    static void bind(engine::ClassBinder<Rotate>&) {}

    void onStart() override;
    void onFrame() override;
};

class Move : public engine::Component {
    ZK_COMPONENT(Move, engine::Component)
public:
    float moveSpeed = 10;  // metres per second along the object's forward axis

    static void bind(engine::ClassBinder<Move>& b);

    void onStart() override;
    void onFrame() override;
    void PlayRicochet();
};

class KeepPos : public engine::Component {
    ZK_COMPONENT(KeepPos, engine::Component)
public:
    static void bind(engine::ClassBinder<KeepPos>&) {}

    void onFrame() override;
};

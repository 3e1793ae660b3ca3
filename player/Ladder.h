#pragma once
// Climbing for the first-person path: ladder volumes the player climbs
// while inside, ledge triggers that pull the player up over an edge (once:
// the trigger switches itself off when left), and activators that switch a
// ledge trigger on when anything enters them.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class Ladder : public engine::Component {
    ZK_COMPONENT(Ladder, engine::Component)
public:
    engine::Handle<engine::Object> playerObj;
    bool playClimbingAudio = true;

    static void bind(engine::ClassBinder<Ladder>& b);

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

class EdgeClimbTrigger : public engine::Component {
    ZK_COMPONENT(EdgeClimbTrigger, engine::Component)
public:
    float upwardPullForce = 0.3f;  // m/s added each physics step inside
    engine::Handle<engine::Object> playerObj;

    static void bind(engine::ClassBinder<EdgeClimbTrigger>& b);

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

class EdgeClimbTriggerActivate : public engine::Component {
    ZK_COMPONENT(EdgeClimbTriggerActivate, engine::Component)
public:
    engine::Handle<engine::Collider> triggerToActivate;

    static void bind(engine::ClassBinder<EdgeClimbTriggerActivate>& b);

    void onTriggerEnter(engine::Collider& other) override;
};

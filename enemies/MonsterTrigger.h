#pragma once
// Ambushes: a set of scene objects (enemies, mostly) kept hidden until the
// player springs the trap, by walking into a trigger volume (MonsterTrigger,
// once: the trigger removes itself) or by using the object the trap sits on
// (MonsterItemTrap, "ActivateObject", any number of times).
//
// Nothing is hidden or revealed when the list is empty or its first entry is
// missing; a missing later entry is skipped.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class MonsterTrigger : public engine::Component {
    ZK_COMPONENT(MonsterTrigger, engine::Component)
public:
    std::vector<engine::Handle<engine::Object>> npcsToTrigger;

    static void bind(engine::ClassBinder<MonsterTrigger>& b);

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
};

class MonsterItemTrap : public engine::Component {
    ZK_COMPONENT(MonsterItemTrap, engine::Component)
public:
    std::vector<engine::Handle<engine::Object>> npcsToTrigger;

    static void bind(engine::ClassBinder<MonsterItemTrap>& b);

    void onStart() override;
    void ActivateObject();
};

// Component lookups by type: each object answers for the classes its
// components are (their own, their bases), however often and in whatever
// order the same types are asked about.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using engine::Object;

namespace {

class Weapon : public engine::Component {
    ZK_COMPONENT(Weapon, engine::Component)
};
class Rifle : public Weapon {
    ZK_COMPONENT(Rifle, Weapon)
};
class Carbine : public Rifle {};  // made without the component macro
class Scope : public engine::Component {
    ZK_COMPONENT(Scope, engine::Component)
};
struct Aimable {
    virtual ~Aimable() = default;
};
class Laser : public engine::Component, public Aimable {
    ZK_COMPONENT(Laser, engine::Component)
};

TEST(Lookup, EachObjectAnswersForItsComponentsClassesAndNoOthers) {
    engine::World w;
    Object& weapon = w.createObject("weapon");
    weapon.addComponent<Weapon>();
    Object& rifle = w.createObject("rifle");
    rifle.addComponent<Rifle>();
    Object& carbine = w.createObject("carbine");
    carbine.addComponent<Carbine>();
    Object& laser = w.createObject("laser");
    laser.addComponent<Scope>();
    laser.addComponent<Laser>();
    struct Case {
        Object* o;
        bool weapon, rifle, carbine, scope, aimable;
    };
    const Case cases[] = {
        {&weapon, true, false, false, false, false},
        {&rifle, true, true, false, false, false},
        {&carbine, true, true, true, false, false},
        {&laser, false, false, false, true, true},
    };
    // Twice over, and each type asked of every object in turn: what one
    // object's answer taught must not leak into another's.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.o->name());
            EXPECT_EQ(c.o->getComponent<Weapon>() != nullptr, c.weapon);
            EXPECT_EQ(c.o->getComponent<Rifle>() != nullptr, c.rifle);
            EXPECT_EQ(c.o->getComponent<Carbine>() != nullptr, c.carbine);
            EXPECT_EQ(c.o->getComponent<Scope>() != nullptr, c.scope);
            EXPECT_EQ(c.o->getComponent<Aimable>() != nullptr, c.aimable);
            EXPECT_EQ(c.o->getComponents<engine::Component>().size(), c.o == &laser ? 2u : 1u);
        }
    // The pointer is the component's own, through a second base too.
    EXPECT_EQ(static_cast<engine::Component*>(laser.getComponent<Laser>()), laser.components()[1].get());
    EXPECT_EQ(laser.getComponent<Aimable>(), static_cast<Aimable*>(laser.getComponent<Laser>()));
    EXPECT_EQ(carbine.getComponent<Rifle>(), carbine.getComponent<Carbine>());
}

}  // namespace

/*
 * Hides a list of objects at start and shows them when the trap is sprung. Both components share
 * setAll, whose result tells MonsterTrigger whether the ambush really happened; MonsterItemTrap
 * ignores it and can be used again.
 */
#include "enemies/MonsterTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace {

using List = std::vector<engine::Handle<engine::Object>>;

// The first entry speaks for the whole list: with it missing, later entries stay untouched even if
// they exist.
bool armed(const List& npcs) { return !npcs.empty() && npcs.front(); }

// True when anything was shown or hidden.
bool setAll(const List& npcs, bool active) {
    if (!armed(npcs)) return false;
    for (const auto& h : npcs)
        if (engine::Object* o = h.get()) o->setActive(active);
    return true;
}

}  // namespace

void MonsterTrigger::bind(engine::ClassBinder<MonsterTrigger>& b) {
    b.field("npcsToTrigger", &MonsterTrigger::npcsToTrigger);
}

void MonsterTrigger::onStart() { setAll(npcsToTrigger, false); }

void MonsterTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // An unarmed list leaves the trigger in place, without a log line.
    if (!setAll(npcsToTrigger, true)) return;
    engine::Log::info(engine::Log::join("Ambush sprung at ", object().name()));
    // Comes last, after the log has read the object's name.
    world().destroy(object());
}

void MonsterItemTrap::bind(engine::ClassBinder<MonsterItemTrap>& b) {
    b.method("ActivateObject", &MonsterItemTrap::ActivateObject);
    b.field("npcsToTrigger", &MonsterItemTrap::npcsToTrigger);
}

void MonsterItemTrap::onStart() { setAll(npcsToTrigger, false); }

void MonsterItemTrap::ActivateObject() { setAll(npcsToTrigger, true); }

ZK_REGISTER_COMPONENT(MonsterTrigger)
ZK_REGISTER_COMPONENT(MonsterItemTrap)

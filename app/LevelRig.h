#pragma once
// The two player rigs of a level scene: "PlayerRigs" holds "ArmPlayer" and
// "FPSPlayer" (inactive), one of which the level is played on.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/TemplateOnStart.h"

namespace app {

inline engine::Object* levelRigs(engine::World& world) {
    for (engine::Object* o : world.activeScene().roots)
        if (o->name() == "PlayerRigs") return o;
    return nullptr;
}

// The first-person rig is the level's player.
inline bool firstPersonRigActive(engine::World& world) {
    engine::Object* rigs = levelRigs(world);
    engine::Object* fps = rigs ? rigs->findChild("FPSPlayer") : nullptr;
    return fps && fps->activeSelf();
}

// The level scene has just opened: neither rig has been built yet.
inline bool rigsUnbuilt(engine::World& world) {
    engine::Object* rigs = levelRigs(world);
    if (!rigs) return false;
    for (const char* name : {"ArmPlayer", "FPSPlayer"}) {
        engine::Object* rig = rigs->findChild(name);
        auto* placeholder = rig ? rig->getComponent<engine::TemplateOnStart>() : nullptr;
        if (!placeholder || placeholder->copy) return false;
    }
    return true;
}

// Makes one of the rigs the level's player. The choice is made before the
// level's first frame, so only one is ever built; false when the scene has no rigs.
inline bool chooseRig(engine::World& world, bool firstPerson) {
    engine::Object* rigs = levelRigs(world);
    engine::Object* arm = rigs ? rigs->findChild("ArmPlayer") : nullptr;
    engine::Object* fps = rigs ? rigs->findChild("FPSPlayer") : nullptr;
    if (!arm || !fps) return false;
    arm->setActive(!firstPerson);
    fps->setActive(firstPerson);
    return true;
}

}  // namespace app

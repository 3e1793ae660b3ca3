/*
 * Keeps the first object to arrive across scene loads and destroys later copies.
 */
#include "game/LoadLevelUnDestroy.h"

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

engine::Handle<engine::Object> LoadLevelUnDestroy::Instance;

ZK_PROCESS_STATE_VALUES(LoadLevelUnDestroy, LoadLevelUnDestroy::Instance);

void LoadLevelUnDestroy::onCreate() {
    if (Instance && Instance.get() != &object()) {
        // Leaving at once keeps Instance on the first object and the copy unkept.
        world().destroy(object());
        return;
    }
    Instance = object();
    world().keepAcrossLoads(object());
}

ZK_REGISTER_COMPONENT(LoadLevelUnDestroy)

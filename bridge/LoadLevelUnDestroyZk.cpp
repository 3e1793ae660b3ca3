/*
 * Lets the first object to be created claim a process-wide handle, and destroys a later one that
 * finds the handle still live.
 */
#include "bridge/LoadLevelUnDestroyZk.h"

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

ZK_REGISTER_COMPONENT(LoadLevelUnDestroyZk)

engine::Handle<engine::Object> LoadLevelUnDestroyZk::Instance;

ZK_PROCESS_STATE_VALUES(LoadLevelUnDestroyZk, LoadLevelUnDestroyZk::Instance);

void LoadLevelUnDestroyZk::onCreate() {
    if (Instance.get()) {
        world().destroy(object());
        return;
    }
    Instance = &object();
    world().keepAcrossLoads(object());
}

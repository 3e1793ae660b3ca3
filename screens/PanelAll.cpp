/*
 * Searches the current world afresh on each call; nothing here caches the result.
 */
#include "screens/PanelAll.h"

#include "engine/core/World.h"

engine::Transform* PanelAll::GetPanelAll() {
    PanelAll* p = engine::World::current().findComponent<PanelAll>();
    return p ? &p->transform() : nullptr;
}

ZK_REGISTER_COMPONENT(PanelAll)

/*
 * Builds the rig on start unless an object tagged GamePlay exists; without a template it logs an
 * error and builds nothing.
 */
#include "modes/LoadGame.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"

void LoadGame::onStart() {
    if (world().findWithTag("GamePlay")) return;
    if (!game) {
        engine::Log::error("LoadGame: no game rig template");
        return;
    }
    // At the template's own placement.
    engine::instantiate(*game);
}

ZK_REGISTER_COMPONENT(LoadGame)

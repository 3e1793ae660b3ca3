#pragma once
// Builds the level's game rig (the object tagged "GamePlay" with the "Games"
// object under it) from its template on the first frame, unless the level
// already has one.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

class LoadGame : public engine::Component {
    ZK_COMPONENT(LoadGame, engine::Component)
public:
    std::shared_ptr<engine::Template> game;

    static void bind(engine::ClassBinder<LoadGame>& b) { b.field("game", &LoadGame::game); }
    void onStart() override;
};

#pragma once
// A bomb of the break-bomb mode. The player's defuse bar sends it "Breaked"
// when full: it counts as defused once and is gone. Once the level is over
// and lost, a bomb still standing explodes in the next frame.
// Its template carries the tag "BombBreak", which the player's aim looks for.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

class BreakBomb : public engine::Component {
    ZK_COMPONENT(BreakBomb, engine::Component)
public:
    // Data fields: "explosionEffect" (effect template).
    static void bind(engine::ClassBinder<BreakBomb>& b);
    void onFrame() override;

    bool bBreaked = false;  // defused
    bool bDestroy = false;  // exploded
    std::shared_ptr<engine::Template> explosionEffect;

    // Defused: counted once, the defused sound, the bomb removed.
    void Breaked();
};

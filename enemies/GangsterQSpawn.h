#pragma once
// Puts the older gangster line into a scene of its own: on the first frame
// each template of `gangsters` is instantiated at the child point of the same
// index and tagged for the scene's player ("Player") and aim point
// ("TowardTo"), as the mode spawners tag theirs. No mode uses it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

class GangsterQSpawn : public engine::Component {
    ZK_COMPONENT(GangsterQSpawn, engine::Component)
public:
    std::vector<std::shared_ptr<engine::Template>> gangsters;

    static void bind(engine::ClassBinder<GangsterQSpawn>& b);

    void onStart() override;
};

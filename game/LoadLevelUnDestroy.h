#pragma once
// Keeps its object across scene loads, once: a second copy (the scene
// loaded again) destroys itself.
#include "engine/core/Component.h"

class LoadLevelUnDestroy : public engine::Component {
    ZK_COMPONENT(LoadLevelUnDestroy, engine::Component)
public:
    static engine::Handle<engine::Object> Instance;

    void onCreate() override;
};

#pragma once
// Keeps one object alive across scene loads: the first copy survives, later
// copies in reloaded scenes remove themselves.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class LoadLevelUnDestroyZk : public engine::Component {
    ZK_COMPONENT(LoadLevelUnDestroyZk, engine::Component)
public:
    static engine::Handle<engine::Object> Instance;  // the kept object

    void onCreate() override;
};

#pragma once
// Marks the root under which pop-up panels are created.
#include "engine/core/Component.h"

class PanelAll : public engine::Component {
    ZK_COMPONENT(PanelAll, engine::Component)
public:
    // The transform of the first active PanelAll in the loaded scenes, nullptr
    // when there is none.
    static engine::Transform* GetPanelAll();
};

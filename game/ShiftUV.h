#pragma once
// Slides the texture of a mesh object once, when it is created: by a random
// amount from 0 to 1 on each axis whose flag is set, else by the set offset,
// so copies of one mesh (crates, walls) do not all show the same patch. The
// object gets its own copy of the mesh; others sharing it stay as they are.
#include "engine/core/Component.h"

class ShiftUV : public engine::Component {
    ZK_COMPONENT(ShiftUV, engine::Component)
public:
    // Data fields, from the scene.
    bool random_U = false;
    bool random_V = false;
    float U_Offset = 0;  // texture widths
    float V_Offset = 0;  // texture heights

    static void bind(engine::ClassBinder<ShiftUV>& b);

    void onCreate() override;
};

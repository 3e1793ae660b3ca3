#pragma once
// The animated water surface: once per frame scrolls the shared material's
// two wave layers by its "WaveSpeed" and "_WaveScale" properties, writing
// "_WaveOffset", "_WaveMatrix" and "_WaveMatrix2". Needs a renderer with a
// shared material on its object; without one it does nothing.
#include "engine/core/Component.h"

class WaterSimple : public engine::Component {
    ZK_COMPONENT(WaterSimple, engine::Component)
public:
    static void bind(engine::ClassBinder<WaterSimple>&) {}

    void onFrame() override;
};

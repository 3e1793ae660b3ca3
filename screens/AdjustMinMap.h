#pragma once
// Sizes and places the minimap for the screen: 190 units square, 20 in from
// its anchor's side and 205 down, both scaled by screen height / 480.
#include "engine/core/Component.h"

namespace engine {
class CanvasRect;
}

class AdjustMinMap : public engine::Component {
    ZK_COMPONENT(AdjustMinMap, engine::Component)
public:
    static engine::Handle<engine::Object> minMap;  // its object
    engine::Handle<engine::CanvasRect> rect;

    static void bind(engine::ClassBinder<AdjustMinMap>& b);
    void onCreate() override;
};

#pragma once
// A light on an object: kind, colour, intensity and range. Switched on and
// off by enabling the component.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType : int { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
    ZK_COMPONENT(Light, Component)
public:
    LightType type = LightType::Point;  // "type"
    Color color = Color::white();       // "color"
    float intensity = 1;                // "intensity", 0..8
    float range = 10;                   // "range", metres (point and spot lights)

    static void bind(ClassBinder<Light>& b);
};

}  // namespace engine

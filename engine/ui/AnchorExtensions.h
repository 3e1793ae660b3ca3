#pragma once
// Sets a canvas rectangle's anchors by preset.
#include "engine/ui/AnchorPresets.h"

namespace engine {
class CanvasRect;
}

class AnchorExtensions {
public:
    // Moves the rectangle to (offsetX, offsetY) from its anchors (canvas
    // units), then sets the anchors by the preset. A value outside the
    // presets only moves it, like BottomStretch.
    static void SetAnchor(engine::CanvasRect& source, AnchorPresets allign, float offsetX = 0, float offsetY = 0);
};

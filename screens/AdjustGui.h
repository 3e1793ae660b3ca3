#pragma once
// Screen-size adaptation. The screens are laid out for a reference screen of
// 800 x 480 points; when this component is created (once per scene that holds
// it) it publishes how far the real screen differs, for the code that sizes
// things by hand (the crosshair, the touch areas), and rescales every canvas
// image on an object tagged "GUI".
#include <string_view>

#include "engine/core/Component.h"
#include "game/ReferenceScreen.h"

namespace engine {
class CanvasImage;
}

class AdjustGui : public engine::Component {
    ZK_COMPONENT(AdjustGui, engine::Component)
public:
    static constexpr float kReferenceWidth = ReferenceScreen::kWidth;
    static constexpr float kReferenceHeight = ReferenceScreen::kHeight;
    static constexpr std::string_view kTag = "GUI";

    // Screen width / 800 and screen height / 480; 0 until the first AdjustGui
    // is created.
    static float xScale;
    static float yScale;
    // Whether a screen has been measured: until then the factors are 0, and
    // scaling by them would shrink whatever they touch to nothing.
    static bool measured() { return xScale > 0 && yScale > 0; }

    void onCreate() override;

    // Rescales the image's rectangle: x and width by xScale, y by yScale, and
    // the height by xScale for square images and those whose object name
    // begins with "Arm" (so they keep their shape), by yScale otherwise. Width
    // and height stay at least 1.
    static void AdjustImage(engine::CanvasImage& image);
};

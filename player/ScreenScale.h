#pragma once
// The screen scales (screen width / 800, screen height / 480) for the code that sizes
// touch areas and the crosshair by hand. The level rig may be set up before
// the overlay's AdjustGui has measured the screen, so until then it is taken
// from the device.
#include "engine/io/Files.h"
#include "screens/AdjustGui.h"

namespace player {

inline float screenXScale() {
    if (AdjustGui::measured()) return AdjustGui::xScale;
    return static_cast<float>(engine::Device::screenWidth()) / AdjustGui::kReferenceWidth;
}

inline float screenYScale() {
    if (AdjustGui::measured()) return AdjustGui::yScale;
    return static_cast<float>(engine::Device::screenHeight()) / AdjustGui::kReferenceHeight;
}

}  // namespace player

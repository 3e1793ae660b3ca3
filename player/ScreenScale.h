#pragma once
// The screen scales (screen width / 800, screen height / 480) for the code that sizes
// touch areas and the crosshair by hand, from the device's screen as it is now.
#include "engine/io/Files.h"
#include "game/ReferenceScreen.h"

namespace player {

inline float screenXScale() { return static_cast<float>(engine::Device::screenWidth()) / ReferenceScreen::kWidth; }

inline float screenYScale() { return static_cast<float>(engine::Device::screenHeight()) / ReferenceScreen::kHeight; }

}  // namespace player

#pragma once
// Where a scripted finger goes down, given in the layout's units (the 800 x
// 480 screen the controls were laid out for, origin bottom-left) and turned
// into the screen's pixels as it is now, so a script touches the same control
// at any window size. How far a finger then moves stays in pixels: the look
// turns per pixel and the stick deflects per pixel, at every size alike.
#include "engine/core/Math.h"
#include "player/ScreenScale.h"

namespace app {

inline engine::Vec2 layoutPoint(engine::Vec2 layout) {
    return {layout.x * player::screenXScale(), layout.y * player::screenYScale()};
}

}  // namespace app

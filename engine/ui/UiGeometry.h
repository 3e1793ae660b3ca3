#pragma once
// Screen geometry shared by the retained toolkit, the canvas UI and the
// immediate-mode GUI.
//
// Screen pixels: the retained toolkit, the canvas UI and pointer positions use
// the origin at the bottom-left corner, y up (like touches). The
// immediate-mode GUI uses the origin at the top-left corner, y down.
#include <array>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y of its lower corner (of its top-left corner
// in GUI coordinates), width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a tap on the border counts.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool overlaps(const Rect& o) const { return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax(); }
    bool operator==(const Rect&) const = default;
};

// Four corners of a (possibly rotated) rectangle: bottom-left, top-left,
// top-right, bottom-right of its own frame.
struct Quad {
    std::array<Vec2, 4> corners{};

    // Inside or on the border; false for a degenerate (zero-area) quad.
    bool contains(Vec2 p) const;
    Rect bounds() const;
    Vec2 center() const { return (corners[0] + corners[2]) * 0.5f; }
};

}  // namespace engine

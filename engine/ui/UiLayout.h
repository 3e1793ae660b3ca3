#pragma once
// Where UI objects are on screen: the geometry shared by hit-testing, the
// screen dump and the anchors. Pixels have their origin at the screen's
// lower-left corner.
#include <cstddef>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class Object;
class UiRoot;

class UiLayout {
public:
    // The retained root above (or on) o; nullptr for the default root.
    static const UiRoot* rootOf(const Object& o);
    // The nearest canvas on or above o, nullptr if none.
    static const Canvas* canvasOf(const Object& o);
    // True when o lays out on a canvas (it has a CanvasRect under a canvas).
    static bool onCanvas(const Object& o);

    // World point to screen pixels through o's retained root.
    static glm::mat4 worldToScreen(const Object& o);
    // o's rectangle in pixels: its CanvasRect, else its widget's rectangle,
    // else another element's own (a button's size). False when it has none.
    static bool screenQuad(const Object& o, Quad& out);

    // False under a canvas that is switched off.
    static bool shown(const Object& o);
    // Inside the clip region of every clipping panel on or above o.
    static bool insideClip(const Object& o, Vec2 pixel);
    // Entirely outside the clip region of some clipping panel on or above o.
    static bool clippedOut(const Object& o, const Rect& pixelBounds);
    // The colour alpha of o's widget or canvas item times the alphas of the
    // panels on and above it.
    static float alpha(const Object& o);

    // Which of two things is drawn on top: compare as a tuple, larger on top.
    struct Order {
        int group = 0;          // 0 retained toolkit (and canvases among its panels), 1 canvases over it
        int depth = 0;          // panel depth, or canvas sort order
        int subDepth = 0;       // widget depth within the panel
        std::size_t index = 0;  // place in hierarchy order: later is on top
        bool operator<(const Order& o) const {
            return std::tie(group, depth, subDepth, index) < std::tie(o.group, o.depth, o.subDepth, o.index);
        }
    };
    static Order drawOrder(const Object& o, std::size_t hierarchyIndex);
};

}  // namespace engine

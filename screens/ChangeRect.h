#pragma once
// Places a canvas rectangle by the corners of a given rectangle.
namespace engine {
class CanvasRect;
struct Rect;
}  // namespace engine

class ChangeRect {
public:
    // The upper offset becomes (rect's right, rect's top) and the lower offset
    // (rect's left, rect's bottom): the corners' offsets from the anchors.
    static void SetRect(engine::CanvasRect& rtf, const engine::Rect& rect);
};

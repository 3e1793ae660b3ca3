#pragma once
// Panels group widgets: a shared transparency, a draw depth and an optional
// clip region; scroll views move a clipped panel's content; grids line
// children up in cells.
#include "engine/ui/UiElement.h"

namespace engine {

class UiPanel : public UiElement {
    ZK_COMPONENT(UiPanel, UiElement)
public:
    // Draw depth of everything under the panel: a higher depth is drawn over a
    // lower one and is hit first.
    int depth = 0;
    // With clipping on, only what lies inside the clip region is seen and can
    // be touched. The region is the clip range (centre x, centre y, width,
    // height, in the panel's local units) moved by the clip offset.
    bool clipping = false;
    Vec4 clipRange{0, 0, 0, 0};
    Vec2 clipOffset{0, 0};

    // Transparency of the panel's widgets (multiplied down nested panels), 0..1.
    float alpha() const { return alpha_; }
    void setAlpha(float a);

    // The clip region in the panel's local units.
    Rect clipRect() const;

    bool describe(std::string& out) const override;
    void onCreate() override;
    static void bind(ClassBinder<UiPanel>& b);

private:
    float alpha_ = 1;
};

enum class ScrollMovement : int { Horizontal = 0, Vertical = 1, Both = 2 };

// Scrolls the content of the clipped panel on its object: the panel object
// moves and its clip offset moves back by the same amount, so the region
// stays where it is on screen while the content slides under it.
class UiScrollView : public UiElement {
    ZK_COMPONENT(UiScrollView, UiElement)
public:
    ScrollMovement movement = ScrollMovement::Vertical;

    // Slides the content by `delta` (the panel's parent units).
    void scrollBy(Vec2 delta);
    // Back to the start: the content's top edge (vertical) and/or left edge
    // (horizontal) at the clip region's. Does nothing without a clipped panel
    // or without visible content.
    void resetPosition();

    static void bind(ClassBinder<UiScrollView>& b);
};

enum class GridArrangement : int { Horizontal = 0, Vertical = 1 };

// Lays its children out in cells, in sibling order, starting at the object's
// origin: rows left to right going down (Horizontal), or columns top to bottom
// going right (Vertical), `perLine` cells per row or column (0: one line).
class UiGrid : public UiElement {
    ZK_COMPONENT(UiGrid, UiElement)
public:
    GridArrangement arrangement = GridArrangement::Horizontal;
    float cellWidth = 100;
    float cellHeight = 100;
    int perLine = 0;
    bool hideInactive = true;  // inactive children take no cell

    void repositionNow();

    void onStart() override { repositionNow(); }
    static void bind(ClassBinder<UiGrid>& b);
};

}  // namespace engine

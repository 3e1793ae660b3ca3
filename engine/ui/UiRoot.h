#pragma once
// The root of a retained-mode UI and the anchors that pin widgets to the sides
// of the screen.
//
// Units: a root lays its UI out for a reference screen (800 by 480 by
// default, the size the game's screens were drawn for). The whole reference
// screen fits on every screen: one unit is screenHeight / referenceHeight
// pixels, or screenWidth / referenceWidth where the screen is narrower than
// the reference (4:3), and the visible area follows the screen's aspect ratio. The root object's
// position is the centre of the screen, x right, y up. Widgets outside any
// root are laid out as if under a default root at the world origin.
#include "engine/ui/UiElement.h"

namespace engine {

class UiRoot : public UiElement {
    ZK_COMPONENT(UiRoot, UiElement)
public:
    float referenceWidth = 800;   // units, > 0
    float referenceHeight = 480;  // units, > 0

    // Pixels per unit on the current screen.
    float pixelsPerUnit() const;
    // The visible area in units (referenceHeight high).
    Vec2 visibleSize() const;

    bool describe(std::string& out) const override;
    void onCreate() override;
    static void bind(ClassBinder<UiRoot>& b);

    // Pixels per unit for a reference size (what a default root uses).
    static float pixelsPerUnitFor(float referenceHeight, float referenceWidth = 800);
};

// Where on the screen an anchor pins its object.
enum class AnchorSide : int {
    Center = 0,
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

// Pins its object to a side or corner of the screen, plus an offset in root
// units. It places the object when it is enabled and again whenever the
// screen size changes, so tweens and code may move the object in between.
class UiAnchor : public UiElement {
    ZK_COMPONENT(UiAnchor, UiElement)
public:
    AnchorSide side = AnchorSide::Center;
    Vec2 offset{0, 0};

    // Places the object now.
    void apply();

    void onEnable() override;
    static void bind(ClassBinder<UiAnchor>& b);
};

}  // namespace engine

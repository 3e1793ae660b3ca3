#pragma once
// The canvas UI: rectangles laid out against their parent rectangle by
// anchors, under a canvas that covers the screen.
//
// Units: canvas units are screen pixels divided by the canvas's scale factor
// (1 without a CanvasScaler). The canvas rectangle covers the whole screen
// with its pivot at the centre. Every canvas item's object carries a
// CanvasRect; its parent is the canvas object or another CanvasRect object.
// The object's Transform gives the rectangle's rotation and scale (about its
// pivot); its position comes from the rect, not from the Transform.
//
// Canvases draw over the retained toolkit, so they are hit first; among
// canvases a higher sort order is on top, and within one canvas later objects
// in the hierarchy are on top of earlier ones. A canvas `amongPanels` instead
// takes its place among the retained toolkit's panels, as a panel of depth
// `sortOrder`: over the panels below that depth and under those above it (a
// level's crosshair and minimap over its display, under its dialogs). A
// canvas nested inside another one's tree is laid out as a canvas of its own.
#include <array>
#include <memory>
#include <string>

#include "engine/ui/Atlas.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Texture;

class Canvas : public UiElement {
    ZK_COMPONENT(Canvas, UiElement)
public:
    int sortOrder = 0;
    bool amongPanels = false;  // drawn and hit as a retained panel of depth sortOrder

    // Pixels per canvas unit: from the CanvasScaler on the object, else 1.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vec2 size() const;

    bool describe(std::string& out) const override;
    static void bind(ClassBinder<Canvas>& b);
};

// Scales a canvas with the screen against a reference resolution: by the
// width's ratio (match 0), the height's (match 1), or a blend in between taken
// on a logarithmic scale, so 0.5 splits the difference evenly.
class CanvasScaler : public Component {
    ZK_COMPONENT(CanvasScaler, Component)
public:
    Vec2 referenceResolution{800, 480};  // pixels, both > 0

    float match() const { return match_; }
    void setMatch(float m);  // clamped to 0..1

    float scaleFactor() const;

    void onCreate() override;
    static void bind(ClassBinder<CanvasScaler>& b);

private:
    float match_ = 0;
};

class CanvasRect : public UiElement {
    ZK_COMPONENT(CanvasRect, UiElement)
public:
    // Anchors: fractions of the parent rectangle (0, 0 its lower-left, 1, 1
    // its upper-right). Equal anchors pin a point; different ones stretch.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};  // fraction of this rectangle its position refers to
    // The pivot's offset from the anchor point (the pivot's place between the
    // anchors), canvas units.
    Vec2 anchoredPosition{0, 0};
    // Size minus the anchors' span of the parent (the size itself when the
    // anchors meet), canvas units.
    Vec2 sizeDelta{100, 100};

    // The lower-left corner's offset from the lower-left anchor and the
    // upper-right corner's from the upper-right anchor. Setting one keeps the
    // other corner in place.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // Rotation about the pivot, degrees counter-clockwise (the Transform's z).
    float rotation() const;
    void setRotation(float degrees);

    // The rectangle in its own frame, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { return {rect().width, rect().height}; }
    // The pivot's place in the parent rectangle's frame.
    Vec2 pivotInParent() const;
    // Corners in its own frame: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> localCorners() const;
    // The same corners in screen pixels; false when not on a canvas.
    bool screenCorners(Quad& out) const;

    // The canvas this rect lays out on, nullptr when its parents do not lead to one.
    const Canvas* canvas() const;

    static void bind(ClassBinder<CanvasRect>& b);

private:
    // Parent rectangle's size and pivot; false without one.
    bool parentFrame(Vec2& size, Vec2& pivot) const;
};

// Base of the canvas items that draw something in a colour.
class CanvasGraphic : public UiElement {
    ZK_COMPONENT(CanvasGraphic, UiElement)
public:
    Color color = Color::white();
    bool visual() const override { return true; }
    static void bind(ClassBinder<CanvasGraphic>& b);

protected:
    void describeColor(std::string& out) const;
};

// A sprite of an atlas.
class CanvasImage : public CanvasGraphic {
    ZK_COMPONENT(CanvasImage, CanvasGraphic)
public:
    std::shared_ptr<Atlas> atlas;
    std::string sprite;

    bool describe(std::string& out) const override;
    static void bind(ClassBinder<CanvasImage>& b);
};

// A texture drawn whole (pictures made at run time).
class CanvasRawImage : public CanvasGraphic {
    ZK_COMPONENT(CanvasRawImage, CanvasGraphic)
public:
    std::shared_ptr<Texture> texture;

    bool describe(std::string& out) const override;
    static void bind(ClassBinder<CanvasRawImage>& b);
};

class CanvasText : public CanvasGraphic {
    ZK_COMPONENT(CanvasText, CanvasGraphic)
public:
    std::string text;

    bool describe(std::string& out) const override;
    static void bind(ClassBinder<CanvasText>& b);
};

}  // namespace engine

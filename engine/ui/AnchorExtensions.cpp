/*
 * Looks up a preset in a fixed table of anchor corners and writes the pair to a canvas rectangle,
 * whose pivot and sizeDelta stay as they were.
 */
#include "engine/ui/AnchorExtensions.h"

#include <array>

#include "engine/ui/Canvas.h"

namespace {

// An entry with `set` false only fills its place, so that later presets keep their index; its min
// and max are not read.
struct Anchors {
    bool set;
    engine::Vec2 min, max;
};

// Indexed by preset.
const std::array<Anchors, 17> kAnchors{{
    {true, {0, 1}, {0, 1}},              // TopLeft
    {true, {0.5f, 1}, {0.5f, 1}},        // TopCenter
    {true, {1, 1}, {1, 1}},              // TopRight
    {true, {0, 0.5f}, {0, 0.5f}},        // MiddleLeft
    {true, {0.5f, 0.5f}, {0.5f, 0.5f}},  // MiddleCenter
    {true, {1, 0.5f}, {1, 0.5f}},        // MiddleRight
    {true, {0, 0}, {0, 0}},              // BottomLeft
    {true, {0.5f, 0}, {0.5f, 0}},        // BottonCenter
    {true, {1, 0}, {1, 0}},              // BottomRight
    {false, {}, {}},                     // BottomStretch
    {true, {0, 0}, {0, 1}},              // VertStretchLeft
    {true, {1, 0}, {1, 1}},              // VertStretchRight
    {true, {0.5f, 0}, {0.5f, 1}},        // VertStretchCenter
    {true, {0, 1}, {1, 1}},              // HorStretchTop
    {true, {0, 0.5f}, {1, 0.5f}},        // HorStretchMiddle
    {true, {0, 0}, {1, 0}},              // HorStretchBottom
    {true, {0, 0}, {1, 1}},              // StretchAll
}};

}  // namespace

void AnchorExtensions::SetAnchor(engine::CanvasRect& source, AnchorPresets allign, float offsetX, float offsetY) {
    source.anchoredPosition = {offsetX, offsetY};
    // A negative preset wraps to a huge unsigned index, so the one upper bound check below rejects
    // values at both ends, -1 as well as 17.
    auto i = static_cast<std::size_t>(allign);
    if (i >= kAnchors.size() || !kAnchors[i].set) return;
    source.anchorMin = kAnchors[i].min;
    source.anchorMax = kAnchors[i].max;
}

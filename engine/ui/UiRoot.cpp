/*
 * Works out how many pixels one UI unit takes on the current screen, and uses that scale to size
 * roots and place anchored objects. The scale is computed from the device size on every call and
 * not cached, so a changed screen shows in the next call. An anchor registers with UiSystem when
 * it is enabled, so that its apply() can run again when the screen size changes.
 */
#include "engine/ui/UiRoot.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float UiRoot::pixelsPerUnitFor(float refHeight, float refWidth) {
    // The smaller ratio wins so that the whole reference fits: a 1024x768 screen against 800x480
    // gives 1.6 by height and 1.28 by width, so 1.28 is used and 800x600 units are visible.
    const float byHeight = static_cast<float>(Device::screenHeight()) / (refHeight > 0 ? refHeight : 480.0f);
    const float byWidth = static_cast<float>(Device::screenWidth()) / (refWidth > 0 ? refWidth : 800.0f);
    return std::min(byHeight, byWidth);
}

float UiRoot::pixelsPerUnit() const { return pixelsPerUnitFor(referenceHeight, referenceWidth); }

Vec2 UiRoot::visibleSize() const {
    float ppu = pixelsPerUnit();
    return {static_cast<float>(Device::screenWidth()) / ppu, static_cast<float>(Device::screenHeight()) / ppu};
}

void UiRoot::onCreate() {
    UiElement::onCreate();
    // Negated comparisons catch NaN as well as zero and negative sizes; one bad side resets both.
    if (!(referenceWidth > 0) || !(referenceHeight > 0)) {
        Log::error(Log::join("UiRoot on '", name(), "': reference size ", referenceWidth, "x", referenceHeight,
                             " must be positive; using 800x480"));
        referenceWidth = 800;
        referenceHeight = 480;
    }
}

bool UiRoot::describe(std::string& out) const {
    Vec2 s = visibleSize();
    out += "root " + uiNumber(s.x) + "x" + uiNumber(s.y);
    return true;
}

void UiRoot::bind(ClassBinder<UiRoot>& b) {
    b.field("referenceWidth", &UiRoot::referenceWidth);
    b.field("referenceHeight", &UiRoot::referenceHeight);
}

ZK_REGISTER_COMPONENT(UiRoot)

// ---------------------------------------------------------------------------

void UiAnchor::apply() {
    const UiRoot* root = UiLayout::rootOf(object());
    float ppu = root ? root->pixelsPerUnit() : UiRoot::pixelsPerUnitFor(480.0f);
    Vec2 half{Device::screenWidth() / ppu * 0.5f, Device::screenHeight() / ppu * 0.5f};
    Vec2 at{0, 0};
    switch (side) {
        case AnchorSide::Center: break;
        case AnchorSide::Top: at = {0, half.y}; break;
        case AnchorSide::Bottom: at = {0, -half.y}; break;
        case AnchorSide::Left: at = {-half.x, 0}; break;
        case AnchorSide::Right: at = {half.x, 0}; break;
        case AnchorSide::TopLeft: at = {-half.x, half.y}; break;
        case AnchorSide::TopRight: at = {half.x, half.y}; break;
        case AnchorSide::BottomLeft: at = {-half.x, -half.y}; break;
        case AnchorSide::BottomRight: at = {half.x, -half.y}; break;
    }
    at += offset;
    // Keep the object's depth (z) in root space; move only across the screen.
    Vec3 world = transform().position();
    Vec3 local = root ? root->transform().inverseTransformPoint(world) : world;
    local.x = at.x;
    local.y = at.y;
    // The x and y were set in the root's space, not the parent's, so the way back goes through the
    // root's transform as well.
    transform().setPosition(root ? root->transform().transformPoint(local) : local);
}

void UiAnchor::onEnable() {
    world().system<UiSystem>().addAnchor(*this);
    apply();
}

void UiAnchor::bind(ClassBinder<UiAnchor>& b) {
    b.field("side", &UiAnchor::side);
    b.field("offset", &UiAnchor::offset);
}

ZK_REGISTER_COMPONENT(UiAnchor)

}  // namespace engine

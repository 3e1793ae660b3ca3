/*
 * Works out where an object lies on screen, whether clipping hides it, how opaque it is and what
 * it is drawn above. The answers are computed on each call by walking up the parents for the
 * nearest root, canvas or panels, and nothing is cached. Retained objects reach pixels through
 * worldToScreen(), while an object with a CanvasRect takes its corners from that. Clip tests leave
 * canvas objects alone.
 */
#include "engine/ui/UiLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/io/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"

namespace engine {

namespace {
// Finds a live component of type T on o or its ancestors.
template <class T>
const T* nearest(const Object& o) {
    for (const Object* at = &o; at; at = at->parent())
        if (const T* t = at->getComponent<T>()) return t;
    return nullptr;
}

Vec2 toScreen(const glm::mat4& m, Vec2 p) { return Vec2(m * glm::vec4(p, 0, 1)); }

Quad quadOf(const glm::mat4& m, const Rect& r) {
    return {{toScreen(m, {r.x, r.y}), toScreen(m, {r.x, r.yMax()}), toScreen(m, {r.xMax(), r.yMax()}),
             toScreen(m, {r.xMax(), r.y})}};
}

// The clip region of every clipping panel on or above o, in pixels.
template <class Fn>
bool everyClip(const Object& o, Fn fn) {
    // Stops at the first panel for which fn fails; with no clipping panel the result is true. Each
    // region is converted with its own panel's matrix, so nested panels may be rotated or scaled
    // differently.
    for (const Object* at = &o; at; at = at->parent()) {
        const UiPanel* p = at->getComponent<UiPanel>();
        if (!p || !p->clipping || !p->isActiveAndEnabled()) continue;
        glm::mat4 m = UiLayout::worldToScreen(*at) * at->transform().localToWorld();
        if (!fn(quadOf(m, p->clipRect()))) return false;
    }
    return true;
}
}  // namespace

const UiRoot* UiLayout::rootOf(const Object& o) { return nearest<UiRoot>(o); }

const Canvas* UiLayout::canvasOf(const Object& o) { return nearest<Canvas>(o); }

bool UiLayout::onCanvas(const Object& o) {
    const CanvasRect* r = o.getComponent<CanvasRect>();
    return r && r->canvas();
}

glm::mat4 UiLayout::worldToScreen(const Object& o) {
    const UiRoot* root = rootOf(o);
    float ppu = root ? root->pixelsPerUnit() : UiRoot::pixelsPerUnitFor(480.0f);
    // Applied right to left: into the root's frame, then scaled to pixels, then shifted so the
    // root's origin is at the screen centre. At 2 pixels per unit on an 800 by 600 screen, the
    // root-local point (10, -5) lands at (420, 290).
    glm::mat4 m = glm::translate(glm::mat4(1), Vec3(Device::screenWidth() * 0.5f, Device::screenHeight() * 0.5f, 0)) *
                  glm::scale(glm::mat4(1), Vec3(ppu, ppu, 1));
    if (root) m = m * root->transform().worldToLocal();
    return m;
}

bool UiLayout::screenQuad(const Object& o, Quad& out) {
    // A CanvasRect settles the answer even when it reports false; the local rectangles below are
    // not tried after it.
    if (const CanvasRect* r = o.getComponent<CanvasRect>()) return r->screenCorners(out);
    // The widget's rectangle first (what is drawn is what is touched), then
    // any other element's own, such as a button's size.
    Rect local;
    bool found = false;
    if (const UiWidget* w = o.getComponent<UiWidget>()) found = w->localRect(local);
    for (const UiElement* e : o.getComponents<UiElement>()) {
        if (found) break;
        found = e->localRect(local);
    }
    if (found) out = quadOf(worldToScreen(o) * o.transform().localToWorld(), local);
    return found;
}

bool UiLayout::shown(const Object& o) {
    for (const Object* at = &o; at; at = at->parent())
        if (const Canvas* c = at->getComponent<Canvas>(); c && !c->isActiveAndEnabled()) return false;
    return true;
}

bool UiLayout::insideClip(const Object& o, Vec2 pixel) {
    if (onCanvas(o)) return true;
    return everyClip(o, [&](const Quad& q) { return q.contains(pixel); });
}

bool UiLayout::clippedOut(const Object& o, const Rect& bounds) {
    if (onCanvas(o)) return false;
    // Deliberately coarse: it compares bounding boxes and takes each panel separately. Something
    // just past the corner of a rotated region, or outside only the overlap of two nested regions,
    // is still reported as not clipped out.
    return !everyClip(o, [&](const Quad& q) { return q.bounds().overlaps(bounds); });
}

float UiLayout::alpha(const Object& o) {
    // For a canvas graphic its own colour alpha is the whole result. Otherwise panels multiply in:
    // a widget at 0.5 under panels at 0.5 and 0.8 gives 0.2.
    if (const CanvasGraphic* g = o.getComponent<CanvasGraphic>()) return g->color.a;
    float a = 1;
    if (const UiWidget* w = o.getComponent<UiWidget>()) a = w->color.a;
    for (const Object* at = &o; at; at = at->parent())
        if (const UiPanel* p = at->getComponent<UiPanel>()) a *= p->alpha();
    return a;
}

UiLayout::Order UiLayout::drawOrder(const Object& o, std::size_t index) {
    Order order;
    order.index = index;
    if (onCanvas(o)) {
        const Canvas* canvas = canvasOf(o);
        // Group is compared first, so a canvas in group 1 with sort order 0 is still above a panel
        // of depth 100. In group 0 the sort order competes directly with panel depths.
        order.group = canvas->amongPanels ? 0 : 1;
        order.depth = canvas->sortOrder;
        return order;
    }
    // Only the nearest panel's depth counts; the depths of panels further up are not added.
    if (const UiPanel* p = nearest<UiPanel>(o)) order.depth = p->depth;
    if (const UiWidget* w = o.getComponent<UiWidget>()) order.subDepth = w->depth;
    return order;
}

}  // namespace engine

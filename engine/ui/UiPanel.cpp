/*
 * Implements clip regions, scrolling and cell layout for groups of UI objects. A scroll view works
 * on the panel of its own object and changes two things together, the transform's position and the
 * panel's clipOffset, which is what holds the region still while content moves. clipRect()
 * combines range and offset, so scrolling shows up there at once. The grid is independent of both
 * and only sets its children's local positions.
 */
#include "engine/ui/UiPanel.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/UiWidget.h"

namespace engine {

void UiPanel::setAlpha(float a) { alpha_ = clamp01(a); }

Rect UiPanel::clipRect() const {
    float w = std::max(clipRange.z, 0.0f), h = std::max(clipRange.w, 0.0f);
    // The range holds a centre, the Rect a lower corner. Range (10, 0, 200, 100) with offset (0,
    // -30) gives x -90, y -80 and the same size. Negative sizes were raised to zero above.
    return {clipRange.x + clipOffset.x - w * 0.5f, clipRange.y + clipOffset.y - h * 0.5f, w, h};
}

void UiPanel::onCreate() {
    UiElement::onCreate();
    // The bound field is written directly rather than through setAlpha(), so a scene value is
    // brought into 0..1 here.
    alpha_ = clamp01(alpha_);
    if (clipping && (clipRange.z < 0 || clipRange.w < 0))
        Log::error(Log::join("UiPanel on '", name(), "': clip range size ", clipRange.z, "x", clipRange.w,
                             " is negative; nothing shows through it"));
}

bool UiPanel::describe(std::string& out) const {
    out += "panel";
    if (alpha_ < 1) out += " alpha=" + uiNumber(alpha_);
    if (clipping) {
        out += " clip=(" + uiNumber(clipRange.x) + "," + uiNumber(clipRange.y) + "," + uiNumber(clipRange.z) + "," +
               uiNumber(clipRange.w) + ")";
        if (clipOffset != Vec2(0, 0)) out += " offset=(" + uiNumber(clipOffset.x) + "," + uiNumber(clipOffset.y) + ")";
    }
    return true;
}

void UiPanel::bind(ClassBinder<UiPanel>& b) {
    b.field("depth", &UiPanel::depth);
    b.field("alpha", &UiPanel::alpha_);
    b.field("clipping", &UiPanel::clipping);
    b.field("clipRange", &UiPanel::clipRange);
    b.field("clipOffset", &UiPanel::clipOffset);
}

ZK_REGISTER_COMPONENT(UiPanel)

// ---------------------------------------------------------------------------

namespace {
// Converts a move in the panel's own units into its parent's units.
Vec3 toParent(const Transform& t, Vec2 local) { return t.localRotation() * (Vec3(local, 0) * t.localScale()); }

Vec2 toLocal(const Transform& t, Vec3 parent) {
    // The inverse of toParent(): rotation is undone before scale. An axis with zero scale yields 0
    // instead of dividing by zero.
    Vec3 v = glm::inverse(t.localRotation()) * parent;
    Vec3 s = t.localScale();
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0};
}
}  // namespace

void UiScrollView::scrollBy(Vec2 delta) {
    UiPanel* panel = getComponent<UiPanel>();
    if (!panel) return;
    Transform& t = transform();
    Vec3 d(delta, 0);
    t.setLocalPosition(t.localPosition() + d);
    // delta is in parent units but clipOffset is in the panel's own, hence the conversion. With
    // scale 2 and a delta of (0, 30), the panel rises 30 and the offset drops 15, which is 30
    // after scaling, so the region stays put.
    panel->clipOffset -= toLocal(t, d);
}

void UiScrollView::resetPosition() {
    UiPanel* panel = getComponent<UiPanel>();
    if (!panel || !panel->clipping) return;
    // The content's bounds in the panel's frame: every visible widget below it.
    glm::mat4 toPanel = transform().worldToLocal();
    // Starts inside out, so the first corner replaces both limits. If no widget is found these
    // values must not be used, which is why the method returns early when any is still false.
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (Object* o : object().hierarchy(false)) {
        if (!o->activeInHierarchy()) continue;
        const UiWidget* w = o->getComponent<UiWidget>();
        Rect r;
        if (!w || !w->isActiveAndEnabled() || !w->localRect(r)) continue;
        glm::mat4 m = toPanel * o->transform().localToWorld();
        // All four corners are needed, since a rotated widget's extremes in the panel's frame can
        // come from any of them.
        for (Vec2 c : {Vec2(r.x, r.y), Vec2(r.x, r.yMax()), Vec2(r.xMax(), r.y), Vec2(r.xMax(), r.yMax())}) {
            Vec2 p(m * glm::vec4(c, 0, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        any = true;
    }
    if (!any) return;
    Rect region = panel->clipRect();
    Vec2 move{0, 0};
    if (movement != ScrollMovement::Vertical) move.x = region.x - lo.x;
    // y points up, so the top is the maximum. With the region's top at 50 and the content's at 80,
    // the move is -30; at scale 1 scrollBy() then raises clipOffset.y by 30, and the region's top
    // meets the content at 80.
    if (movement != ScrollMovement::Horizontal) move.y = region.yMax() - hi.y;
    scrollBy(Vec2(toParent(transform(), move)));
}

void UiScrollView::bind(ClassBinder<UiScrollView>& b) {
    b.field("movement", &UiScrollView::movement);
    b.method("resetPosition", &UiScrollView::resetPosition);
}

ZK_REGISTER_COMPONENT(UiScrollView)

// ---------------------------------------------------------------------------

void UiGrid::repositionNow() {
    int i = 0;
    for (Object* c : object().children()) {
        if (hideInactive && !c->activeSelf()) continue;
        // i counts just the children that take a cell. With perLine 3, the sixth (i = 5) has along
        // 2 and across 1: column 2, row 1 when Horizontal, column 1, row 2 when Vertical. A
        // perLine of zero or less makes a single line and avoids dividing by zero.
        int along = perLine > 0 ? i % perLine : i;
        int across = perLine > 0 ? i / perLine : 0;
        int col = arrangement == GridArrangement::Horizontal ? along : across;
        int row = arrangement == GridArrangement::Horizontal ? across : along;
        Vec3 p = c->transform().localPosition();
        // Rows go down, so y is negated; z is kept so that the layout leaves the child's own depth
        // alone.
        c->transform().setLocalPosition({col * cellWidth, -row * cellHeight, p.z});
        ++i;
    }
}

void UiGrid::bind(ClassBinder<UiGrid>& b) {
    b.field("arrangement", &UiGrid::arrangement);
    b.field("cellWidth", &UiGrid::cellWidth);
    b.field("cellHeight", &UiGrid::cellHeight);
    b.field("perLine", &UiGrid::perLine);
    b.field("hideInactive", &UiGrid::hideInactive);
    b.method("repositionNow", &UiGrid::repositionNow);
}

ZK_REGISTER_COMPONENT(UiGrid)

}  // namespace engine

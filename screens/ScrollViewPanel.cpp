/*
 * Adjusts a panel's clip region in one delayed pass: the size is multiplied by the screen factors,
 * then the offset is computed from the anchor's world position. The two steps are guarded
 * separately, so either can be skipped while the other still applies.
 */
#include "screens/ScrollViewPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/UiPanel.h"
#include "screens/AdjustGui.h"

using engine::Log;

void ScrollViewPanel::bind(engine::ClassBinder<ScrollViewPanel>& b) {
    b.field("tTran", &ScrollViewPanel::tTran);
    // Registered by name because onStart schedules it by that name.
    b.method("AdjustSoftClip", &ScrollViewPanel::AdjustSoftClip);
}

void ScrollViewPanel::AdjustSoftClip() {
    auto* panel = getComponent<engine::UiPanel>();
    if (!panel || !tTran) {
        Log::warning(Log::join("ScrollViewPanel on '", name(), "': needs a panel and tTran; clip left as it is"));
        return;
    }
    engine::Vec3 p = tTran->transform().position();
    engine::Vec3 s = transform().lossyScale();
    Log::infof("ScrollViewPanel ", name(), ": anchor (", p.x, ",", p.y, ") scale (", s.x, ",", s.y, ") clip (",
               panel->clipRange.x, ",", panel->clipRange.y, ",", panel->clipRange.z, ",", panel->clipRange.w,
               ") offset (", panel->clipOffset.x, ",", panel->clipOffset.y, ")");

    if (AdjustGui::measured()) {
        // Multiplies in place, so a second call would enlarge the region again. Only z and w
        // change; x and y stay.
        panel->clipRange.z *= AdjustGui::xScale;
        panel->clipRange.w *= AdjustGui::yScale;
    } else {
        Log::warning(
            Log::join("ScrollViewPanel on '", name(), "': screen factors not measured yet; clip range left as it is"));
    }
    Log::infof("AdjustGui.xScal:", AdjustGui::xScale);

    // A panel shrunk to nothing (a pop-in not yet played) has no offset to
    // speak of; dividing by its scale would fill the clip with infinities.
    if (s.x == 0 || s.y == 0) {
        Log::warning(Log::join("ScrollViewPanel on '", name(), "': scale is zero; clip offset left as it is"));
        return;
    }
    // Dividing by the panel's world scale turns the world position into the panel's own units: an
    // anchor at x 300 under a scale of 0.5 gives an offset of 600.
    panel->clipOffset = {p.x / s.x, p.y / s.y};
    Log::infof("ScrollViewPanel ", name(), ": clip offset (", panel->clipOffset.x, ",", panel->clipOffset.y, ")");
}

ZK_REGISTER_COMPONENT(ScrollViewPanel)

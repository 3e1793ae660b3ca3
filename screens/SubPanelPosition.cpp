/*
 * Adjusts panels after a delay that onStart sets. SubPanelPosition takes the panel and its first
 * child out of the hierarchy, rescales the panel, then puts both back; SubPanelPosition2 inherits
 * that path and only switches the clip step off. SubPanelPosition3 leaves the hierarchy alone and
 * depends on AdjustGui having measured the screen.
 */
#include "screens/SubPanelPosition.h"

#include "engine/core/Log.h"
#include "engine/ui/UiPanel.h"
#include "screens/AdjustGui.h"

void SubPanelPosition::bind(engine::ClassBinder<SubPanelPosition>& b) {
    b.field("PanelScript", &SubPanelPosition::PanelScript);
    b.method("SetPanel", &SubPanelPosition::SetPanel);
}

void SubPanelPosition::SetPanel() {
    engine::Transform& self = transform();
    engine::Transform* up = self.parent();
    engine::Transform* first = self.childCount() > 0 ? self.child(0) : nullptr;
    parent = up ? &up->object() : nullptr;
    child = first ? &first->object() : nullptr;

    // Read before detaching, which takes the panel out of its parent's child order.
    int selfIndex = self.siblingIndex();
    // Detached, the local scale is the world scale the layout gave the panel.
    self.setParent(nullptr, true);
    // Detached too, so the panel's new scale does not carry over to it.
    if (first) first->setParent(nullptr, true);

    engine::Vec3 s = self.localScale();
    if (s.z == 0) {
        engine::Log::warning(
            engine::Log::join("SubPanelPosition on '", name(), "': z scale is zero; panel left as it is"));
    } else {
        // Scale (2, 3, 1) gives ratios 2 and 3, so clip range (0, 10, 100, 50) becomes (0, 30,
        // 200, 150).
        rateX = s.x / s.z;
        rateY = s.y / s.z;
        ScaleSize = s.z;
        if (scalesClipRange() && PanelScript) {
            engine::Vec4& c = PanelScript->clipRange;
            c = {c.x * rateX, c.y * rateY, c.z * rateX, c.w * rateY};
        }
        self.setLocalScale({ScaleSize, ScaleSize, ScaleSize});
    }

    // Back in place, at the same sibling positions (grids lay out by them).
    self.setParent(up, true);
    if (up) self.setSiblingIndex(selfIndex);
    if (first) {
        first->setParent(&self, true);
        first->setAsFirstSibling();
    }
}

void SubPanelPosition3::bind(engine::ClassBinder<SubPanelPosition3>& b) {
    b.field("PanelScript", &SubPanelPosition3::PanelScript);
    b.method("SetPanel", &SubPanelPosition3::SetPanel);
}

void SubPanelPosition3::SetPanel() {
    if (!PanelScript) return;
    if (!AdjustGui::measured()) {
        engine::Log::warning(engine::Log::join("SubPanelPosition3 on '", name(),
                                               "': screen factors not measured yet; clip range left as it is"));
        return;
    }
    // Scaled in place, so a second call would multiply the already scaled range again.
    engine::Vec4& c = PanelScript->clipRange;
    c = {c.x * AdjustGui::xScale, c.y * AdjustGui::yScale, c.z * AdjustGui::xScale, c.w * AdjustGui::yScale};
}

ZK_REGISTER_COMPONENT(SubPanelPosition)
ZK_REGISTER_COMPONENT(SubPanelPosition2)
ZK_REGISTER_COMPONENT(SubPanelPosition3)

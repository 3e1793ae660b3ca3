#pragma once
// Clipped panels scaled unevenly by the layout. Half a second after their
// first frame (once the layout has settled) they make the panel's scale
// uniform, so its content is not stretched, and fix the clip range to match.
//
// SubPanelPosition: scale made uniform (the object's z scale on every axis),
//     clip range scaled by the x and y ratios it had to z.
// SubPanelPosition2: scale made uniform, clip range unchanged.
// SubPanelPosition3: scale unchanged, clip range scaled by the screen factors
//     (left as it is before a screen is measured).
//
// The object's first child keeps its world placement through the change.
#include "engine/core/Component.h"

namespace engine {
class UiPanel;
}

class SubPanelPosition : public engine::Component {
    ZK_COMPONENT(SubPanelPosition, engine::Component)
public:
    static constexpr float kSettleSeconds = 0.5f;

    engine::Handle<engine::Object> parent;  // remembered by SetPanel
    engine::Handle<engine::Object> child;   // remembered by SetPanel
    engine::Handle<engine::UiPanel> PanelScript;
    float rateX = 0, rateY = 0, ScaleSize = 0;

    static void bind(engine::ClassBinder<SubPanelPosition>& b);
    void onStart() override {
        using namespace engine::literals;
        invoke("SetPanel"_name, kSettleSeconds);
    }
    void SetPanel();

protected:
    virtual bool scalesClipRange() const { return true; }
};

class SubPanelPosition2 : public SubPanelPosition {
    ZK_COMPONENT(SubPanelPosition2, SubPanelPosition)
protected:
    bool scalesClipRange() const override { return false; }
};

class SubPanelPosition3 : public engine::Component {
    ZK_COMPONENT(SubPanelPosition3, engine::Component)
public:
    engine::Handle<engine::UiPanel> PanelScript;

    static void bind(engine::ClassBinder<SubPanelPosition3>& b);
    void onStart() override {
        using namespace engine::literals;
        invoke("SetPanel"_name, SubPanelPosition::kSettleSeconds);
    }
    void SetPanel();
};

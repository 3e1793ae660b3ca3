#pragma once
// Fits a clipped scroll panel to the real screen once the layout has settled
// (1 s after its first frame): the clip region grows by the screen factors and
// the clip offset follows the content anchor `tTran`.
#include "engine/core/Component.h"

class ScrollViewPanel : public engine::Component {
    ZK_COMPONENT(ScrollViewPanel, engine::Component)
public:
    static constexpr float kSettleSeconds = 1.0f;

    engine::Handle<engine::Object> tTran;  // its world position gives the clip offset

    static void bind(engine::ClassBinder<ScrollViewPanel>& b);
    void onStart() override {
        using namespace engine::literals;
        invoke("AdjustSoftClip"_name, kSettleSeconds);
    }

    // Needs a panel on this object and tTran; without either it logs and
    // changes nothing. Before a screen is measured the clip range stays.
    void AdjustSoftClip();
};

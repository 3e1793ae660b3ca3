#pragma once
// Undoes the stretch of an object that the layout scaled with the screen on
// one axis only: on its first frame it scales the object by the ratio of the
// two screen factors, on the axis that grew less (the z scale stays).
#include "engine/core/Component.h"

class SFY : public engine::Component {
    ZK_COMPONENT(SFY, engine::Component)
public:
    // When xScale > yScale the x scale becomes yScale / xScale; otherwise the
    // y scale is multiplied by xScale / yScale. Nothing before AdjustGui has
    // measured the screen.
    void onStart() override;
};

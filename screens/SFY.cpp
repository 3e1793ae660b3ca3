/*
 * Evens out an object's scale once at start, using the two screen factors AdjustGui has measured.
 */
#include "screens/SFY.h"

#include "engine/core/Log.h"
#include "screens/AdjustGui.h"

void SFY::onStart() {
    if (!AdjustGui::measured()) {
        engine::Log::warning(
            engine::Log::join("SFY on '", name(), "': screen factors not measured yet; scale left as it is"));
        return;
    }
    float xs = AdjustGui::xScale, ys = AdjustGui::yScale;
    engine::Vec3 s = transform().localScale();
    // Equal factors take the else branch, where the ratio is 1 and y stays.
    if (xs > ys) s.x = ys / xs;
    else s.y *= xs / ys;
    transform().setLocalScale(s);
}

ZK_REGISTER_COMPONENT(SFY)

/*
 * Measures the screen once on creation, then passes each tagged image through AdjustImage. The two
 * factors must be set before that loop, since AdjustImage reads them.
 */
#include "screens/AdjustGui.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/ui/Canvas.h"
#include "screens/ChangeRect.h"

float AdjustGui::xScale = 0;
float AdjustGui::yScale = 0;

ZK_PROCESS_STATE_VALUES(AdjustGui, AdjustGui::xScale, AdjustGui::yScale);

void AdjustGui::onCreate() {
    xScale = static_cast<float>(engine::Device::screenWidth()) / kReferenceWidth;
    yScale = static_cast<float>(engine::Device::screenHeight()) / kReferenceHeight;
    for (engine::Object* o : world().findAllWithTag(kTag))
        if (auto* image = o->getComponent<engine::CanvasImage>()) AdjustImage(*image);
}

void AdjustGui::AdjustImage(engine::CanvasImage& image) {
    auto* rtf = image.getComponent<engine::CanvasRect>();
    if (!rtf) return;  // not laid out on a canvas: nothing to rescale
    engine::Rect r = rtf->rect();
    // The shape is judged on the original size. With xScale 1.5 and yScale 1, a 100 x 100 image
    // becomes 150 x 150, while a 100 x 50 one becomes 150 x 50.
    bool keepShape = image.object().name().starts_with("Arm") || r.width == r.height;
    float k = keepShape ? xScale : yScale;
    r.height = std::max(1.0f, r.height * k);
    r.x *= xScale;
    r.y *= yScale;
    r.width = std::max(1.0f, r.width * xScale);
    ChangeRect::SetRect(*rtf, r);
}

ZK_REGISTER_COMPONENT(AdjustGui)

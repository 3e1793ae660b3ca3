/*
 * Publishes the minimap's object and lays out its rectangle once, on creation.
 */
#include "screens/AdjustMinMap.h"

#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"

engine::Handle<engine::Object> AdjustMinMap::minMap;

ZK_PROCESS_STATE_VALUES(AdjustMinMap, AdjustMinMap::minMap);

void AdjustMinMap::bind(engine::ClassBinder<AdjustMinMap>& b) { b.field("rect", &AdjustMinMap::rect); }

void AdjustMinMap::onCreate() {
    minMap = &object();
    const float k = static_cast<float>(engine::Device::screenHeight()) / 480;
    if (engine::CanvasRect* r = rect.get()) {
        // Only the 20 stays unscaled: at a screen height of 960, k is 2, giving position (-20,
        // -410) and size 380 x 380.
        r->anchoredPosition = {-20, -205 * k};
        r->sizeDelta = {190 * k, 190 * k};
    }
}

ZK_REGISTER_COMPONENT(AdjustMinMap)

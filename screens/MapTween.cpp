/*
 * Changes a map picture by running its fill amount down, swapping the sprite and running the fill
 * up again. The state of a wipe is passed to wipeStep by its caller, so MapUI can use the same
 * step with its own flags and pace.
 */
#include "screens/MapTween.h"

#include "engine/ui/UiWidget.h"

namespace {
constexpr float kClosedBelow = 0.01f;
}  // namespace

void MapTween::bind(engine::ClassBinder<MapTween>& b) {
    b.field("map", &MapTween::map);
    b.method("MapChange1", &MapTween::MapChange1);
    b.method("MapChange2", &MapTween::MapChange2);
    b.method("MapChange3", &MapTween::MapChange3);
    b.method("MapChange4", &MapTween::MapChange4);
    b.method("MapChange5", &MapTween::MapChange5);
}

bool MapTween::wipeStep(engine::UiSprite& picture, float& a, bool& closing, bool& opening,
                        const std::string& spriteName, float closedBelow) {
    if (closing) {
        // From a full picture with a at 0.01, thirteen steps take off 0.91 and the fourteenth,
        // 0.14, empties it. Opening then starts with a at 0.15.
        picture.setFillAmount(picture.fillAmount() - a);
        a += kStepChange;
        if (picture.fillAmount() < closedBelow) {
            picture.setSpriteName(spriteName);
            closing = false;
            opening = true;
        }
    }
    if (!opening) return false;
    picture.setFillAmount(picture.fillAmount() + a);
    a -= kStepChange;
    if (picture.fillAmount() != 1) return false;
    opening = false;
    return true;
}

void MapTween::onFrame() {
    engine::UiSprite* picture = map.get();
    if (!picture || (!bChange && !bOpen)) return;
    if (wipeStep(*picture, a, bChange, bOpen, mapName, kClosedBelow)) bPress = true;
}

void MapTween::change(int mapNumber) {
    // A change asked for during a wipe is dropped, not queued.
    if (!bPress) return;
    a = kStartStep;
    bChange = true;
    bPress = false;
    mapName = "map" + std::to_string(mapNumber);
}

ZK_REGISTER_COMPONENT(MapTween)

#pragma once
// A map picture with the wipe of the map selection: the picture closes by
// its fill amount with a growing step, takes the new map's sprite when
// nearly empty and opens again with a shrinking step until it is whole.
// MapChange1 to MapChange5 (bound to buttons in the scene) start a wipe to
// "map1" to "map5" when no wipe is running.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UiSprite;
}

class MapTween : public engine::Component {
    ZK_COMPONENT(MapTween, engine::Component)
public:
    static constexpr float kStartStep = 0.01f;   // fill amount of the first closing step
    static constexpr float kStepChange = 0.01f;  // the step grows by this while closing, shrinks while opening

    engine::Handle<engine::UiSprite> map;
    bool bChange = false;  // closing
    bool bOpen = false;    // opening
    bool bPress = true;    // ready for a change
    std::string mapName;
    float a = kStartStep;

    static void bind(engine::ClassBinder<MapTween>& b);
    void onFrame() override;

    void MapChange1() { change(1); }
    void MapChange2() { change(2); }
    void MapChange3() { change(3); }
    void MapChange4() { change(4); }
    void MapChange5() { change(5); }

    // One step of a wipe on `picture`. While closing: the fill drops by `a`
    // and `a` grows; below `closedBelow` the picture takes `spriteName` and
    // opening begins in the same step. While opening: the fill rises by `a`
    // and `a` shrinks. Returns true in the step the picture becomes whole
    // (opening then ends).
    static bool wipeStep(engine::UiSprite& picture, float& a, bool& closing, bool& opening,
                         const std::string& spriteName, float closedBelow);

private:
    void change(int mapNumber);
};

#pragma once
// The in-battle weapon offer of a level: pauses the game and offers an
// unowned gun for the rest of the battle after a rewarded ad. Only its entry
// point stands so far.
#include "engine/core/Component.h"

class ImgWpRecommend : public engine::Component {
    ZK_COMPONENT(ImgWpRecommend, engine::Component)
public:
    void Show() {}
};

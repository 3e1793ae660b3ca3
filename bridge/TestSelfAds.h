#pragma once
// A debug scene that opens the more-games panel with its exit button at start.
#include "engine/core/Component.h"

class TestSelfAds : public engine::Component {
    ZK_COMPONENT(TestSelfAds, engine::Component)
public:
    void onStart() override;
};
